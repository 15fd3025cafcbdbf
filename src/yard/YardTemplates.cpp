/*
 * Builds the yard's objects in code instead of loading them from data. Each builder receives an
 * empty root and gives it a size, pictures, touch and trigger areas, particles or behaviour
 * components, and RegisterYardTemplates binds each builder to the resource path by which the
 * object is requested. The effects share Burst, which sets up a one-shot emitter that the builder
 * then tunes. Pictures and texts that depend on the game's state are left empty here for other
 * code to fill.
 */
#include "yard/YardTemplates.h"

#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/ParticleEmitter.h"
#include "engine/TriggerArea.h"
#include "foundation/GameText.h"
#include "yard/Arrows.h"
#include "yard/Effect_RareTrainText.h"
#include "yard/Train.h"
#include "yard/TrainDummy.h"
#include "yard/YardAssets.h"
#include "yard/Zabuton.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 cTrainSize{200.0f, 140.0f}; ///< every train and box sprite is drawn on this canvas

/// A one-shot burst of particles on a child of `root`.
engine::ParticleEmitter& Burst(SceneObject& root, const std::string& name, const std::string& sprite, int count,
                               Color start, Color end) {
    SceneObject& node = Layout::Node(root, name, {}, {10.0f, 10.0f});
    auto& emitter = node.AddComponent<engine::ParticleEmitter>();
    emitter.mSprite = root.GetEngine().GetResources().LoadSprite(sprite);
    // With a rate of 0 the burst is the only emission, and it goes off on activation. Whatever a
    // builder does not set on the returned emitter, such as the blend mode, keeps the emitter's
    // default.
    emitter.mRate = 0.0f;
    emitter.mBurst = count;
    emitter.mStartColor = start;
    emitter.mEndColor = end;
    emitter.mPlayOnActivate = true;
    return emitter;
}

// Three sizes serve three purposes: the picture is 200 by 140, the touch area 180 by 130, and the
// trigger area only 110 by 70, so a train has to overlap a slot or the start area with its middle,
// not just an edge, to set it off. The image gets no sprite here.
void BuildTrain(SceneObject& root) {
    root.Transform().SetSize(cTrainSize);
    root.AddComponent<engine::Image>();
    auto& hit = root.AddComponent<engine::HitArea>();
    hit.mSize = {180.0f, 130.0f};
    auto& trigger = root.AddComponent<engine::TriggerArea>();
    trigger.SetSize({110.0f, 70.0f});

    // The boost trail hangs off the back of the train; the carrier's scale turns trail widths,
    // given in scene units, into reference units.
    SceneObject& trail = Layout::Node(root, "TrailObj", {-70.0f, 0.0f}, {10.0f, 10.0f});
    trail.Transform().SetLocalScale(engine::cSceneUnit);

    // The sparks stream steadily instead of bursting: 40 a second living 0.45 seconds keep about
    // 18 in view. The node starts inactive, so a new train shows none until it is switched on.
    SceneObject& particle = Layout::Node(root, "Particle", {-60.0f, 0.0f}, {10.0f, 10.0f});
    auto& sparks = particle.AddComponent<engine::ParticleEmitter>();
    sparks.mSprite = root.GetEngine().GetResources().LoadSprite(YardAssets::cSparkSprite);
    sparks.mRate = 40.0f;
    sparks.mLifetime = 0.45f;
    sparks.mSpeedMin = 20.0f;
    sparks.mSpeedMax = 80.0f;
    sparks.mStartSize = 26.0f;
    sparks.mEndSize = 6.0f;
    sparks.mStartColor = Color::Hex(0xffe27a);
    sparks.mEndColor = Color::Hex(0xff7a3d, 0.0f);
    particle.SetActive(false);

    // Added last, once the image, both areas and the two child nodes are in place.
    root.AddComponent<Train>();
}

/// The shadow under a lifted train; the train moves it along.
void BuildTrainShadow(SceneObject& root) {
    root.Transform().SetSize({220.0f, 80.0f});
    root.AddComponent<engine::Image>().SetSprite(
        root.GetEngine().GetResources().LoadSprite(YardAssets::cTrainShadowSprite));
}

// Shares the train's canvas and touch size, so the two can be grabbed alike and their pictures
// line up. It is given no trigger area, unlike a train.
void BuildDummy(SceneObject& root) {
    root.Transform().SetSize(cTrainSize);
    root.AddComponent<engine::Image>();
    auto& hit = root.AddComponent<engine::HitArea>();
    hit.mSize = {180.0f, 130.0f};
    root.AddComponent<TrainDummy>();
}

