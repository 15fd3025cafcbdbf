#include "boosts/SpeedUpManager.h"

#include "boosts/BoostsAssets.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "foundation/Language.h"
#include "foundation/SaveData.h"
#include "services/AdManager.h"
#include "windows/SceneManagers.h"
#include "yard/TrainManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

void SpeedUpManager::SetLayout(engine::Image& face, engine::Label& buffTime) {
    mSpeed2x.Reset(&face);
    mBuffTime.Reset(&buffTime);
}

void SpeedUpManager::SetCutInRoot(engine::SceneObject& ui) { mUI.Reset(&ui); }

void SpeedUpManager::OnFirstFrame() {
    mCutin = false;
    Load();
    // The button shows the idle face until the first frame step has looked at the time.
    if (engine::Label* label = mBuffTime.Get()) {
        label->Object().SetActive(false);
    }
}

void SpeedUpManager::OnFrame() {
    engine::Engine& engine = GetEngine();
    // The development key only works with the developer tools switched on, never in normal play.
    if (engine.IsDeveloperMode() && engine.GetInput().GetKeyDown(cDevelopKey)) {
        AddTime(cDevelopSeconds);
        engine::Log::Info("スピードアップ +" + std::to_string(static_cast<int>(cDevelopSeconds)) + "秒 (開発キー)");
    }

    TrainManager* yard = TrainManager::Instance();
    if (mIsBoost && !mBoost) {
        if (!yard->IsBoost()) {
            yard->ChangeBoost();
        }
        mBoost = true;
    }
    if (mRemainder > 0.0f) {
        mRemainder -= engine.DeltaTime();
        mIsBoost = true;
    } else {
        mIsBoost = false;
    }
    if (mRemainder <= 0.0f) {
        mRemainder = 0.0f;
        mIsBoost = false;
        if (mBoost) {
            if (yard->IsBoost()) {
                yard->ChangeBoost();
            }
            mBoost = false;
        }
    }
    // The face follows the trains: it shows double speed from the frame the yard's boost goes
    // on to the frame it goes off, as the income display does.
    ShowButton();
}

void SpeedUpManager::ShowButton() {
    engine::Image* face = mSpeed2x.Get();
    engine::Label* label = mBuffTime.Get();
    const bool japanese = IsJapanese();
    const char* sprite = mBoost ? (japanese ? BoostsAssets::cSpeedUpOnSprite : BoostsAssets::cSpeedUpOnEnglishSprite)
                                : (japanese ? BoostsAssets::cSpeedUpOffSprite : BoostsAssets::cSpeedUpOffEnglishSprite);
    if (face != nullptr && (face->GetSprite() == nullptr || face->GetSprite()->mPath != sprite)) {
        face->SetSprite(GetEngine().GetResources().LoadSprite(sprite));
    }
    if (!mBoost) {
        if (label != nullptr) {
            label->Object().SetActive(false);
        }
        return;
    }
    if (label != nullptr) {
        label->Object().SetActive(true);
    }
    mNumber = ShownSeconds(mRemainder);
    if (mNumber != 0 && label != nullptr) {
        label->mText = ButtonTime(mNumber);
    }
}

std::int32_t SpeedUpManager::ShownSeconds(float remainder) {
    // Written as a negation so that a NaN gives 0 as well and never reaches the cast.
    if (!(remainder > 0.0f)) {
        return 0;
    }
    // Capped before rounding up, so the cast stays within 86400: 149.2 reads 150 and 0.3 reads 1.
    return static_cast<std::int32_t>(std::ceil(std::min(remainder, cMaxRemainder)));
}

std::string SpeedUpManager::ButtonTime(std::int32_t seconds) {
    const std::int32_t rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest <= 9 ? "0" : "") + std::to_string(rest);
}

std::string SpeedUpManager::ButtonText() const {
    const engine::Label* label = mBuffTime.Get();
    return label != nullptr && label->Object().IsActiveSelf() ? label->mText : std::string();
}

void SpeedUpManager::AddTime(float seconds) {
    const float before = mRemainder;
    // With 86300 seconds banked, a reward of 150 stops at 86400, and the log tells of the cut.
    mRemainder = std::min(mRemainder + seconds, cMaxRemainder);
    if (mRemainder < before + seconds) {
        engine::Log::Info("スピードアップは最大 " + std::to_string(static_cast<int>(cMaxRemainder)) + " 秒まで");
    }
}

bool SpeedUpManager::SpeedUp() {
    AdManager* ads = AdManager::sInstance.Get();
    if (ads == nullptr) {
        return false;
    }
    // The reward arrives on the frame loop (the video service hands its events over), and may
    // come after this manager's scene has gone: the receiver then does nothing.
    return ads->Show([self = engine::Ref<SpeedUpManager>(this)] {
        if (SpeedUpManager* manager = self.Get()) {
            manager->Rewarded();
        }
    });
}

void SpeedUpManager::Rewarded() {
    mCutin = true;
    AddTime(cRewardSeconds);
    engine::Log::Info("スピードアップ +" + std::to_string(static_cast<int>(cRewardSeconds)) + "秒");
    SceneManagers::Instance()->SpeedUpExit();
}

void SpeedUpManager::CutIn() {
    if (!mCutin) {
        return;
    }
    mCutin = false;
    GetEngine().Instantiate(BoostsAssets::cSpeedUpCutinTemplate, mUI.Get());
}

void SpeedUpManager::Save() {
    if (!mLoaded) {
        return;
    }
    // Whole seconds, the fraction dropped (truncated toward zero).
    SaveData::SetInt(cRemainderKey, static_cast<std::int32_t>(mRemainder));
    SaveData::SetInt(cBoostKey, mIsBoost ? 1 : 0);
}

void SpeedUpManager::Load() {
    const std::string text = SaveData::GetString(cRemainderKey, "0");
    std::int32_t saved = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), saved);
    const bool whole = !text.empty() && error == std::errc() && end == text.data() + text.size();
    const std::int32_t top = static_cast<std::int32_t>(cMaxRemainder);
    const std::int32_t kept = whole ? std::clamp(saved, 0, top) : 0;
    if (!whole || kept != saved) {
        // Whole seconds are saved; anything else (NaN, 1e30, a fraction) is damage.
        engine::Log::Error("saved mRemainder \"" + text + "\" is not a time of double speed; it is now " +
                           std::to_string(kept));
    }
    mRemainder = static_cast<float>(kept);
    mIsBoost = SaveData::GetInt(cBoostKey, 0) != 0;
    mLoaded = true;
}
