/*
 * Reports the debug window and the license window in a scene's state line. In developer mode both
 * keys are written each time, with null for a window that is not found, so a script can tell a
 * closed window from normal play, where neither key appears. Nothing is kept between calls.
 */
#include "windows/DebugScript.h"

#include "economy/GameManager.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "foundation/ScriptRegistry.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_DebugWindow.h"
#include "windows/Scene_LicenseSC.h"
#include "windows/WindowsAssets.h"

using Json = ScriptRegistry::Json;

namespace {

/// The first window of that template under the interface root, shown or hidden.
template <class T> T* Window(const char* templatePath) {
    const std::string name = engine::TemplateLibrary::CloneName(templatePath);
    // The children are walked one by one so that a destroyed window is passed over and a live one
    // of the same name behind it is still found.
    for (const engine::RectTransform* child : SceneManagers::Instance()->InterfaceRoot().Transform().Children()) {
        if (child->Object().Name() == name && !child->Object().IsDestroyed()) {
            // Null if the object lacks the component, which the callers report like a closed
            // window.
            return child->Object().GetComponent<T>();
        }
    }
    return nullptr;
}

void WriteDebug(Json& state) {
    if (!engine::Engine::Current().IsDeveloperMode()) {
        return; // the developer tools do not exist in normal play, nor do their keys
    }
    if (const Scene_DebugWindow* window = Window<Scene_DebugWindow>(WindowsAssets::cDebugTemplate)) {
        using F = Scene_DebugWindow::eField;
        // Empty while no field is being edited, which gives null below; a field other than EXP is
        // written as trainId.
        const std::optional<F> edited = window->EditedField();
        state["debug"] = {{"rare", window->Rare()},
                          {"stage", window->StageIndex()},
                          {"stageName", Scene_DebugWindow::StageName(window->StageIndex())},
                          {"trainId", window->FieldText(F::TRAIN_ID)},
                          {"exp", window->FieldText(F::EXP)},
                          {"editing", !edited ? Json(nullptr) : Json(*edited == F::EXP ? "exp" : "trainId")}};
    } else {
        state["debug"] = nullptr;
    }
    if (const Scene_LicenseSC* window = Window<Scene_LicenseSC>(WindowsAssets::cLicenseTemplate)) {
        Json headings = Json::array();
        // An open window without this node gives an empty list, not null.
        if (const engine::RectTransform* content = window->Transform().Find("Panel/Notices/Content")) {
            for (const engine::RectTransform* row : content->Children()) {
                if (row->Object().Name().starts_with("Heading_")) {
                    // The name prefix is a promise: a row called Heading_ must carry a Label,
                    // since its text is read directly. Other rows are left out, and headings keep
                    // the order of the children.
                    headings.push_back(row->Object().GetComponent<engine::Label>()->mText);
                }
            }
        }
        state["notices"] = std::move(headings);
    } else {
        state["notices"] = nullptr;
    }
}

} // namespace

void DebugScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "debug", WriteDebug);
}
