#include "tutorial/TutorialScript.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "foundation/ScriptRegistry.h"
#include "tutorial/TutorialAssets.h"
#include "tutorial/tutorial.h"
#include "windows/SceneManagers.h"

using Json = ScriptRegistry::Json;

namespace {

void WriteTutorial(Json& state) {
    const SceneManagers& scenes = *SceneManagers::Instance();
    const engine::RectTransform* window =
        scenes.InterfaceRoot().Transform().Find(engine::TemplateLibrary::CloneName(TutorialAssets::cTutorialTemplate));
    const tutorial* lesson =
        window != nullptr && !window->Object().IsDestroyed() ? window->Object().GetComponent<tutorial>() : nullptr;
    // Before its first frame the window reads step 0, which it plays as step 1.
    state["tutorial"] = lesson != nullptr ? Json(lesson->Step() == 0 ? 1 : lesson->Step()) : Json(nullptr);
}

} // namespace

void TutorialScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "tutorial", WriteTutorial);
}
