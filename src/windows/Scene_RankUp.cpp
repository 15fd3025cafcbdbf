/*
 * Presents the reward row of the player's current rank as a centred row of icons with amounts.
 * Init reads the row, switches on the matching icons and counts them in mShown. It has to run
 * before the first frame, because OnFirstFrame uses that count to choose the caption. Nothing is
 * credited here.
 */
#include "windows/Scene_RankUp.h"

#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "foundation/StringFormat.h"
#include "hud/SoundManager.h"
#include "windows/SceneManagers.h"
#include "windows/WindowsAssets.h"

#include <string>
#include <vector>

void Scene_RankUp::SetLayout(engine::Label& rankValue, engine::Label& title, engine::Label& getInfo,
                             const std::array<engine::Image*, 3>& icons) {
    mRankValue.Reset(&rankValue);
    mTitleText.Reset(&title);
    mGetInfoText.Reset(&getInfo);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        mGetInfo[i].Reset(icons[i]);
    }
}

void Scene_RankUp::Init(std::int32_t /*run*/, std::int32_t /*have*/) {
    const UserData& user = *UserData::Instance();
    const UserRankupReward& reward = user.GetUserRankupRewardData(user.Rank());
    std::vector<std::size_t> shown;
    // Switches on one icon and records its index for the placing below. A missing icon is not
    // recorded, so it leaves no gap in the row. Icons without a reward are not touched and must
    // therefore start hidden in the template.
    auto show = [&](std::size_t index, const std::string& amount) {
        engine::Image* icon = mGetInfo[index].Get();
        if (icon == nullptr) {
            return;
        }
        icon->Object().SetActive(true);
        if (auto* label = icon->Object().GetComponentInChildren<engine::Label>()) {
            label->mText = amount;
        }
        shown.push_back(index);
    };
    // Testing for more than zero also keeps a negative count from turning into a huge number in
    // the unsigned cast.
    if (reward.mRunTrain > 0) {
        show(0, "+" + StringFormat::GroupDigits(static_cast<std::uint64_t>(reward.mRunTrain)));
    }
    if (reward.mHaveTrain > 0) {
        show(1, "+" + StringFormat::GroupDigits(static_cast<std::uint64_t>(reward.mHaveTrain)));
    }
    if (reward.mCoin != 0) {
        show(2, StringFormat::FormatCoinNotFloat(reward.mCoin)); // a fixed amount, written as prices are
    }
    if (engine::Label* rank = mRankValue.Get()) {
        rank->mText = std::to_string(user.Rank());
    }
    mShown = static_cast<int>(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::RectTransform& t = mGetInfo[shown[i]]->Transform();
        // Centres the row on x = 0 whatever the number of icons: one stands at 0, two at -150 and
        // 150, three at -300, 0 and 300.
        const float x = static_cast<float>(i) * cIconSpacing - static_cast<float>(mShown - 1) * cIconSpacing * 0.5f;
        t.SetAnchoredPosition(engine::Vec2{x, t.AnchoredPosition().y});
    }
    SoundManager::Instance()->PlaySE(WindowsAssets::cRankUpSound);
}

void Scene_RankUp::OnFirstFrame() {
    GameManager::Instance()->ChangeActive(false);
    Initialize(true);
    if (engine::Label* title = mTitleText.Get()) {
        title->mText = GameText("rankup.title");
        title->mFontSize = 80.0f;
    }
    if (engine::Label* caption = mGetInfoText.Get()) {
        // A rank without rewards gets an empty caption instead of a heading over nothing.
        caption->mText = mShown == 0 ? std::string() : GameText("rankup.items");
        caption->mFontSize = 70.0f;
    }
}

void Scene_RankUp::OnFrame() { MainLoop(); }

void Scene_RankUp::Close() {
    SoundManager::Instance()->PlaySE(WindowsAssets::cCloseSound);
    // Pairs with the ChangeActive(false) of OnFirstFrame.
    GameManager::Instance()->ChangeActive(true);
    SceneManagers::Instance()->SetMain();
    GetEngine().Destroy(Object());
}
