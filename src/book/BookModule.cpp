#include "book/BookModule.h"

#include "book/BookAssets.h"
#include "book/BookTemplates.h"
#include "book/guideController.h"
#include "book/guide_new.h"
#include "book/guide_train_detail.h"
#include "economy/CoreEvents.h"
#include "engine/Engine.h"
#include "windows/SceneManagers.h"
#include "windows/WindowRegistry.h"

void BookModule::Register(engine::Engine& engine) {
    RegisterBookTemplates(engine.Templates());

    WindowRegistry& windows = WindowRegistry::Of(engine);
    // One book at a time: a second one would stack its pages over the first. Its detail card
    // goes with it: left open, it would stay over the main screen without its book.
    windows.Add({.mName = SceneManagers::cGuideWindow,
                 .mTemplate = BookAssets::cGuideTemplate,
                 .mInstance = guideController::cInstance,
                 .mState = SceneState::Guide,
                 .mStateAfter = SceneState::Main,
                 .mPausesYard = true,
                 .mSingle = true,
                 .mOpenSound = BookAssets::cOpenSound,
                 .mCloseSound = BookAssets::cCloseSound,
                 .mClosesWith = {guide_train_detail::cInstance},
                 .mAfterOpen = [] {
                     if (guide_new* button = guide_new::Instance()) {
                         button->GuideNewOff();
                     }
                 }});
    // The detail card is made by the book's entries; the scene manager only closes it.
    windows.Add({.mName = SceneManagers::cDetailWindow,
                 .mInstance = guide_train_detail::cInstance,
                 .mCloseSound = BookAssets::cCloseSound});

    CoreEvents::Of(engine).mHighestTrainRaised.Connect([](std::int32_t) {
        if (guide_new* button = guide_new::Instance()) {
            button->GuideNewOn();
        }
    });
}
