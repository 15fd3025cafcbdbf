/*
 * Adds the "share" section to a scene's state line. The callback captures nothing and looks up the
 * controller and the notice each time it runs, so it holds no pointer to an object that has since
 * been destroyed.
 */
#include "services/ShareScript.h"

#include "engine/Engine.h"
#include "engine/Label.h"
#include "foundation/ScriptRegistry.h"
#include "services/ShareController.h"

using Json = ScriptRegistry::Json;

void ShareScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "share", [](Json& state) {
        engine::Engine& engine = engine::Engine::Current();
        const ShareController* share = engine.FindComponent<ShareController>();
        Json notice = nullptr;
        // The notice stays null unless the plate, its child "Text" and a label on that child are
        // all found. Both names have to match the ones ShareController::ShowNotice gives them.
        if (engine::SceneObject* plate = engine.FindObject(ShareController::cNoticeName)) {
            if (engine::RectTransform* text = plate->Transform().Find("Text")) {
                if (const auto* label = text->Object().GetComponent<engine::Label>()) {
                    notice = label->mText;
                }
            }
        }
        state["share"] = Json{{"shares", share != nullptr ? share->Shares() : 0},
                              {"files", share != nullptr ? Json(share->Written()) : Json::array()},
                              {"notice", std::move(notice)}};
    });
}
