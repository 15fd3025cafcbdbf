#include "windows/WindowsModule.h"

#include "economy/CoreEvents.h"
#include "engine/Engine.h"
#include "foundation/SaveData.h"
#include "foundation/SaveSections.h"
#include "windows/SceneManagers.h"
#include "windows/WindowTemplates.h"

#include <string>

namespace {

/// Runs `call` on the scene manager of the scene, when there is one.
template <class Call> void Scenes(Call call) {
    if (SceneManagers* scenes = SceneManagers::Instance()) {
        call(*scenes);
    }
}

} // namespace

void WindowsModule::Register(engine::Engine& engine) {
    RegisterWindowTemplates(engine.Templates());

    CoreEvents& core = CoreEvents::Of(engine);
    core.mNewPlayer.Connect([] { Scenes([](SceneManagers& scenes) { scenes.Tutorial(); }); });
    core.mRankUp.Connect(
        [](std::int32_t run, std::int32_t have) { Scenes([&](SceneManagers& scenes) { scenes.RankUp(run, have); }); });
    core.mNewTrainMade.Connect([](std::int32_t newID, std::int32_t before) {
        Scenes([&](SceneManagers& scenes) { scenes.ReleaseTrain(newID, before); });
    });
    core.mSpecialMergeAsked.Connect(
        [](TrainSynthesis& merge) { Scenes([&](SceneManagers& scenes) { scenes.Synthesis(merge); }); });
    core.mScrapAsked.Connect(
        [](Train& train, bool last) { Scenes([&](SceneManagers& scenes) { scenes.ConfirmScrap(train, last); }); });
    core.mOfflineIncome.Connect(
        [](std::uint64_t earned) { Scenes([&](SceneManagers& scenes) { scenes.OfferOfflineIncome(earned); }); });
    core.mRareTrainArrived.Connect(
        [](Train& train) { Scenes([&](SceneManagers& scenes) { scenes.TutorialRare(train); }); });
    core.mTutorialFinished = [] {
        SceneManagers* scenes = SceneManagers::Instance();
        return scenes == nullptr || scenes->Load();
    };
    core.mFinishTutorial = [] { Scenes([](SceneManagers& scenes) { scenes.Save(); }); };

    // What an offline income window still holds is the player's even if the game never comes
    // back from this pause: it is kept for the next start, and the window stays up for a video
    // that ends after the return. A window whose reward has come pays before the save.
    engine.Registry<SaveSections>().Add(
        {.mName = "offline",
         .mOrder = 60,
         .mSettle = [] { Scenes([](SceneManagers& scenes) { scenes.SettleOfflineProfit(); }); },
         .mSave =
             [] {
                 Scenes([](SceneManagers& scenes) {
                     if (const std::uint64_t open = scenes.SettleOfflineProfit(); open != 0) {
                         SaveData::SetString(SceneManagers::cOfflineOpenKey, std::to_string(open));
                     } else {
                         SaveData::Remove(SceneManagers::cOfflineOpenKey);
                     }
                 });
             }});
}