void BuildZabuton(SceneObject& root) {
    root.SetTag(Zabuton::cTag);
    root.Transform().SetSize({210.0f, 70.0f});
    auto& pad = root.AddComponent<engine::Image>();
    pad.SetSprite(root.GetEngine().GetResources().LoadSprite(YardAssets::cZabutonSprite));
    // The marker sits under the train's wheels; its area covers the whole parking cell.
    auto& cell = root.AddComponent<engine::TriggerArea>();
    cell.SetSize({220.0f, 200.0f});
    // The area is 200 high and raised by 50, so it reaches from 50 below the marker's centre to
    // 150 above it, where the parked train stands.
    cell.SetOffset({0.0f, 50.0f});
    cell.SetStatic(true);
    root.AddComponent<Zabuton>();

    engine::Image& plate =
        Layout::Picture(root, "LevelPlate", YardAssets::cLabelPlateSprite, {0.0f, -42.0f}, {120.0f, 48.0f});
    engine::Label& level = Layout::Text(plate.Object(), "Level", "", 28.0f, Color::White(), {}, {120.0f, 48.0f});
    level.mBold = true;
    // Hidden and with an empty text at first; showing a level takes both writing the label and
    // activating the plate.
    plate.Object().SetActive(false);
}

// The sprite is left open because a run marker has two pictures, one for on and one for off.
void BuildArrow(SceneObject& root) {
    root.Transform().SetSize({48.0f, 40.0f});
    root.AddComponent<engine::Image>();
}

// The root's own label carries the count and starts without text, while the caption's wording is
// fetched once, as the object is built.
void BuildArrowText(SceneObject& root) {
    root.Transform().SetSize({140.0f, 50.0f});
    auto& label = root.AddComponent<engine::Label>();
    label.mFontSize = 34.0f;
    label.mBold = true;
    label.mColor = Color::White();
    label.mOutline = Color::Hex(0x1d2b53);
    // What the count counts, in small letters above it: trains on the track of those allowed.
    engine::Label& caption =
        Layout::Text(root, "Caption", GameText("yard.on_track"), 24.0f, Color::White(), {0.0f, 38.0f}, {150.0f, 30.0f});
    caption.mBold = true;
    caption.mOutline = Color::Hex(0x1d2b53);
}

// The stars start at 150 or more and the puffs at 120 or less, so the stars break out of the
// smoke; they also fade 0.2 seconds before it.
void BuildRunEffect(SceneObject& root) {
    auto& puffs = Burst(root, "Smoke", YardAssets::cPuffSprite, 10, Color::White().WithAlpha(0.9f),
                        Color::White().WithAlpha(0.0f));
    puffs.mBlend = engine::BlendMode::Alpha;
    puffs.mStartSize = 40.0f;
    puffs.mEndSize = 90.0f;
    puffs.mLifetime = 0.9f;
    puffs.mSpeedMin = 40.0f;
    puffs.mSpeedMax = 120.0f;
    auto& stars = Burst(root, "Stars", YardAssets::cStarSprite, 8, Color::Hex(0xfff3a0), Color::Hex(0xffb020, 0.0f));
    stars.mLifetime = 0.7f;
    stars.mSpeedMin = 150.0f;
    stars.mSpeedMax = 260.0f;
    stars.mSpin = 240.0f;
}

void BuildBoxOpenEffect(SceneObject& root) {
    const Color colours[] = {Color::Hex(0xff5a7a), Color::Hex(0x4fc3ff), Color::Hex(0xffd84a), Color::Hex(0x6ee07a)};
    int index = 0;
    // An emitter has one start colour, so each colour gets its own: four bursts of 9 make 36
    // pieces, on nodes Confetti0 to Confetti3. Fading to the same colour at zero alpha keeps the
    // hue to the end.
    for (const Color& colour : colours) {
        auto& confetti = Burst(root, "Confetti" + std::to_string(index++), YardAssets::cConfettiSprite, 9, colour,
                               colour.WithAlpha(0.0f));
        confetti.mBlend = engine::BlendMode::Alpha;
        confetti.mDirection = 90.0f;
        confetti.mSpread = 70.0f;
        confetti.mSpeedMin = 250.0f;
        confetti.mSpeedMax = 480.0f;
        // A piece thrown straight up at 480 turns after 480 / 700, about 0.69 seconds, so within
        // its 1.2 second life it both rises and falls.
        confetti.mGravity = 700.0f;
        confetti.mLifetime = 1.2f;
        confetti.mStartSize = 22.0f;
        confetti.mEndSize = 16.0f;
        confetti.mSpin = 360.0f;
    }
    // A single particle with no speed stays in place and swells from 120 to 320, which reads as a
    // flash.
    auto& glow = Burst(root, "Flash", YardAssets::cGlowSprite, 1, Color::White(), Color::White().WithAlpha(0.0f));
    glow.mSpeedMin = 0.0f;
    glow.mSpeedMax = 0.0f;
    glow.mStartSize = 120.0f;
    glow.mEndSize = 320.0f;
    glow.mLifetime = 0.4f;
}

