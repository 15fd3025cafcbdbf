#include "boosts/BoostTemplates.h"

#include "boosts/BoostsAssets.h"
#include "boosts/SpeedUp.h"
#include "boosts/SpeedUpManager.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Slider.h"
#include "hud/attach_button.h"
#include "services/VideoButton.h"
#include "tutorial/Cutin.h"
#include "windows/SceneManagers.h"
#include "windows/WindowParts.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;
using WindowParts::Caption;
using WindowParts::cScreen;
using WindowParts::PictureButton;

namespace {

const Color cInk = Color::Hex(0x1d2b53); ///< dark navy of window texts
/// Top right under the HUD, clear of the track and of the bottom row's controls.
constexpr Vec2 cButtonPosition{425.0f, 668.0f};
constexpr Vec2 cButtonSize{150.0f, 150.0f};

/// The double-speed window: a panel over a veil that takes every touch, the title in its header
/// with the close control beside it, the flip-book, the countdown on a plate with the gauge under
/// it, and the video button with the offer written on it.
void BuildSpeedUp(SceneObject& root) {
    WindowParts::Veil(root, 0.55f);
    SpeedUp& window = root.AddComponent<SpeedUp>();
    engine::Image& panel =
        Layout::Picture(root, "Panel", BoostsAssets::cSpeedUpPanelSprite, {0.0f, 0.0f}, {900.0f, 1000.0f});
    SceneObject& p = panel.Object();

    SpeedUp::Layout layout;
    layout.mRbn = &Caption(p, "Title", 70.0f, Color::White(), {0.0f, 428.0f}, {600.0f, 100.0f});
    layout.mRbn->mOutline = Color::Hex(0x3a1200);
    layout.mExit =
        &PictureButton(p, "SpeedUpExit", BoostsAssets::cCloseButtonSprite, {378.0f, 428.0f}, {100.0f, 100.0f});

    layout.mEmote = &Layout::Picture(p, "Emote", "", {0.0f, 200.0f}, {520.0f, 260.0f});
    layout.mExtension = &Caption(p, "Extension", 48.0f, cInk, {0.0f, 30.0f}, {780.0f, 70.0f});

    // The countdown reads minutes:seconds: `second` (which holds the minutes) stands left of the
    // colon and `minute` (which holds the seconds) right of it.
    engine::Image& plate =
        Layout::Picture(p, "Countdown", BoostsAssets::cSpeedUpTimerSprite, {0.0f, -92.0f}, {460.0f, 150.0f});
    plate.mPreserveAspect = false;
    SceneObject& c = plate.Object();
    layout.mSecond = &Caption(c, "second", 104.0f, Color::White(), {-110.0f, 0.0f}, {170.0f, 130.0f});
    engine::Label& colon = Caption(c, "Colon", 104.0f, Color::White(), {0.0f, 8.0f}, {50.0f, 130.0f});
    colon.mText = ":";
    layout.mMinute = &Caption(c, "minute", 104.0f, Color::White(), {110.0f, 0.0f}, {170.0f, 130.0f});
    for (engine::Label* digits : {layout.mSecond, &colon, layout.mMinute}) {
        digits->mOutline = Color::Hex(0x10204a);
    }

    engine::Image& frame =
        Layout::Picture(p, "Gauge", BoostsAssets::cGaugeFrameSprite, {0.0f, -214.0f}, {660.0f, 50.0f});
    frame.mPreserveAspect = false;
    engine::Slider& gauge = frame.Object().AddComponent<engine::Slider>();
    gauge.SetFill(Layout::Picture(frame.Object(), "Fill", BoostsAssets::cSpeedGaugeSprite, {}, {660.0f, 50.0f}));
    layout.mGauge = &gauge;

    // The face is the language's video button, set when the window opens.
    layout.mButton = &PictureButton(p, "SpeedUpVideo", "", {0.0f, -362.0f}, {450.0f, 150.0f});
    VideoButton::Attach(layout.mButton->Object());
    layout.mContinuation =
        &Caption(layout.mButton->Object(), "Caption", 50.0f, Color::White(), {44.0f, 4.0f}, {310.0f, 110.0f});
    layout.mContinuation->mOutline = Color::Hex(0x8a3a00, 0.85f);
    window.SetLayout(layout);
}

/// The speed x2 cut-in: a dark band across the middle of the screen that opens and closes, and
/// the announcement picture sweeping through it. It takes no touches.
void BuildSpeedUpCut(SceneObject& root) {
    root.Transform().SetSize(cScreen);
    engine::Resources& resources = root.GetEngine().GetResources();
    Cutin& cutin = root.AddComponent<Cutin>();
    engine::Image& band =
        Layout::Picture(root, "Band", BoostsAssets::cCutinBandSprite, {0.0f, 0.0f}, {1080.0f, 520.0f});
    band.mPreserveAspect = false;
    band.Object().AddComponent<engine::Animator>().SetClip(resources.LoadAnimation(BoostsAssets::cCutinBandClip));
    engine::Image& picture = Layout::Picture(root, "Picture", "", {0.0f, 0.0f}, {1000.0f, 440.0f});
    picture.Object().AddComponent<engine::Animator>().SetClip(resources.LoadAnimation(BoostsAssets::cCutinClip));
    cutin.SetImage(picture);
}

} // namespace

void RegisterBoostTemplates(engine::TemplateLibrary& templates) {
    templates.Register(BoostsAssets::cSpeedUpTemplate, BuildSpeedUp);
    templates.Register(BoostsAssets::cSpeedUpCutinTemplate, BuildSpeedUpCut);
}

SpeedUpManager& BuildSpeedUpButton(SceneObject& canvas) {
    engine::Engine& engine = canvas.GetEngine();
    engine::Button& open = PictureButton(canvas, "SpeedUpOpen", "", cButtonPosition, cButtonSize);
    open.AddListener([] {
        if (SceneManagers* scenes = SceneManagers::Instance()) {
            scenes->SpeedUp();
        }
    });
    // The countdown sits on a plate across the foot of the button while double speed runs; plate
    // and text are one object, shown and hidden together.
    engine::Image& plate =
        Layout::Picture(open.Object(), "BuffTime", BoostsAssets::cLabelPlateSprite, {0.0f, -70.0f}, {150.0f, 52.0f});
    plate.mPreserveAspect = false;
    engine::Label& time = plate.Object().AddComponent<engine::Label>();
    time.mFontSize = 40.0f;
    time.mColor = Color::White();
    time.mBold = true;
    time.mShrinkToFit = true;
    time.mOutline = Color::Hex(0x10204a, 0.9f);
    SpeedUpManager& manager = engine.CreateObject("SpeedUpManager").AddComponent<SpeedUpManager>();
    manager.SetLayout(*open.Object().GetComponent<engine::Image>(), time);
    return manager;
}
