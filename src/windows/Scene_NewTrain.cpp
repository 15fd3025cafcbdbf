/*
 * Plays the reveal as an animation counted in frames. Init fills in the texts, the gauges and the
 * old train's sprite on both images, and starts the counter; OnFrame then calls Step, which raises
 * the counter and moves the images by the phase PhaseOf gives for it. At frame 70 the second image
 * is destroyed and the first becomes the new train. The gauges are measured against a range that
 * Init works out from the yard's catalogue.
 */
#include "windows/Scene_NewTrain.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "hud/SoundManager.h"
#include "services/ShareController.h"
#include "windows/SceneManagers.h"
#include "windows/WindowsAssets.h"
#include "yard/YardAssets.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;
using engine::Vec3;

void Scene_NewTrain::SetLayout(const Layout& layout) {
    mTitleText.Reset(layout.mTitle);
    mTrainImg[0].Reset(layout.mTrains[0]);
    mTrainImg[1].Reset(layout.mTrains[1]);
    mName.Reset(layout.mName);
    mSpeedGauge.Reset(layout.mSpeedGauge);
    mProfitGauge.Reset(layout.mProfitGauge);
    mEffect.Reset(layout.mEffect);
    mEffectBolt.Reset(layout.mEffectBolt);
    mUI.Reset(layout.mUI);
    mInfo.Reset(layout.mInfo);
    mBookLine.Reset(layout.mBookLine);
}

void Scene_NewTrain::Init(std::int32_t newID, std::int32_t beforeID) {
    const TrainManager& yard = *TrainManager::Instance();
    // Step does nothing while the counter is 0, so this starts the animation. Step raises it again
    // before use, so the first frame drawn after one Init is 2.
    ++mTime;
    mData = yard.GetTrainData(newID);
    const TrainManager::TrainData* shown = nullptr;
    if (newID < TrainManager::cSpecialID) {
        // A normal level shows the level below it, so a new 5 shows two of 4. `beforeID` matters
        // only for specials.
        shown = yard.GetTrainData(newID - 1);
        if (engine::Label* info = mInfo.Get()) {
            info->Object().SetActive(true);
            info->mText = GameText("reveal.book_updated");
            info->mFontSize = 70.0f;
        }
        if (engine::SceneObject* line = mBookLine.Get()) {
            line->SetActive(true);
        }
        if (engine::Label* title = mTitleText.Get()) {
            title->mText = GameText("reveal.new_level");
        }
    } else {
        shown = yard.GetTrainData(beforeID);
        if (engine::Label* title = mTitleText.Get()) {
            title->mText = GameText("reveal.rare_found");
        }
        if (engine::Label* info = mInfo.Get()) {
            info->Object().SetActive(false);
        }
        if (engine::SceneObject* line = mBookLine.Get()) {
            line->SetActive(false);
        }
    }
    engine::Resources& resources = GetEngine().GetResources();
    for (auto& image : mTrainImg) {
        if (image && shown != nullptr) {
            image->SetSprite(resources.LoadSprite(shown->Sprite(YardAssets::cStandingPose)));
        }
    }
    mDir = true;
    // For an identifier outside the catalogue the title is set already, but the name and gauges
    // stay as they were, and frame 70 keeps the old sprite.
    if (mData == nullptr) {
        return;
    }
    if (engine::Label* name = mName.Get()) {
        name->mText = IsJapanese() ? mData->mTrainName : mData->mTrainNameEng;
    }
    const GaugeScale scale = GaugeScale::Of(yard);
    if (engine::Slider* speed = mSpeedGauge.Get()) {
        speed->SetValue(scale.Speed(mData->mSpeed));
    }
    if (engine::Slider* profit = mProfitGauge.Get()) {
        profit->SetValue(scale.Profit(mData->mProfit));
    }
}

