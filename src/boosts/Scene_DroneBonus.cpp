/*
 * Runs the drone bonus window from showing the drawn prize to handing it over and resuming the
 * game. Init fills in the pictures and texts and pauses; after that OnFrame pulses the light and
 * keeps the medal offer current. A prize is reached in two ways: the video reward sets
 * mIsCompleted, which the next OnFrame turns into ApplyBonus, while the medal button calls
 * ApplyBonus directly. Both end in Close, and mClosed keeps a second prize or a second close from
 * happening.
 */
#include "boosts/Scene_DroneBonus.h"

#include "boosts/BoostsAssets.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "hud/SoundManager.h"
#include "services/AdManager.h"
#include "services/VideoButton.h"
#include "windows/SceneManagers.h"

void Scene_DroneBonus::SetLayout(const Layout& layout) {
    mTitleText.Reset(layout.mTitleText);
    mFreeButton.Reset(layout.mFreeButton);
    mBG.Reset(layout.mBG);
    mText.Reset(layout.mText);
    mLight.Reset(layout.mLight);
    mMain.Reset(layout.mMain);
    mMedalButton.Reset(layout.mMedalButton);
}

void Scene_DroneBonus::Init(eBonusKind kind) {
    mKind = kind;
    engine::Resources& resources = GetEngine().GetResources();
    engine::Label* text = mText.Get();
    engine::Image* main = mMain.Get();
    if (kind == eBonusKind::COIN_UP) {
        if (text != nullptr) {
            text->mText = GameText("drone.income_prize");
            text->mFontSize = IsJapanese() ? 50.0f : 45.0f;
        }
        if (main != nullptr) {
            main->SetSprite(resources.LoadSprite(BoostsAssets::cCoinPrizeSprite));
            // Only the x scale differs between the prizes, 1.4 here and 1.0 for the box. Both
            // branches set it because Debug calls Init again on the same window, and the box would
            // otherwise stay stretched.
            const engine::Vec3 scale = main->Transform().LocalScale();
            main->Transform().SetLocalScale(engine::Vec3{1.4f, scale.y, scale.z});
        }
    } else {
        if (text != nullptr) {
            text->mText = GameText("drone.box_prize");
            text->mFontSize = 90.0f;
        }
        if (main != nullptr) {
            main->SetSprite(resources.LoadSprite(BoostsAssets::cBoxPrizeSprite));
            const engine::Vec3 scale = main->Transform().LocalScale();
            main->Transform().SetLocalScale(engine::Vec3{1.0f, scale.y, scale.z});
        }
    }
    mDir = true;
    // Close holds the matching ChangeActive(true), so the window has to go through Close for the
    // game to resume.
    GameManager::Instance()->ChangeActive(false);
    if (engine::Label* title = mTitleText.Get()) {
        title->mText = GameText("drone.title");
    }
    if (engine::Image* face = mFreeButton.Get()) {
        face->SetSprite(resources.LoadSprite(IsJapanese() ? BoostsAssets::cDroneVideoButtonSprite
                                                          : BoostsAssets::cVideoButtonEnglishSprite));
    }
    ShowMedalOffer();
    SoundManager::Instance()->PlaySE(BoostsAssets::cOpenSound);
}

void Scene_DroneBonus::ShowMedalOffer() {
    // Runs every frame as well as in Init, so the button follows a balance that changes while the
    // window is up.
    if (engine::SceneObject* medal = mMedalButton.Get()) {
        medal->SetActive(UserData::Instance()->Medal() >= cMedalPrice);
    }
}

void Scene_DroneBonus::OnFrame() {
    // The direction turns only after a limit is reached, so the opacity can pass it by less than
    // one step: rising from 0, the 37th step gives 0.555 and the light starts to dim.
    if (engine::Image* light = mLight.Get()) {
        float a = light->mColor.a;
        if (mDir) {
            a += cLightStep;
            if (a >= cLightTop) {
                mDir = false;
            }
        } else {
            a -= cLightStep;
            if (a <= 0.0f) {
                mDir = true;
            }
        }
        light->mColor.a = a;
    }
    ShowMedalOffer();
    // The flag stays set after the prize is given; mClosed makes ApplyBonus return at once if
    // another frame still runs.
    if (mIsCompleted) {
        ApplyBonus();
    }
}

void Scene_DroneBonus::KoukokuButton() {
    AdManager* ads = AdManager::sInstance.Get();
    // The reward may come after the window has gone, so the callback holds a Ref and tests it
    // instead of keeping a bare pointer.
    const bool shown = ads != nullptr && ads->Show([window = engine::Ref<Scene_DroneBonus>(this)] {
        if (Scene_DroneBonus* w = window.Get()) {
            w->SetCompleted(true);
        }
    });
    if (!shown) {
        if (engine::Image* button = mFreeButton.Get()) {
            VideoButton::SayWhy(button->Object()); // no dead button: the player learns why
        }
    }
}

void Scene_DroneBonus::DiaButton() {
    // Tested before the medals are touched, since ApplyBonus would give nothing on a closed window
    // and the price would be lost.
    if (mClosed) {
        return;
    }
    const std::int32_t medals = UserData::Instance()->Medal();
    if (medals < cMedalPrice) {
        engine::Log::Error("drone prize for medals refused: " + std::to_string(medals) + " medals held, " +
                           std::to_string(cMedalPrice) + " needed");
        return;
    }
    GameManager::Instance()->SubMedal(-cMedalPrice);
    ApplyBonus();
}

void Scene_DroneBonus::ApplyBonus() {
    if (mClosed) {
        return;
    }
    BonusManager::Instance()->ApplyBonus(mKind);
    Close();
}

void Scene_DroneBonus::Close() {
    if (mClosed) {
        return;
    }
    // Set before the calls below, so that a Close or ApplyBonus reached again from one of them
    // returns at once.
    mClosed = true;
    SoundManager::Instance()->PlaySE(BoostsAssets::cCloseSound);
    SceneManagers::Instance()->SetMain();
    GameManager::Instance()->ChangeActive(true);
    GetEngine().Destroy(Object());
}

void Scene_DroneBonus::Debug() { Init(mKind == eBonusKind::BOX ? eBonusKind::COIN_UP : eBonusKind::BOX); }