void BuildRareEffect(SceneObject& root) {
    auto& stars = Burst(root, "Stars", YardAssets::cStarSprite, 16, Color::Hex(0xffe066), Color::Hex(0xffa000, 0.0f));
    stars.mSpeedMin = 120.0f;
    stars.mSpeedMax = 300.0f;
    stars.mLifetime = 1.3f;
    stars.mSpin = 180.0f;
    stars.mStartSize = 40.0f;
    // The caption's text is the player's language, set as it appears. It stands low enough over
    // the train that it leaves the level plate of the slot above readable.
    engine::Label& caption =
        Layout::Text(root, "Caption", "", 64.0f, Color::Hex(0xffe066), {0.0f, -36.0f}, {400.0f, 90.0f});
    caption.mBold = true;
    // The length of the text varies with the language, so a long one is shrunk to the 400 wide
    // box.
    caption.mShrinkToFit = true;
    caption.mOutline = Color::Hex(0x8a3b00);
    caption.Object().AddComponent<Effect_RareTrainText>().SetText(caption);
}

void BuildDustEffect(SceneObject& root) {
    auto& dust =
        Burst(root, "Dust", YardAssets::cDustSprite, 14, Color::Hex(0xc9a27a, 0.95f), Color::Hex(0x8a6a4a, 0.0f));
    dust.mBlend = engine::BlendMode::Alpha;
    dust.mStartSize = 50.0f;
    dust.mEndSize = 120.0f;
    dust.mLifetime = 1.4f;
    dust.mSpeedMin = 50.0f;
    dust.mSpeedMax = 170.0f;
    // The specks start spread over a radius of 40 instead of at one point, so they look like a
    // cloud from the first frame.
    dust.mSpawnRadius = 40.0f;
}

// Six coins burst whatever the amount paid. The coins that fly to the counter are separate:
// TriggerProfit launches them from the same spot right after spawning this effect.
void BuildCoinEffect(SceneObject& root) {
    auto& coins = Burst(root, "Coins", YardAssets::cCoinSprite, 6, Color::White(), Color::White().WithAlpha(0.0f));
    coins.mBlend = engine::BlendMode::Alpha;
    coins.mDirection = 90.0f;
    coins.mSpread = 50.0f;
    coins.mSpeedMin = 220.0f;
    coins.mSpeedMax = 380.0f;
    coins.mGravity = 900.0f;
    coins.mLifetime = 0.8f;
    coins.mStartSize = 44.0f;
    coins.mEndSize = 36.0f;
}

void BuildMergeEffect(SceneObject& root) {
    // One motionless particle grows from 80 to 360 in half a second, drawing a ring that widens;
    // the stars below outlast it by 0.3 seconds.
    auto& ring = Burst(root, "Ring", YardAssets::cRingSprite, 1, Color::Hex(0xfff6b0), Color::Hex(0xffd84a, 0.0f));
    ring.mSpeedMin = 0.0f;
    ring.mSpeedMax = 0.0f;
    ring.mStartSize = 80.0f;
    ring.mEndSize = 360.0f;
    ring.mLifetime = 0.5f;
    auto& stars = Burst(root, "Stars", YardAssets::cStarSprite, 14, Color::Hex(0xfff3a0), Color::Hex(0xff9d2e, 0.0f));
    stars.mSpeedMin = 180.0f;
    stars.mSpeedMax = 340.0f;
    stars.mLifetime = 0.8f;
    stars.mSpin = 300.0f;
    stars.mStartSize = 36.0f;
}

} // namespace

// A path must match the one used to request the object, and the folder appears both as "Prefabs/"
// and "prefabs/", so pass the YardAssets constant, never a retyped string. A new template also
// belongs in YardAssets::cTemplates, the list kept for the test.
void RegisterYardTemplates(engine::TemplateLibrary& templates) {
    templates.Register(YardAssets::cTrainTemplate, BuildTrain);
    templates.Register(YardAssets::cDummyTemplate, BuildDummy);
    templates.Register(YardAssets::cTrainShadowTemplate, BuildTrainShadow);
    templates.Register(YardAssets::cZabutonTemplate, BuildZabuton);
    templates.Register(YardAssets::cArrowTemplate, BuildArrow);
    templates.Register(YardAssets::cArrowTextTemplate, BuildArrowText);
    templates.Register(YardAssets::cRunEffectTemplate, BuildRunEffect);
    templates.Register(YardAssets::cBoxOpenEffectTemplate, BuildBoxOpenEffect);
    templates.Register(YardAssets::cRareEffectTemplate, BuildRareEffect);
    templates.Register(YardAssets::cDustEffectTemplate, BuildDustEffect);
    templates.Register(YardAssets::cCoinBurstTemplate, BuildCoinEffect);
    templates.Register(YardAssets::cMergeEffectTemplate, BuildMergeEffect);
}
