#include "app/Scenes.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "foundation/Language.h"
#include "hud/SoundManager.h"
#include "windows/Title.h"

using engine::Color;
using engine::Layout;

void BuildTitleScene(engine::Engine& engine) {
    engine.CreateObject("SoundManager").AddComponent<SoundManager>();

    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.Transform().SetSize({engine::cReferenceWidth, engine::cReferenceHeight});
    Layout::Picture(canvas, "Background", "sprites/title/title_bg", {},
                    {engine::cReferenceWidth, engine::cReferenceHeight});

    engine::Image& logo =
        Layout::Picture(canvas, "TitleLogo", "sprites/title/logo_base", {0.0f, 560.0f}, {900.0f, 360.0f});
    engine::Label& name = Layout::Text(logo.Object(), "Name", Localized("レールヤード", "Railyard"), 120.0f,
                                       Color::White(), {0.0f, 10.0f}, {820.0f, 180.0f});
    name.mBold = true;
    name.mOutline = Color::Hex(0x1d2b53);

    // Low enough that her picture fades out just above the start button.
    Layout::Picture(canvas, "Navi", "sprites/NavChar/navi_a1", {0.0f, -140.0f}, {560.0f, 800.0f});

    engine::Image& face =
        Layout::Picture(canvas, "StartButton", "sprites/ui/button_start", {0.0f, -640.0f}, {560.0f, 170.0f});
    engine::Label& prompt = Layout::Text(face.Object(), "StartText", Localized("スタート", "START"), 72.0f,
                                         Color::White(), {0.0f, 6.0f}, {520.0f, 140.0f});
    prompt.mBold = true;
    prompt.mOutline = Color::Hex(0x9a3b00);

    Title& title = canvas.AddComponent<Title>();
    face.Object().AddComponent<engine::Button>().AddListener([title = engine::Ref<Title>(title)] {
        if (title) {
            title->Push();
        }
    });
}
