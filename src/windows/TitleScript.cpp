/*
 * Adds the title's phase, fade and eye state to the state line of one scene, looking the component
 * up on every call instead of keeping a pointer to it.
 */
#include "windows/TitleScript.h"

#include "engine/Engine.h"
#include "foundation/ScriptRegistry.h"
#include "windows/Title.h"

#include <cmath>

using Json = ScriptRegistry::Json;

void TitleScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "title", [](Json& state) {
        const Title* title = engine::Engine::Current().FindComponent<Title>();
        if (title == nullptr) {
            // Without a Title in the engine the key is still written, as null, so readers find it
            // either way.
            state["title"] = nullptr;
            return;
        }
        // To the hundredth, so that runs compare exactly.
        const double fade = std::round(static_cast<double>(title->FadeAlpha()) * 100.0) / 100.0;
        state["title"] = Json{{"phase", ToString(title->State())}, {"fade", fade}, {"eyesOpen", title->EyesOpen()}};
    });
}