Scene_NewTrain::GaugeScale Scene_NewTrain::GaugeScale::Of(const TrainManager& yard) {
    GaugeScale scale;
    bool first = true;
    auto include = [&](const TrainManager::TrainData& train) {
        // The first train sets both ends; starting from the zeros would hold the minimum at 0
        // whatever the trains have.
        if (first) {
            scale.mMinSpeed = scale.mMaxSpeed = train.mSpeed;
            scale.mMinProfit = scale.mMaxProfit = train.mProfit;
            first = false;
            return;
        }
        scale.mMinSpeed = std::min(scale.mMinSpeed, train.mSpeed);
        scale.mMaxSpeed = std::max(scale.mMaxSpeed, train.mSpeed);
        scale.mMinProfit = std::min(scale.mMinProfit, train.mProfit);
        scale.mMaxProfit = std::max(scale.mMaxProfit, train.mProfit);
    };
    // The normal levels, then the specials, which follow one another from their first identifier.
    for (std::int32_t id = 1; id <= TrainManager::cMaxLevel; ++id) {
        if (const TrainManager::TrainData* train = yard.GetTrainData(id)) {
            include(*train);
        }
    }
    // Ends at the first identifier without a train, so a gap among the specials would leave those
    // after it out of the range.
    for (std::int32_t id = TrainManager::cSpecialID; const TrainManager::TrainData* train = yard.GetTrainData(id);
         ++id) {
        include(*train);
    }
    return scale;
}

namespace {

/// A share of the way from the bottom to the top of a range, shown above a sliver so that nothing reads empty.
float AboveSliver(double share) {
    // Comparisons with a NaN are false, so the negated form catches it where `share <= 0.0` would
    // not.
    if (!(share > 0.0)) { // also a NaN
        share = 0.0;
    }
    share = std::min(share, 1.0);
    // A share of 0 gives 0.05, 0.5 gives 0.525 and 1 gives 1.
    return static_cast<float>(Scene_NewTrain::cGaugeSliver + (1.0 - Scene_NewTrain::cGaugeSliver) * share);
}

} // namespace

float Scene_NewTrain::GaugeScale::Speed(float speed) const {
    // Equal ends, as with a single train or an empty catalogue, would divide by zero below.
    if (!(mMaxSpeed > mMinSpeed)) {
        return 1.0f;
    }
    // With speeds from 2 to 6, a 3 has a share of 0.25 and reads 0.2875.
    return AboveSliver((static_cast<double>(speed) - mMinSpeed) / (static_cast<double>(mMaxSpeed) - mMinSpeed));
}

float Scene_NewTrain::GaugeScale::Profit(std::uint64_t profit) const {
    // Logarithms need positive amounts; an income of 0 reads like 1 coin.
    const double low = std::log(static_cast<double>(std::max<std::uint64_t>(mMinProfit, 1)));
    const double high = std::log(static_cast<double>(std::max<std::uint64_t>(mMaxProfit, 1)));
    if (!(high > low)) {
        return 1.0f;
    }
    // Equal ratios take equal steps: with incomes from 1 to 10000, an income of 100 has a share of
    // 0.5 and reads 0.525.
    return AboveSliver((std::log(static_cast<double>(std::max<std::uint64_t>(profit, 1))) - low) / (high - low));
}

void Scene_NewTrain::OnFirstFrame() { SoundManager::Instance()->PlaySE(WindowsAssets::cNewTrainSound); }

void Scene_NewTrain::OnFrame() {
    // Step is no longer called once the state is END, so the counter rests at 81, the first frame
    // past UP.
    if (mState == eState::ANIM && Step()) {
        mState = eState::END;
    }
}

Scene_NewTrain::eAnimState Scene_NewTrain::PhaseOf(int time) {
    // Upper bounds belong to their phase: 15 is still OPEN and 16 is the first of VIVE.
    if (time <= 15) {
        return eAnimState::OPEN;
    }
    if (time <= 45) {
        return eAnimState::VIVE;
    }
    if (time <= 60) {
        return eAnimState::STOP;
    }
    if (time <= 70) {
        return eAnimState::CENTER;
    }
    if (time <= 80) {
        return eAnimState::UP;
    }
    return eAnimState::END;
}

