/*
 * Builds the drone, its bonus window and the gold glow of a box in code, and registers each
 * builder under its template name. A builder receives an object and fills it with pictures, texts
 * and components. BonusManager later instantiates the drone by its name and finds the BonusUFO on
 * the root. The window's parts are gathered in a Scene_DroneBonus::Layout, which is handed over
 * once it is filled, while its buttons are bound directly to methods of the window.
 */
#include "boosts/BonusTemplates.h"

#include "boosts/BonusManager.h"
#include "boosts/BonusUFO.h"
#include "boosts/BoostsAssets.h"
#include "boosts/Scene_DroneBonus.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/ParticleEmitter.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "hud/attach_button.h"
#include "services/VideoButton.h"
#include "windows/SceneManagers.h"
#include "windows/WindowParts.h"
#include "yard/Effect_BoxBonus.h"
#include "yard/YardAssets.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;
using WindowParts::Caption;
using WindowParts::cScreen;

namespace {

/// The drone: its picture (a two-picture flip-book), a touch area a little larger than the
/// picture so that a moving drone is easy to catch.
void BuildUFO(SceneObject& root) {
    root.Transform().SetSize({240.0f, 170.0f});
    engine::Image& sprite = root.AddComponent<engine::Image>();
    sprite.SetSprite(root.GetEngine().GetResources().LoadSprite(BoostsAssets::cDroneFirstSprite));
    auto& hit = root.AddComponent<engine::HitArea>();
    // 40 units wider and 50 taller than the picture.
    hit.mSize = {280.0f, 220.0f};
    // The component must sit on the root, because BonusManager::CreateUFO looks for it there and
    // otherwise reports the template as missing. It gets the image so that it can swap the two
    // pictures in flight.
    root.AddComponent<BonusUFO>().SetSprite(sprite);
}

/// A gold glow over the box with a slow rise of twinkles.
void BuildGoldBox(SceneObject& root) {
    root.Transform().SetSize({240.0f, 240.0f});
    engine::Image& glow = Layout::Picture(root, "Glow", BoostsAssets::cGoldGlowSprite, {0.0f, 10.0f}, {260.0f, 260.0f});
    glow.mBlend = engine::BlendMode::Additive;
    glow.mColor = Color::White().WithAlpha(0.45f);
    auto& twinkles = Layout::Node(root, "Twinkles", {}, {10.0f, 10.0f}).AddComponent<engine::ParticleEmitter>();
    twinkles.mSprite = root.GetEngine().GetResources().LoadSprite(BoostsAssets::cSparkSprite);
    twinkles.mRate = 6.0f;
    twinkles.mLifetime = 1.1f;
    twinkles.mSpawnRadius = 80.0f;
    twinkles.mSpeedMin = 20.0f;
    twinkles.mSpeedMax = 50.0f;
    twinkles.mSpread = 30.0f;
    twinkles.mStartSize = 30.0f;
    twinkles.mEndSize = 8.0f;
    twinkles.mStartColor = Color::Hex(0xfff0a0);
    // The end colour has alpha 0, so a twinkle fades out while it shrinks from 30 to 8 instead of
    // vanishing at full strength.
    twinkles.mEndColor = Color::Hex(0xffb020, 0.0f);
    twinkles.mPlayOnActivate = true;
    root.AddComponent<Effect_BoxBonus>();
}

/// A button with a picture; `onClick` runs on the window.
engine::Button& WindowButton(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 at,
                             Vec2 size, Scene_DroneBonus& window, void (Scene_DroneBonus::*onClick)()) {
    return WindowParts::Bind(WindowParts::PictureButton(parent, name, sprite, at, size), window, onClick);
}

// Shrinking to fit keeps a longer text inside `box`, so a translation need not match the length of
// another.
engine::Label& ButtonText(SceneObject& button, const std::string& text, Vec2 at, Vec2 box, Color outline) {
    engine::Label& label = Layout::Text(button, "Caption", text, 46.0f, Color::White(), at, box);
    label.mBold = true;
    label.mShrinkToFit = true;
    label.mOutline = outline;
    return label;
}

/// The window: a sky-blue band with the title, the prize under its pulsing light, its caption,
/// the video button, the medal button (shown while the player holds 3 medals) and a close
/// control in the band's corner.
void BuildDroneBonus(SceneObject& root) {
    WindowParts::Veil(root, 0.55f);
    // Added before the buttons, since each of them is bound to this component. It belongs on the
    // root: BonusManager::SettleRewardedPrize checks the objects themselves for it, not their
    // children.
    Scene_DroneBonus& window = root.AddComponent<Scene_DroneBonus>();

    Scene_DroneBonus::Layout layout;
    engine::Image& panel =
        Layout::Picture(root, "Panel", BoostsAssets::cBonusPanelSprite, {0.0f, 20.0f}, {880.0f, 1040.0f});
    // The parts below are children of the panel, so their positions count from it and they move
    // along with it.
    SceneObject& p = panel.Object();
    layout.mBG = &panel;
    layout.mTitleText = &Caption(p, "Title", 64.0f, Color::White(), {0.0f, 432.0f}, {600.0f, 100.0f});
    layout.mTitleText->mOutline = Color::Hex(0x0e3a78);

    engine::Image& light =
        Layout::Picture(p, "Light", BoostsAssets::cBonusLightSprite, {0.0f, 150.0f}, {620.0f, 620.0f});
    light.mBlend = engine::BlendMode::Additive;
    // Starts fully transparent; the window gets the light through the layout and can change its
    // alpha from there.
    light.mColor = Color::White().WithAlpha(0.0f);
    layout.mLight = &light;
    // One template serves both prizes, so the picture and the caption under it are left for the
    // window to fill in through the layout.
    layout.mMain = &Layout::Picture(p, "Main", "", {0.0f, 150.0f}, {260.0f, 260.0f});
    layout.mText = &Caption(p, "Text", 90.0f, Color::Hex(0xffd84a), {0.0f, -55.0f}, {640.0f, 130.0f});
    layout.mText->mOutline = Color::Hex(0x6a3a00);

    // The face is the language's video button, set when the window opens.
    engine::Button& video =
        WindowButton(p, "DroneVideo", "", {0.0f, -215.0f}, {380.0f, 126.0f}, window, &Scene_DroneBonus::KoukokuButton);
    ButtonText(video.Object(), GameText("drone.free"), {40.0f, 4.0f}, {270.0f, 100.0f}, Color::Hex(0x8a3a00, 0.85f));
    // The layout takes the button's image, not the button itself, because the face is what gets
    // replaced.
    layout.mFreeButton = video.Object().GetComponent<engine::Image>();
    VideoButton::Attach(video.Object());

    engine::Button& medal = WindowButton(p, "DroneMedal", BoostsAssets::cBlueButtonSprite, {0.0f, -360.0f},
                                         {380.0f, 126.0f}, window, &Scene_DroneBonus::DiaButton);
    // The icon reaches from -165 to -95 across the button, and the caption's box, 270 wide around
    // 40, from -95 to 175, so the two meet without overlapping.
    Layout::Picture(medal.Object(), "Icon", BoostsAssets::cMedalIconSprite, {-130.0f, 4.0f}, {70.0f, 70.0f});
    ButtonText(medal.Object(), GameText("drone.for_medals"), {40.0f, 4.0f}, {270.0f, 100.0f},
               Color::Hex(0x10204a, 0.85f));
    // The whole object is kept, so hiding it takes the icon and the caption away together with the
    // button.
    layout.mMedalButton = &medal.Object();

    WindowButton(p, "DroneExit", BoostsAssets::cCloseButtonSprite, {375.0f, 455.0f}, {96.0f, 96.0f}, window,
                 &Scene_DroneBonus::Close);
    // Comes last, when every pointer set above is in place.
    window.SetLayout(layout);
}

} // namespace

void RegisterBonusTemplates(engine::TemplateLibrary& templates) {
    templates.Register(BoostsAssets::cUFOTemplate, BuildUFO);
    templates.Register(BoostsAssets::cDroneBonusTemplate, BuildDroneBonus);
    templates.Register(YardAssets::cGoldBoxTemplate, BuildGoldBox);
}
