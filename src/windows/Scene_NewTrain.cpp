#include "windows/Scene_NewTrain.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "foundation/Language.h"
#include "hud/SoundManager.h"
#include "windows/SceneManagers.h"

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
}

void Scene_NewTrain::Init(std::int32_t newID, std::int32_t beforeID) {
    const TrainManager& yard = *TrainManager::Instance();
    ++mTime;
    mData = yard.GetTrainData(newID);
    const TrainManager::TrainData* shown = nullptr;
    if (newID < TrainManager::cSpecialID) {
        shown = yard.GetTrainData(newID - 1);
        if (engine::Label* info = mInfo.Get()) {
            info->Object().SetActive(true);
            info->mText = Localized("図鑑が更新されました！", "Updated Trains book!!");
            info->mFontSize = 70.0f;
        }
        if (engine::Label* title = mTitleText.Get()) {
            title->mText = Localized("レベル開放！", "New Train!!");
        }
    } else {
        shown = yard.GetTrainData(beforeID);
        if (engine::Label* title = mTitleText.Get()) {
            title->mText = Localized("レア電車発見！", "Amazing Rare!");
        }
        if (engine::Label* info = mInfo.Get()) {
            info->Object().SetActive(false);
        }
    }
    engine::Resources& resources = GetEngine().GetResources();
    for (auto& image : mTrainImg) {
        if (image && shown != nullptr) {
            image->SetSprite(resources.LoadSprite("sprites/train/" + shown->FileName + "1"));
        }
    }
    mDir = true;
    if (mData == nullptr) {
        return;
    }
    if (engine::Label* name = mName.Get()) {
        name->mText = IsJapanese() ? mData->TrainName : mData->TrainNameEng;
    }
    if (const TrainManager::TrainData* reference = yard.GetTrainData(cReferenceTrain)) {
        if (engine::Slider* speed = mSpeedGauge.Get()) {
            speed->SetValue(mData->Speed / reference->Speed);
        }
        if (engine::Slider* profit = mProfitGauge.Get()) {
            profit->SetValue(static_cast<float>(mData->Profit) / static_cast<float>(reference->Profit));
        }
    }
}

void Scene_NewTrain::OnFirstFrame() { SoundManager::Instance()->PlaySE("train_se07"); }

void Scene_NewTrain::OnFrame() {
    if (mState == eState::Anim && Step()) {
        mState = eState::End;
    }
}

Scene_NewTrain::eAnimState Scene_NewTrain::PhaseOf(int time) {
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
        if (t == 12 && mEffectBolt) {
            mEffectBolt->SetActive(true);
        }
        break;
    case eAnimState::VIVE:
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
                image->Transform().SetLocalScale(image->Transform().LocalScale() - Vec3{cShrink, cShrink, cShrink});
            }
        }
        if (first != nullptr && first->Transform().LocalScale().x < 0.0f) {
            first->Transform().SetLocalScale(Vec3{0.0f, 0.0f, 0.0f});
        }
        if (t == 70) {
            if (second != nullptr) {
                GetEngine().Destroy(second->Object());
            }
            if (first != nullptr && mData != nullptr) {
                first->SetSprite(GetEngine().GetResources().LoadSprite("sprites/train/" + mData->FileName + "1"));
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
    SoundManager::Instance()->PlaySE("train_se06");
    GetEngine().Destroy(Object());
}