bool Scene_NewTrain::Step() {
    if (mTime <= 0) {
        return false;
    }
    const int t = ++mTime;
    engine::Image* first = mTrainImg[0].Get();
    engine::Image* second = mTrainImg[1].Get();
    // Covers a fixed share of the distance left, fast at first and then slower. From 0 towards 200
    // at 0.18 it reaches 36, then 65.52, and never quite arrives.
    auto approach = [](engine::Image* image, Vec2 to, float factor) {
        if (image != nullptr) {
            const Vec3 at = image->Transform().AnchoredPosition();
            image->Transform().SetAnchoredPosition(engine::Lerp(at.xy(), to, factor));
        }
    };
    auto nudgeUp = [](engine::Image* image, float sceneUnits) {
        if (image != nullptr) {
            // Along the image's own up direction, in scene units.
            const Vec2 up = engine::Rotate({0.0f, 1.0f}, image->Transform().WorldRotation());
            const Vec3 at = image->Transform().AnchoredPosition();
            const float d = sceneUnits * engine::cSceneUnit;
            image->Transform().SetAnchoredPosition(Vec3{at.x + up.x * d, at.y + up.y * d, at.z});
        }
    };
    switch (PhaseOf(t)) {
    case eAnimState::OPEN:
        approach(first, {200.0f, 20.0f}, cLerp);
        approach(second, {-200.0f, 20.0f}, cLerp);
        // Tests for one exact frame, so the bolt is switched on once, while the trains are still
        // moving apart.
        if (t == 12 && mEffectBolt) {
            mEffectBolt->SetActive(true);
        }
        break;
    case eAnimState::VIVE:
        // Turns round at 16, 20 and so on up to 44. The two images move in opposite directions,
        // and the regular turns keep the shake around one place.
        if (t % 4 == 0) {
            mDir = !mDir;
        }
        nudgeUp(first, mDir ? cShake : -cShake);
        nudgeUp(second, mDir ? -cShake : cShake);
        break;
    case eAnimState::STOP:
        break;
    case eAnimState::CENTER:
        approach(first, {0.0f, 20.0f}, cCenterLerp);
        approach(second, {0.0f, 20.0f}, cCenterLerp);
        for (engine::Image* image : {first, second}) {
            if (image != nullptr) {
                // The ten frames from 61 to 70 take off 0.6, so an image that began at scale 1 is
                // down to 0.4 at the swap.
                image->Transform().SetLocalScale(image->Transform().LocalScale() - Vec3{cShrink, cShrink, cShrink});
            }
        }
        // An image that began smaller than 0.6 would pass zero and show mirrored, so it is held at
        // nothing.
        if (first != nullptr && first->Transform().LocalScale().x < 0.0f) {
            first->Transform().SetLocalScale(Vec3{0.0f, 0.0f, 0.0f});
        }
        // The swap falls on the last frame of CENTER, when the images are smallest and close
        // together. The position is set outright because the approach only comes near it.
        if (t == 70) {
            if (second != nullptr) {
                GetEngine().Destroy(second->Object());
            }
            if (first != nullptr && mData != nullptr) {
                first->SetSprite(GetEngine().GetResources().LoadSprite(mData->Sprite(YardAssets::cStandingPose)));
                first->Transform().SetAnchoredPosition(Vec2{0.0f, 20.0f});
            }
            if (mUI) {
                mUI->SetActive(true);
            }
            if (mEffect) {
                mEffect->SetActive(true);
            }
        }
        break;
    case eAnimState::UP:
        if (first != nullptr) {
            // Frames 71 to 80 add 0.7 in all, taking a train at 0.4 to 1.1.
            first->Transform().SetLocalScale(first->Transform().LocalScale() +
                                             Vec3{cScaleRate, cScaleRate, cScaleRate});
        }
        break;
    case eAnimState::DOWN:
    case eAnimState::END:
        return true;
    }
    return false;
}

void Scene_NewTrain::Close() {
    SceneManagers::Instance()->SetMain();
    SoundManager::Instance()->PlaySE(WindowsAssets::cCloseSound);
    GetEngine().Destroy(Object());
}

void Scene_NewTrain::OpenBook() {
    // Close comes first so that its SetMain does not follow the opening of the book. The object
    // has been handed to Destroy by then, so no member is used afterwards.
    Close();
    SceneManagers::Instance()->Guide();
}

void Scene_NewTrain::Share() {
    // Without a controller the tap has no effect.
    if (ShareController* share = ShareController::Instance()) {
        share->Share();
    }
}
