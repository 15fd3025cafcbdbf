#include "app/Scenes.h"

#include "app/AppAssets.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/ParticleEmitter.h"
#include "foundation/GameText.h"
#include "hud/SoundManager.h"
#include "windows/Title.h"

using engine::Color;
using engine::Layout;

void BuildTitleScene(engine::Engine& engine) {
    engine.CreateObject("SoundManager").AddComponent<SoundManager>();

    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.Transform().SetSize({engine::cReferenceWidth, engine::cReferenceHeight});
    Layout::Picture(canvas, "Background", AppAssets::cTitleBackgroundSprite, {},
                    {engine::cReferenceWidth, engine::cReferenceHeight});

    // Sparkles drifting up behind the logo and the navigator.
    auto& effect =
        Layout::Node(canvas, "Effect", {0.0f, 200.0f}, {10.0f, 10.0f}).AddComponent<engine::ParticleEmitter>();
    effect.mSprite = engine.GetResources().LoadSprite(AppAssets::cStarSprite);
    effect.mRate = 6.0f;
    effect.mLifetime = 2.5f;
    effect.mSpawnRadius = 480.0f;
    effect.mSpeedMin = 30.0f;
    effect.mSpeedMax = 80.0f;
    effect.mStartColor = Color::Hex(0xfff7c0);
    effect.mEndColor = Color::Hex(0xffd060, 0.0f);
    effect.mPlayOnActivate = true;

    engine::Image& logo =
        Layout::Picture(canvas, "TitleLogo", AppAssets::cTitleLogoSprite, {0.0f, 560.0f}, {900.0f, 360.0f});
    engine::Label& name = Layout::Text(logo.Object(), "Name", GameText("title.name"), 120.0f, Color::White(),
                                       {0.0f, 10.0f}, {820.0f, 180.0f});
    name.mBold = true;
    name.mShrinkToFit = true; // the Japanese name is longer
    name.mOutline = Color::Hex(0x1d2b53);

    // Where her shadow falls (her picture draws it); low enough that she fades out just above the start button.
    engine::SceneObject& shadow = Layout::Node(canvas, "NaviShadow", {0.0f, -500.0f}, {360.0f, 40.0f});
    engine::Image& navi = Layout::Picture(canvas, "Navi", AppAssets::cNaviSprite, {0.0f, -140.0f}, {560.0f, 800.0f});
    // The closed eyes lie over the open ones at the same size; hidden until she blinks.
    engine::Image& eye = Layout::Picture(navi.Object(), "NaviEye", AppAssets::cNaviEyeSprite, {}, {560.0f, 800.0f});
    eye.mColor = Color::White().WithAlpha(0.0f);

    engine::Image& face =
        Layout::Picture(canvas, "StartButton", AppAssets::cStartButtonSprite, {0.0f, -640.0f}, {560.0f, 170.0f});
    engine::Label& prompt = Layout::Text(face.Object(), "StartText", GameText("title.start"), 72.0f, Color::White(),
                                         {0.0f, 6.0f}, {520.0f, 140.0f});
    prompt.mBold = true;
    prompt.mOutline = Color::Hex(0x9a3b00);

    // Made last, so the white of the fades lies over everything; it takes no touches.
    engine::Image& fade =
        Layout::Panel(canvas, "Fade", Color::White(), {}, {engine::cReferenceWidth, engine::cReferenceHeight});

    Title& title = canvas.AddComponent<Title>();
    Title::Layout layout;
    layout.mStartText = &prompt;
    layout.mTitleLogo = &logo;
    layout.mButton = &face.Object().Transform();
    layout.mNavi = &navi;
    layout.mNaviEye = &eye;
    layout.mNaviShadow = &shadow.Transform();
    layout.mEffect = &effect;
    layout.mFadeImg = &fade;
    title.SetLayout(layout);
    face.Object().AddComponent<engine::Button>().AddListener([title = engine::Ref<Title>(title)] {
        if (title) {
            title->Push();
        }
    });
}
