/*
 * Reports what the profile window shows as the "profile" section of a scene's state line. Register
 * hands WriteProfile to the registry; the writer looks the window up on each call, keeps nothing
 * between calls, and copies texts and sprite paths from the labels and images in the window's
 * layout.
 */
#include "windows/ProfileScript.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "engine/TextInput.h"
#include "foundation/ScriptRegistry.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_PlayerProfile.h"
#include "windows/WindowsAssets.h"

using Json = ScriptRegistry::Json;

namespace {

// A label pointer that was not set gives an empty string, so the key is still written.
std::string TextOf(const engine::Label* label) { return label != nullptr ? label->mText : std::string(); }

/// The sprite an image shows, by its resource path; empty when it shows none.
std::string SpriteOf(const engine::Image* image) {
    return image != nullptr && image->GetSprite() != nullptr ? image->GetSprite()->mPath : std::string();
}

void WriteProfile(Json& state) {
    engine::Engine& engine = engine::Engine::Current();
    // The open window is found by the name that a clone of its template gets, so no pointer to it
    // has to be kept. A missing object and an object without the component both count as closed.
    const engine::SceneObject* object =
        engine.FindObject(engine::TemplateLibrary::CloneName(WindowsAssets::cProfileTemplate));
    const Scene_PlayerProfile* window = object != nullptr ? object->GetComponent<Scene_PlayerProfile>() : nullptr;
    if (window == nullptr) {
        state["profile"] = nullptr;
        return;
    }
    const Scene_PlayerProfile::Layout& layout = window->GetLayout();
    Json profile;
    profile["tab"] = window->IsMainShown() ? "main" : "config";
    profile["title"] = TextOf(layout.mTitleText);
    profile["name"] = TextOf(layout.mUserName);
    profile["rank"] = TextOf(layout.mUserRank);
    profile["rail"] = TextOf(layout.mRailInfo);
    profile["railImage"] = SpriteOf(layout.mRailImg);
    profile["ticket"] = TextOf(layout.mTicketInfo);
    profile["ticketImage"] = SpriteOf(layout.mTicketImg);
    profile["income"] = TextOf(layout.mSecondProfit);
    profile["total"] = TextOf(layout.mTotalProfit);
    profile["bgm"] = TextOf(layout.mBGMState);
    profile["se"] = TextOf(layout.mSEState);
    // The order is fixed: main tab first, then settings.
    profile["tabImages"] = Json::array({SpriteOf(layout.mMainB), SpriteOf(layout.mConfigB)});
    if (window->IsEditingName()) {
        // Read only while a name is being edited; the dereference relies on the platform having a
        // text input then.
        const engine::TextInput& keyboard = *engine.GetPlatform().GetTextInput();
        profile["keyboard"] = {{"text", keyboard.Text()}, {"composition", keyboard.Composition()}};
    } else {
        profile["keyboard"] = nullptr;
    }
    state["profile"] = std::move(profile);
}

} // namespace

void ProfileScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "profile", WriteProfile);
}
