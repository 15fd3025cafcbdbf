/*
 * Connects the tutorial to the engine: its templates, a listener for the new-player event, and
 * windows that can be opened by name. The greeting and the rare lesson are two entries over one
 * template. Only the greeting moves the scene state to Tutorial; the rare lesson must leave it
 * alone, because its wait goes on only while the state is Main.
 */
#include "tutorial/TutorialModule.h"

#include "economy/CoreEvents.h"
#include "engine/Engine.h"
#include "tutorial/CutinTemplates.h"
#include "tutorial/FirstSteps.h"
#include "tutorial/Map_Cutin.h"
#include "tutorial/TutorialAssets.h"
#include "tutorial/TutorialTemplates.h"
#include "tutorial/tutorial.h"
#include "windows/SceneManagers.h"
#include "windows/WindowRegistry.h"

// Each side holds its own constants for steps 10 and 15, so renumbering only one of them stops the
// build here.
static_assert(tutorial::cRareStep == SceneManagers::cRareLessonStep &&
                  tutorial::cLastStep == SceneManagers::cLastTutorialStep,
              "the scene manager reads the tutorial's steps");

void TutorialModule::Register(engine::Engine& engine) {
    RegisterCutinTemplates(engine.Templates());
    RegisterTutorialTemplates(engine.Templates());
    // A new game's first steps wait for the greeting; the hand comes when it is over.
    CoreEvents::Of(engine).mNewPlayer.Connect([] {
        // Looked up when the event fires, not captured at registration; with no FirstSteps
        // present, nothing happens.
        if (FirstSteps* steps = engine::Engine::Current().FindComponent<FirstSteps>()) {
            steps->AwaitGreeting();
        }
    });

    WindowRegistry& windows = WindowRegistry::Of(engine);
    windows.Add({.mName = SceneManagers::cTutorialWindow,
                 .mTemplate = TutorialAssets::cTutorialTemplate,
                 .mState = SceneState::Tutorial,
                 .mStateAfter = SceneState::Main,
                 .mPausesYard = true});
    // The rare-train lesson: the same window over the main screen, the scene state left alone.
    windows.Add({.mName = SceneManagers::cRareLessonWindow,
                 .mTemplate = TutorialAssets::cTutorialTemplate,
                 .mPausesYard = true,
                 .mSetUp = [](engine::SceneObject& window, const WindowArgs& args) {
                     // RareGet sets the step counter to 10. Left at 0, the window's first frame
                     // would turn it into 1 and play the greeting instead.
                     if (auto* lesson = window.GetComponent<tutorial>(); lesson != nullptr && args.mTrain != nullptr) {
                         lesson->RareGet(*args.mTrain);
                     }
                 }});
    windows.Add({.mName = SceneManagers::cStageCutinWindow,
                 .mTemplate = TutorialAssets::cStageCutinTemplate,
                 .mSetUp = [](engine::SceneObject& window, const WindowArgs& args) {
                     // The stage travels in the general argument mFirst, so whoever opens this
                     // window has to fill it.
                     if (auto* announcement = window.GetComponent<Map_Cutin>()) {
                         announcement->SetStage(static_cast<std::int32_t>(args.mFirst));
                     }
                 }});
}
