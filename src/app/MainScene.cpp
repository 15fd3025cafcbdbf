#include "app/Scenes.h"

#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/TriggerArea.h"
#include "foundation/CSVReader.h"
#include "foundation/Language.h"
#include "hud/SoundManager.h"
#include "yard/Arrows.h"
#include "yard/TrainManager.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 cScreen{engine::cReferenceWidth, engine::cReferenceHeight};
constexpr Vec2 cStartAreaPosition{0.0f, -700.0f}; ///< on the track's bottom straight, where laps begin
constexpr Vec2 cTrashPosition{420.0f, -850.0f};   ///< bottom right, outside the loop

/// An area of the track a dragged train can be dropped on, with its caption.
SceneObject& DropArea(SceneObject& canvas, const std::string& tag, const std::string& sprite, Vec2 position,
                      Vec2 size, Vec2 area, const std::string& caption, Vec2 captionAt) {
    engine::Image& image = Layout::Picture(canvas, tag, sprite, position, size);
    SceneObject& object = image.Object();
    object.SetTag(tag);
    auto& trigger = object.AddComponent<engine::TriggerArea>();
    trigger.mSize = area;
    trigger.mStatic = true;
    engine::Label& label = Layout::Text(object, "Caption", caption, 36.0f, Color::White(), captionAt, {300.0f, 60.0f});
    label.mBold = true;
    label.mOutline = Color::Hex(0x1d2b53);
    return object;
}

} // namespace

void BuildMainScene(engine::Engine& engine) {
    engine.SetBackgroundColor(Color::Hex(0x7fc47a));

    // Managers that the rest of the scene reaches through their singletons.
    engine.CreateObject("CSVReader").AddComponent<CSVReader>();
    engine.CreateObject("UserData").AddComponent<UserData>();
    if (engine.FindComponent<SoundManager>() == nullptr) {
        // Started straight into the game scene (scripted play): no title scene made one.
        engine.CreateObject("SoundManager").AddComponent<SoundManager>();
    }

    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.Transform().SetSize(cScreen);
    Layout::Picture(canvas, "BG", "sprites/background/bg01", {}, cScreen);
    Layout::Picture(canvas, "Track", "sprites/track", {}, cScreen);
    DropArea(canvas, "StartArea", "sprites/start_area", cStartAreaPosition, {300.0f, 150.0f}, {260.0f, 120.0f},
             Localized("発車", "START"), {0.0f, -4.0f});
    DropArea(canvas, "TrushArea", "sprites/trash", cTrashPosition, {160.0f, 160.0f}, {150.0f, 150.0f},
             Localized("すてる", "SCRAP"), {0.0f, -95.0f});

    SceneObject& zabutonRoot = Layout::Node(canvas, "ZabutonRoot", {}, cScreen);
    SceneObject& arrowsObject = Layout::Node(canvas, "Arrows", {}, cScreen);
    Arrows& arrows = arrowsObject.AddComponent<Arrows>();
    arrows.SetArrowRoot(Layout::Node(arrowsObject, "ArrowRoot", {}, cScreen));
    SceneObject& trainRoot = Layout::Node(canvas, "TrainRoot", {}, cScreen);
    SceneObject& ui = Layout::Node(canvas, "UI", {}, cScreen);

    engine.CreateObject("TrainManager").AddComponent<TrainManager>().SetLayout(arrows, trainRoot, zabutonRoot, ui);
}
