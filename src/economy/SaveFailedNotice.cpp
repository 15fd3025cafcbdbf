#include "economy/SaveFailedNotice.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "foundation/Language.h"

void SaveFailedNotice::Show(engine::Engine& engine) {
    if (engine.FindObject(cName) != nullptr) {
        return; // the player is being told already
    }
    engine::SceneObject* canvas = engine.FindObject("Canvas");
    if (canvas == nullptr) {
        return;
    }
    // Made last under the canvas, so it is drawn above everything else on the screen.
    engine::Image& band =
        engine::Layout::Panel(*canvas, cName, engine::Color{0.0f, 0.0f, 0.0f, 0.75f}, {0.0f, 0.0f}, {1080.0f, 200.0f});
    engine::Layout::Text(band.Object(), "Text", Localized(cTextJapanese, cTextEnglish), 56.0f, engine::Color::White(),
                         {0.0f, 0.0f}, {1000.0f, 160.0f});
    engine.Destroy(band.Object(), cSeconds);
}
