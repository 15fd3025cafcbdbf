/*
 * Adds two sections to a scene's state line: the step of the open tutorial window, and the hint
 * that FirstSteps is showing. Both writers only read, and look their source up again on every
 * call, so a window that has closed is reported as null instead of being reached through an old
 * pointer.
 */
#include "tutorial/TutorialScript.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "foundation/ScriptRegistry.h"
#include "tutorial/FirstSteps.h"
#include "tutorial/TutorialAssets.h"
#include "tutorial/tutorial.h"
#include "windows/SceneManagers.h"

#include <cmath>

using Json = ScriptRegistry::Json;

namespace {

void WriteTutorial(Json& state) {
    const SceneManagers& scenes = *SceneManagers::Instance();
    // Greeting and rare lesson are built from the same template, so this one name finds either.
    const engine::RectTransform* window =
        scenes.InterfaceRoot().Transform().Find(engine::TemplateLibrary::CloneName(TutorialAssets::cTutorialTemplate));
    // A window already destroyed counts as closed, even if the search still finds it.
    const tutorial* lesson =
        window != nullptr && !window->Object().IsDestroyed() ? window->Object().GetComponent<tutorial>() : nullptr;
    // Before its first frame the window reads step 0, which it plays as step 1.
    state["tutorial"] = lesson != nullptr ? Json(lesson->Step() == 0 ? 1 : lesson->Step()) : Json(nullptr);
}

/// Screen coordinates to the hundredth, as the yard writes its trains.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

void WriteGuide(Json& state) {
    const FirstSteps* steps = engine::Engine::Current().FindComponent<FirstSteps>();
    const FirstSteps::Step step = steps != nullptr ? steps->Shown() : FirstSteps::Step{};
    // There is no default case: a new kind needs its own case here, or the guide key is not
    // written for it.
    switch (step.mKind) {
    case FirstSteps::Step::eKind::NONE:
        state["guide"] = nullptr;
        break;
    case FirstSteps::Step::eKind::TAP_SLOT:
        state["guide"] = Json{{"tap-slot", step.mSlot}};
        break;
    case FirstSteps::Step::eKind::TAP_BUTTON:
        state["guide"] = Json{{"tap", step.mButton}};
        break;
    case FirstSteps::Step::eKind::DRAG:
        // Both ends are x, y pairs; an x of 12.346 is written as 12.35.
        state["guide"] = Json{{"drag", Json{{"from", Json::array({Rounded(step.mFrom.x), Rounded(step.mFrom.y)})},
                                            {"to", Json::array({Rounded(step.mTo.x), Rounded(step.mTo.y)})}}}};
        break;
    }
}

} // namespace

// WriteTutorial dereferences the scene manager, so the scene named here must have one whenever its
// state is written.
void TutorialScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "tutorial", WriteTutorial);
    registry.AddStateSection(scene, "guide", WriteGuide);
}
