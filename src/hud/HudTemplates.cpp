/*
 * Builder functions give a root object its size, children and components, and RegisterHudTemplates
 * hands them uncalled to the template library under the HudAssets paths. The builders set looks
 * and starting values; the movement of the income text and the orb comes from the component each
 * adds to its root last.
 */
#include "hud/HudTemplates.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/ParticleEmitter.h"
#include "hud/EffectAddProfit.h"
#include "hud/Effect_AddExp.h"
#include "hud/HudAssets.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;

namespace {

void BuildAddProfit(SceneObject& root) {
    root.Transform().SetSize({360.0f, 80.0f});
    // The text stays blank until PlayEffect fills it. EffectAddProfit takes this colour as its
    // start, so the alpha climbs from 0.35 by 0.05 a frame and is full after 13 frames.
    engine::Label& text =
        Layout::Text(root, "Text", "", 54.0f, Color::Hex(0xffe14d, 0.35f), {0.0f, 70.0f}, {360.0f, 80.0f});
    text.mBold = true;
    text.mShrinkToFit = true; // large incomes are long numbers
    text.mOutline = Color::Hex(0x7a3d00);
    // Sits on the root and finds the label among the children; moving the root carries the label
    // along.
    root.AddComponent<EffectAddProfit>();
}

void BuildAddExp(SceneObject& root) {
    root.Transform().SetSize({72.0f, 72.0f});
    engine::Image& glow = Layout::Picture(root, "Glow", HudAssets::cGlowSprite, {}, {120.0f, 120.0f});
    glow.mColor = Color::Hex(0x7df9ff, 0.9f);
    glow.mBlend = engine::BlendMode::Additive;
    Layout::Picture(root, "Orb", HudAssets::cStarSprite, {}, {56.0f, 56.0f}).mColor = Color::Hex(0xb8fbff);
    SceneObject& sparkle = Layout::Node(root, "Sparkle", {}, {10.0f, 10.0f});
    auto& trail = sparkle.AddComponent<engine::ParticleEmitter>();
    trail.mSprite = root.GetEngine().GetResources().LoadSprite(HudAssets::cSparkSprite);
    // 30 sparks a second living 0.4 seconds each keep about 12 in view.
    trail.mRate = 30.0f;
    trail.mLifetime = 0.4f;
    trail.mSpeedMin = 10.0f;
    trail.mSpeedMax = 40.0f;
    trail.mStartSize = 22.0f;
    trail.mEndSize = 4.0f;
    trail.mStartColor = Color::Hex(0xc8fdff);
    trail.mEndColor = Color::Hex(0x3fd0ff, 0.0f);
    trail.mPlayOnActivate = true;
    root.AddComponent<Effect_AddExp>();
}

void BuildBuffSparkle(SceneObject& root) {
    // Starts near the bottom of the screen; the wallet picks the x position.
    root.Transform().SetAnchoredPosition(engine::Vec2{0.0f, cBuffSparkleY});
    root.Transform().SetSize({80.0f, 80.0f});
    auto& sparks = root.AddComponent<engine::ParticleEmitter>();
    sparks.mSprite = root.GetEngine().GetResources().LoadSprite(HudAssets::cSparkSprite);
    // No steady stream: the burst of three is the whole effect.
    sparks.mRate = 0.0f;
    sparks.mBurst = 3;
    sparks.mDirection = 90.0f;
    sparks.mSpread = 12.0f;
    sparks.mSpeedMin = 300.0f;
    sparks.mSpeedMax = 520.0f;
    // At an unchanged speed of 300 to 520 a second, 1.7 seconds carry a spark 510 to 884 units.
    sparks.mLifetime = 1.7f;
    sparks.mStartSize = 34.0f;
    sparks.mEndSize = 10.0f;
    sparks.mStartColor = Color::Hex(0xffe27a);
    sparks.mEndColor = Color::Hex(0xff8a3d, 0.0f);
    sparks.mPlayOnActivate = true;
}

} // namespace

// A template added here also belongs in HudAssets::cTemplates, the list kept for the name test.
void RegisterHudTemplates(engine::TemplateLibrary& templates) {
    templates.Register(HudAssets::cAddProfitTemplate, BuildAddProfit);
    templates.Register(HudAssets::cAddExpTemplate, BuildAddExp);
    templates.Register(HudAssets::cBuffSparkleTemplate, BuildBuffSparkle);
}
