#include "tutorial/CutinTemplates.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "tutorial/Map_Cutin.h"
#include "tutorial/TutorialAssets.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 cScreen{engine::cReferenceWidth, engine::cReferenceHeight};
constexpr Vec2 cBanner{1080.0f, 620.0f}; ///< the stage banner across the middle of the screen

engine::Label& Line(SceneObject& parent, const std::string& name, float size, Vec2 at, Vec2 box, Color outline) {
    engine::Label& label = Layout::Text(parent, name, "", size, Color::White(), at, box);
    label.mBold = true;
    label.mShrinkToFit = true;
    label.mOutline = outline;
    return label;
}

/// The stage cut-in: a white flash over the whole screen, and above it a banner with a picture of
/// the new stage and the announcement's two lines. It takes no touches: the game goes on under it.
void BuildCutin(SceneObject& root) {
    root.Transform().SetSize(cScreen);
    Map_Cutin::Layout layout;
    layout.mBG = &Layout::Panel(root, "bg", Color::White().WithAlpha(0.0f), {}, cScreen);
    SceneObject& banner = Layout::Node(root, "Banner", {}, cBanner);
    layout.mBanner = &banner;
    layout.mStage = &Layout::Picture(banner, "Stage", "", {}, cBanner);
    layout.mStage->mPreserveAspect = false;
    layout.mOne = &Line(banner, "one", 64.0f, {-150.0f, 150.0f}, {640.0f, 90.0f}, Color::Hex(0x1d2b53));
    layout.mOne->mAlign = engine::TextAlign::Left;
    layout.mTwo = &Line(banner, "two", 132.0f, {0.0f, -170.0f}, {980.0f, 170.0f}, Color::Hex(0x7a1f00));
    layout.mTwo->mColor = Color::Hex(0xffe066);
    root.AddComponent<Map_Cutin>().SetLayout(layout);
}

} // namespace

void RegisterCutinTemplates(engine::TemplateLibrary& templates) {
    templates.Register(TutorialAssets::cStageCutinTemplate, BuildCutin);
}
