#include "boosts/BonusManager.h"

#include "boosts/BonusUFO.h"
#include "boosts/BoostsAssets.h"
#include "boosts/Scene_DroneBonus.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/DrawMotion.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "foundation/GameText.h"
#include "foundation/SaveData.h"
#include "windows/SceneManagers.h"
#include "yard/EffectManager.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <limits>

void BonusManager::OnActivate() {
    if (!CheckInstance()) {
        return;
    }
    Load();
}

void BonusManager::OnFrame() {
    // The timer runs on under windows too: a drone may come and go behind one.
    ++mTime;
    if (mTime == cBonusEachTime) {
        CreateUFO();
        mTime = 0;
    }
}

void BonusManager::CreateUFO() {
    if (mUFO) {
        return;
    }
    // The drone waits for the end of the tutorial. A game without a tutorial (no tutorial window
    // to play) counts it as completed, since nothing could ever set the flag. A game saved before
    // the tutorial existed is marked as finished by the wallet when it loads (its rare lesson can
    // no longer come).
    SceneManagers* scenes = SceneManagers::Instance();
    if (!scenes->TutorialEnd() && scenes->HasTutorial()) {
        return; // the next try is one period later
    }
    engine::SceneObject* drone =
        GetEngine().Instantiate(BoostsAssets::cUFOTemplate, &TrainManager::Instance()->TrainRoot());
    BonusUFO* ufo = drone != nullptr ? drone->GetComponent<BonusUFO>() : nullptr;
    if (ufo == nullptr) {
        engine::Log::Error(std::string("drone template missing: ") + BoostsAssets::cUFOTemplate);
        return;
    }
    mUFO.Reset(ufo);
    ufo->SetActive(mIsActive);
}

void BonusManager::Bonus() {
    const int r = GetEngine().GetRandom().Range(0, 100);
    const eBonusKind kind = r < cCoinUpChance ? eBonusKind::COIN_UP : eBonusKind::BOX;
    SceneManagers::Instance()->Bonus(kind);
}

void BonusManager::ApplyBonus(eBonusKind kind) {
    switch (kind) {
    case eBonusKind::COIN_UP:
        GameManager::Instance()->SetBuffBonus();
        break;
    case eBonusKind::BOX: {
        TrainManager* yard = TrainManager::Instance();
        for (int i = 0; i < cBonusBoxes; ++i) {
            // A box that finds no free slot waits in the yard's list of bonus boxes. Those that
            // land now are all in the yard (and the save) at once, but come down one after another.
            const std::int32_t id = UserData::Instance()->GetBoxData(yard->HighestTrain()).mBonusID;
            engine::SceneObject* box = yard->CreateTrain(id, eTrainState::BOX_BONUS);
            if (Train* train = box != nullptr ? box->GetComponent<Train>() : nullptr) {
                train->DelayFall(i * cDropGapFrames, true);
            }
        }
        ShowBoxCount();
        break;
    }
    case eBonusKind::MAX:
        engine::Log::Error("no drone prize of kind MAX");
        return;
    }
    // A count at the top stays there instead of wrapping to a negative number.
    if (mBonusCount < std::numeric_limits<std::int32_t>::max()) {
        ++mBonusCount;
    }
}

void BonusManager::ShowBoxCount() {
    EffectManager* effects = EffectManager::Instance();
    if (effects == nullptr) {
        return;
    }
    // "x4" over the yard, in the effect layer: it springs up as the boxes start to come and
    // fades when the last one is down.
    engine::Label& count =
        engine::Layout::Text(effects->Object(), cBoxCountName, GameText("drone.boxes_landing"), 160.0f,
                             engine::Color::Hex(0xffd23f), cBoxCountPosition, {420.0f, 200.0f});
    count.mBold = true;
    count.mOutline = engine::Color::Hex(0x7a3a00);
    engine::DrawMotion& motion = count.Object().AddComponent<engine::DrawMotion>();
    motion.Play({.mFrames = 14, .mFromScale = 0.4f, .mFromAlpha = 0.0f});
    motion.SetLeaving({.mFrames = 12, .mToScale = 1.2f, .mFromAlpha = 1.0f, .mToAlpha = 0.0f, .mEaseOut = false});
    GetEngine().Destroy(count.Object(), cBoxCountSeconds);
}

void BonusManager::ChangeActive(bool active) {
    mIsActive = active;
    if (BonusUFO* ufo = mUFO.Get()) {
        ufo->SetActive(active);
    }
}

void BonusManager::SettleRewardedPrize() {
    for (engine::SceneObject* object : GetEngine().Objects()) {
        Scene_DroneBonus* window = object->GetComponent<Scene_DroneBonus>();
        if (window != nullptr && !object->IsDestroyed() && window->Completed()) {
            engine::Log::Info("ドローンボーナスを精算");
            window->ApplyBonus();
        }
    }
}

void BonusManager::Save() {
    if (!mLoaded) {
        return;
    }
    SaveData::SetInt(cCountKey, mBonusCount);
}

void BonusManager::Load() {
    mBonusCount = SaveData::GetInt(cCountKey, 0);
    if (mBonusCount < 0) {
        engine::Log::Error("saved mBonusCount " + std::to_string(mBonusCount) + " is negative; it is now 0");
        mBonusCount = 0;
    }
    mLoaded = true;
}
