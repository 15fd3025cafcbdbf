/*
 * Connects the drone bonus and double speed to the rest of the game through callbacks. One call
 * registers the templates, the two windows built from them, the pause and prize-count hooks, the
 * save sections and the debug actions. The lambdas capture nothing and fetch their manager through
 * Instance() when they run, so registration needs neither manager to exist yet. While a manager is
 * absent, the window, pause and save hooks do nothing and the prize count reads 0.
 */
#include "boosts/BoostsModule.h"

#include "boosts/BonusManager.h"
#include "boosts/BonusTemplates.h"
#include "boosts/BoostTemplates.h"
#include "boosts/BoostsAssets.h"
#include "boosts/Scene_DroneBonus.h"
#include "boosts/SpeedUp.h"
#include "boosts/SpeedUpManager.h"
#include "economy/CoreEvents.h"
#include "engine/Engine.h"
#include "foundation/SaveSections.h"
#include "windows/DebugActions.h"
#include "windows/SceneManagers.h"
#include "windows/WindowRegistry.h"

void BoostsModule::Register(engine::Engine& engine) {
    RegisterBonusTemplates(engine.Templates());
    RegisterBoostTemplates(engine.Templates());

    WindowRegistry& windows = WindowRegistry::Of(engine);
    windows.Add({.mName = SceneManagers::cSpeedUpWindow,
                 .mTemplate = BoostsAssets::cSpeedUpTemplate,
                 .mState = SceneState::SpeedUp,
                 .mStateAfter = SceneState::Main,
                 .mPausesYard = true,
                 .mOpenSound = BoostsAssets::cOpenSound,
                 // Time just added plays the speed x2 cut-in as the window goes.
                 .mAfterClose = [] {
                     // CutIn tests mCutin itself. A granted reward sets that flag before it closes
                     // the window, so leaving by the exit button plays nothing.
                     if (SpeedUpManager* speedUp = SpeedUpManager::Instance()) {
                         speedUp->CutIn();
                     }
                 }});
    // The window pauses the game itself and closes itself (Scene_DroneBonus::Close).
    windows.Add({.mName = SceneManagers::cBonusWindow,
                 .mTemplate = BoostsAssets::cDroneBonusTemplate,
                 .mState = SceneState::Bonus,
                 .mSetUp = [](engine::SceneObject& window, const WindowArgs& args) {
                     // The prize kind travels as a plain number in mFirst and the cast checks
                     // nothing; Init shows any value other than COIN_UP as the box prize.
                     if (auto* bonus = window.GetComponent<Scene_DroneBonus>()) {
                         bonus->Init(static_cast<eBonusKind>(args.mFirst));
                     }
                 }});

    CoreEvents& core = CoreEvents::Of(engine);
    core.mPauseChanged.Connect([](bool active) {
        if (BonusManager* bonus = BonusManager::Instance()) {
            bonus->ChangeActive(active);
        }
    });
    // This hook is assigned, not connected like the one above, because its caller needs a value
    // back; a second assignment would replace it.
    core.mDronePrizes = [] {
        const BonusManager* bonus = BonusManager::Instance();
        return bonus != nullptr ? bonus->BonusCount() : 0;
    };

    SaveSections& sections = engine.Registry<SaveSections>();
    sections.Add({.mName = "speedup", .mOrder = 10, .mSave = [] {
                      // SpeedUpManager::Save writes nothing until the manager has loaded, so a
                      // save that comes earlier leaves the stored time alone.
                      if (SpeedUpManager* speedUp = SpeedUpManager::Instance()) {
                          speedUp->Save();
                      }
                  }});
    // A prize whose video reward came in the last frame is given before the save.
    sections.Add({.mName = "drone",
                  .mOrder = 40,
                  .mSettle =
                      [] {
                          if (BonusManager* bonus = BonusManager::Instance()) {
                              bonus->SettleRewardedPrize();
                          }
                      },
                  .mSave =
                      [] {
                          if (BonusManager* bonus = BonusManager::Instance()) {
                              bonus->Save();
                          }
                      }});

    DebugActions& debug = DebugActions::Of(engine);
    debug.Add(DebugActions::cDrone, [] { BonusManager::Instance()->CreateUFO(); });
    debug.Add(DebugActions::cSpeedUpOff, [] { SpeedUpManager::Instance()->SpeedUpOff(); });
    debug.Add(DebugActions::cAddBonusCount, [] { BonusManager::Instance()->SetBonusCount(DebugActions::cBonusCount); });
}
