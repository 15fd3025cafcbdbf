#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/sdl/SdlSurfaceRenderer.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "yard/EffectManager.h"
#include "yard/Effect_Rail.h"
#include "yard/Effect_RareTrainText.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

class EffectTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    EffectManager& Effects() { return *EffectManager::Instance(); }
    Effect_Rail& Rail() { return *Engine().FindObject("Rail")->GetComponent<Effect_Rail>(); }
    // Returns a copy, so a tint taken before the boost can be compared with later ones.
    engine::Color RailTint() { return Engine().FindObject("Rail")->GetComponent<engine::Image>()->mColor; }
};

TEST_F(EffectTest, EffectsPlayedByNameGoAwayThreeSecondsAfterEachStarted) {
    engine::SceneObject* first = Effects().EffectPlay("Effect_Merge");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Transform().Parent(), &Effects().Object().Transform()) << "attached to the effect player";
    // The reference becomes empty when its object is destroyed, while the plain pointer would be
    // left dangling. After this only the reference is asked whether the effect still exists.
    engine::Ref<engine::SceneObject> a(first);
    Frames(60);
    engine::Ref<engine::SceneObject> b(Effects().EffectPlay("Effect_Merge", engine::Vec3{120.0f, -300.0f, 0.0f}));
    ASSERT_TRUE(b);
    EXPECT_NE(a.Get(), b.Get()) << "two independent effects";
    EXPECT_FLOAT_EQ(b->Transform().WorldPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(b->Transform().WorldPosition().y, -300.0f);
    // Puts the first effect at frame 182, past its 180, and the second at 122. The 60 frames after
    // that bring the second to 182 as well.
    Frames(122); // 3 seconds and a little after the first started
    EXPECT_FALSE(a) << "the first is gone";
    EXPECT_TRUE(b) << "the second has a second to go";
    Frames(60);
    EXPECT_FALSE(b);
    EXPECT_EQ(Effects().EffectPlay("NoSuchEffect"), nullptr);
}

TEST_F(EffectTest, AKeyedEffectStaysUntilItsKeyIsDeleted) {
    engine::Ref<engine::SceneObject> kept(Effects().EffectPlay("Effect_RunTrain", "smoke"));
    ASSERT_TRUE(kept);
    EXPECT_NE(Effects().Emitter("smoke"), nullptr);
    EXPECT_EQ(kept->Transform().Parent(), &Effects().Object().Transform()) << "in the effect layer, under the windows";

    // One effect per key: a second play under the same key creates nothing and keeps the first.
    const std::size_t objects = Engine().Objects().size();
    EXPECT_EQ(Effects().EffectPlay("Effect_Merge", engine::Vec3{}, "smoke"), nullptr);
    EXPECT_EQ(Engine().Objects().size(), objects);
    EXPECT_TRUE(Logged("[error] effect key smoke is in use; Effect_Merge not played"));

    Frames(240);
    EXPECT_TRUE(kept) << "still there after four seconds";
    Effects().EffectDelete("nothing-here"); // nothing to remove
    EXPECT_TRUE(kept);
    Effects().EffectDelete("smoke");
    EXPECT_FALSE(kept);
    EXPECT_FALSE(Effects().IsPlaying("smoke"));
    EXPECT_NE(Effects().EffectPlay("Effect_Merge", "smoke"), nullptr) << "the key is free again";
}

TEST_F(EffectTest, TheRailRunsThroughItsColoursOnceEvery42FramesUnderBoost) {
    const engine::Color rest = RailTint();
    Frames(5);
    EXPECT_FLOAT_EQ(Rail().SamplePoint(), 0.0f);
    EXPECT_EQ(RailTint(), rest);

    Yard().ChangeBoost();
    ASSERT_TRUE(Yard().IsBoost());
    // Every boosted frame adds 0.024. The 41st step stands at 0.984, the last one below 1.
    for (int step = 1; step <= 41; ++step) {
        Frames(1);
        ASSERT_NEAR(Rail().SamplePoint(), 0.024f * static_cast<float>(step), 1e-4f) << step;
    }
    EXPECT_NE(RailTint(), rest) << "coloured while boosted";
    Frames(1); // the 42nd step, 1.008, wraps
    // The wrap goes back to exactly 0 and drops the 0.008 left over. The check ten steps later
    // depends on this: it expects 0.24, not 0.248.
    EXPECT_FLOAT_EQ(Rail().SamplePoint(), 0.0f);
    Frames(10);
    EXPECT_NEAR(Rail().Key(), 0.24f, 1e-4f);

    // The boost ends: the first colour at once, the position kept for the next boost.
    Yard().ChangeBoost();
    Frames(1);
    EXPECT_EQ(RailTint(), rest);
    EXPECT_NEAR(Rail().Key(), 0.24f, 1e-4f);
    Yard().ChangeBoost();
    Frames(1);
    // One step on from the kept 0.24. A cycle that began again would stand at 0.024.
    EXPECT_NEAR(Rail().SamplePoint(), 0.264f, 1e-4f);
}

TEST_F(EffectTest, TheGradientBlendsBetweenItsKeys) {
    RailGradient gradient;
    // The keys leave both ends of the range open, so 0 and 1 must take the colour of the nearest
    // key. At 0.5 the point is halfway between the keys, which halves the second colour: 1 becomes
    // 0.5 and 0.5 becomes 0.25.
    gradient.mKeys = {{0.25f, engine::Color{0, 0, 0, 1}}, {0.75f, engine::Color{1, 0.5f, 0, 1}}};
    EXPECT_EQ(gradient.Evaluate(0.0f), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(gradient.Evaluate(0.5f), (engine::Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(gradient.Evaluate(1.0f), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(RailGradient{}.Evaluate(0.3f), engine::Color::White()) << "no keys leaves the picture as drawn";
}

TEST_F(EffectTest, TheRareCaptionBlinksInThePlayersLanguageAndGoesAfterTwoSeconds) {
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        Boot("SampleScene", 7, language);
        Frames(1);
        engine::SceneObject* effect = Engine().Instantiate("prefabs/Effect_RareTrain");
        ASSERT_NE(effect, nullptr);
        engine::Label* caption = effect->Transform().Find("Caption")->Object().GetComponent<engine::Label>();
        // Tells at the end whether the label was destroyed, when the plain pointer may no longer
        // be used.
        engine::Ref<engine::Label> alive(caption);
        EXPECT_EQ(caption->mText, std::string(language) == "ja" ? "＼レア！／" : "RARE!!");
        EXPECT_FLOAT_EQ(caption->mColor.a, 1.0f);
        // One value per frame. After the first frame the alpha changes every second frame, so a
        // full blink takes four.
        const float alphas[] = {1.0f, 0.3f, 0.3f, 1.0f, 1.0f, 0.3f};
        for (float alpha : alphas) {
            Frames(1);
            EXPECT_FLOAT_EQ(caption->mColor.a, alpha);
            EXPECT_FLOAT_EQ(caption->mOutline.a, alpha) << "the outline blinks with it";
        }
        // With the six frames above this makes 120, the two seconds of the caption's life.
        Frames(114); // 2 seconds after it appeared
        EXPECT_FALSE(alive);
    }
}

TEST_F(EffectTest, TheJapaneseRareCaptionHasAGlyphForEveryCharacter) {
    Boot("SampleScene", 7, "ja");
    Frames(1);
    ASSERT_NE(Yard().CreateTrain(1, true, eTrainState::BOX), nullptr);
    std::vector<engine::DrawText> captions;
    for (int frame = 0; frame < 700 && captions.empty(); ++frame) { // the box opens by itself after 630
        Frames(1);
        for (const engine::DrawText& text : DrawnTexts()) {
            if (text.text == "＼レア！／") {
                captions.push_back(text);
            }
        }
    }
    ASSERT_FALSE(captions.empty()) << "the caption was never drawn";
    EXPECT_EQ(BoxedCharacters(captions.front()), std::vector<std::string>{});
}

TEST_F(EffectTest, ARareTrainAnnouncesItselfWithTheCaptionAsItsBoxOpens) {
    engine::SceneObject* rare = Yard().CreateTrain(1, true, eTrainState::BOX);
    ASSERT_NE(rare, nullptr);
    Effect_RareTrainText* caption = nullptr;
    // Looks after every single frame and stops at the first sight of the caption, because it lives
    // for two seconds only. The limit leaves 70 frames to spare after the box opens by itself.
    for (int frame = 0; frame < 700 && caption == nullptr; ++frame) { // it opens by itself after 630
        Frames(1);
        caption = Engine().FindComponent<Effect_RareTrainText>();
    }
    ASSERT_NE(caption, nullptr) << "the rare train's box opened without its caption";
    EXPECT_EQ(caption->Object().GetComponent<engine::Label>()->mText, "RARE!!");
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Yard effects and windows on the screen together, as the headless renderer draws them.
class EffectLayerTest : public EffectTest {
protected:
    /// The screen as drawn now; the objects in `hidden` are left out of this one drawing.
    SurfacePtr Capture(const std::vector<engine::SceneObject*>& hidden = {}) {
        for (engine::SceneObject* object : hidden) {
            object->SetActive(false);
        }
        const engine::RenderList frame = Engine().BuildRenderList();
        for (engine::SceneObject* object : hidden) {
            object->SetActive(true);
        }
        auto& renderer = dynamic_cast<engine::SdlSurfaceRenderer&>(mPlatform->GetRenderer());
        // Drawn twice: a picture first drawn at a size is rasterised to the nearest step and
        // only from its second draw at that size exactly, so the second drawing depends on this
        // frame alone and two captures compare pixel for pixel.
        renderer.Render(frame);
        const SDL_Surface* drawn = renderer.Render(frame);
        return SurfacePtr(drawn != nullptr ? SDL_DuplicateSurface(const_cast<SDL_Surface*>(drawn)) : nullptr,
                          &SDL_FreeSurface);
    }
    /// Pixels that differ between two captures inside a screen rectangle (reference units, which
    /// are the capture's pixels: 1080 x 1920, y up from the centre).
    static int Differing(const SDL_Surface& a, const SDL_Surface& b, const engine::Rect& area) {
        const int left = std::max(0, static_cast<int>(std::ceil(area.Left() + 540.0f)));
        const int right = std::min(a.w, static_cast<int>(std::floor(area.Right() + 540.0f)));
        const int top = std::max(0, static_cast<int>(std::ceil(960.0f - area.Top())));
        const int bottom = std::min(a.h, static_cast<int>(std::floor(960.0f - area.Bottom())));
        int differing = 0;
        for (int y = top; y < bottom; ++y) {
            const auto* rowA = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
            const auto* rowB = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
            for (int x = left; x < right; ++x) {
                differing += rowA[x] != rowB[x] ? 1 : 0;
            }
        }
        return differing;
    }
    /// The live objects of that name.
    std::vector<engine::SceneObject*> Named(const std::string& name) {
        std::vector<engine::SceneObject*> found;
        for (engine::SceneObject* object : Engine().Objects()) {
            if (object->Name() == name && !object->IsDestroyed()) {
                found.push_back(object);
            }
        }
        return found;
    }
    /// The panel of an open window, inset past its rounded, smoothed edge.
    engine::Rect PanelArea(engine::SceneObject& window) {
        engine::RectTransform* panel = window.Transform().Find("Panel");
        EXPECT_NE(panel, nullptr) << window.Name();
        engine::Rect area = panel != nullptr ? panel->WorldRect() : engine::Rect{};
        area.size = area.size - engine::Vec2{80.0f, 80.0f};
        return area;
    }
    /// Plays frames until an object of that name is in the scene (at most `limit` frames).
    bool FramesUntil(const std::string& name, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (!Named(name).empty()) {
                return true;
            }
            Frames(1);
        }
        return !Named(name).empty();
    }
};

/// One yard effect and one window opened just before it plays, in a new game.
class EffectUnderWindowTest;
struct EffectUnderWindow {
    const char* mName;
    void (EffectUnderWindowTest::*mYard)();   ///< brings the effect about, a little after frame 600
    void (EffectUnderWindowTest::*mWindow)(); ///< opens the window just before it plays
    const char* mWindowName;
    const char* mEffect; ///< the effect's object
};

void PrintTo(const EffectUnderWindow& c, std::ostream* out) { *out << c.mName; }

class EffectUnderWindowTest : public EffectLayerTest, public ::testing::WithParamInterface<EffectUnderWindow> {
public:
    void NewGameBox() {} // the new game's box opens by itself after 630 frames
    void RareBox() { Yard().CreateTrain(1, true, eTrainState::BOX); }
    void TwoTrains() {
        Yard().CreateTrain(1, 1, eTrainState::STOP);
        Yard().CreateTrain(1, 2, eTrainState::STOP);
    }
    void RunningTrain() {
        Yard().CreateTrain(1, 1, eTrainState::STOP);
        Play("drag-slot 1 start");
    }
    void OpenBook() { Play("press GuideOpen"); }
    void OpenShop() { Play("press ShopOpen"); }
    void MergeForAReveal() { Play("drag-slot 1 2"); }
};

// A yard effect plays in the yard's layer, whatever opened over it: a window's panel shows the
// same pixels with the effect as without it, while the same effect, with that window out of the
// way, does show where the panel is.
TEST_P(EffectUnderWindowTest, TheWindowsPixelsAreItsOwn) {
    const EffectUnderWindow& c = GetParam();
    (this->*c.mYard)();
    Frames(600 - Engine().FrameCount());
    (this->*c.mWindow)();
    Frames(15); // the window has grown to its size
    const std::vector<engine::SceneObject*> windows = Named(c.mWindowName);
    ASSERT_EQ(windows.size(), 1u);
    ASSERT_TRUE(FramesUntil(c.mEffect, 120));
    int after = 0;
    for (int step : {1, 12}) {
        Frames(step);
        after += step;
        SCOPED_TRACE("frames after the effect began: " + std::to_string(after));
        const std::vector<engine::SceneObject*> effect = Named(c.mEffect);
        ASSERT_FALSE(effect.empty()) << "still playing";
        const engine::Rect panel = PanelArea(*windows[0]);
        const SurfacePtr shown = Capture();
        const SurfacePtr without = Capture(effect);
        ASSERT_TRUE(shown && without);
        EXPECT_EQ(Differing(*shown, *without, panel), 0) << "the window's pixels are its own";
        if (after == 1) {
            std::vector<engine::SceneObject*> windowAndEffect = effect;
            windowAndEffect.push_back(windows[0]);
            const SurfacePtr bare = Capture(windows);
            const SurfacePtr bareWithout = Capture(windowAndEffect);
            EXPECT_GT(Differing(*bare, *bareWithout, panel), 0) << "the effect does show there, the window away";
        }
    }
}

const EffectUnderWindow cEffectsUnderWindows[] = {
    {"BoxOpeningByItselfUnderTheBook", &EffectUnderWindowTest::NewGameBox, &EffectUnderWindowTest::OpenBook,
     "guide(Clone)", "Effect_BoxOpen(Clone)"},
    {"RareCaptionUnderTheShop", &EffectUnderWindowTest::RareBox, &EffectUnderWindowTest::OpenShop, "shop(Clone)",
     "Effect_RareTrain(Clone)"},
    {"BoxOpeningByItselfUnderAMergesReveal", &EffectUnderWindowTest::TwoTrains, &EffectUnderWindowTest::MergeForAReveal,
     "Scene_NewTrain(Clone)", "Effect_BoxOpen(Clone)"},
    {"LapCoinsUnderTheBook", &EffectUnderWindowTest::RunningTrain, &EffectUnderWindowTest::OpenBook, "guide(Clone)",
     "Effect_AddCoin(Clone)"},
};
INSTANTIATE_TEST_SUITE_P(Yard, EffectUnderWindowTest, ::testing::ValuesIn(cEffectsUnderWindows),
                         [](const ::testing::TestParamInfo<EffectUnderWindow>& info) { return info.param.mName; });

/// Where the quads `part` draws are now: the frame's items that go when it is left out.
std::vector<engine::Vec2> DrawnBy(engine::Engine& engine, engine::SceneObject& part) {
    const engine::RenderList with = engine.BuildRenderList();
    part.SetActive(false);
    const engine::RenderList without = engine.BuildRenderList();
    part.SetActive(true);
    std::size_t first = 0;
    while (first < without.items.size() && with.items[first].quad.center == without.items[first].quad.center) {
        ++first;
    }
    std::vector<engine::Vec2> centres;
    for (std::size_t i = first; i < first + (with.items.size() - without.items.size()); ++i) {
        centres.push_back(with.items[i].quad.center);
    }
    return centres;
}

// A window's own effect belongs to the window: the reveal's sparkles are drawn with its card,
// go where the card goes, and are covered by a window opened over the reveal.
TEST_F(EffectLayerTest, TheRevealsSparklesGoWithItsCardAndUnderAWindowOverIt) {
    Yard().CreateTrain(1, 1, eTrainState::STOP);
    Yard().CreateTrain(1, 2, eTrainState::STOP);
    Play("drag-slot 1 2\nframes 100"); // the new level's reveal, past the moment its rays come on
    const std::vector<engine::SceneObject*> reveals = Named("Scene_NewTrain(Clone)");
    ASSERT_EQ(reveals.size(), 1u);
    engine::RectTransform* card = reveals[0]->Transform().Find("Panel");
    engine::RectTransform* sparkle = reveals[0]->Transform().Find("Panel/Effect/Sparkle");
    ASSERT_TRUE(card != nullptr && sparkle != nullptr);
    ASSERT_GT(sparkle->Object().GetComponent<engine::ParticleEmitter>()->LiveParticles(), 2);

    const std::vector<engine::Vec2> before = DrawnBy(Engine(), sparkle->Object());
    ASSERT_EQ(before.size(),
              static_cast<std::size_t>(sparkle->Object().GetComponent<engine::ParticleEmitter>()->LiveParticles()));
    const engine::Vec3 home = card->AnchoredPosition();
    card->SetAnchoredPosition(home + engine::Vec3{0.0f, -250.0f, 0.0f});
    const std::vector<engine::Vec2> moved = DrawnBy(Engine(), sparkle->Object());
    ASSERT_EQ(moved.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(moved[i].x, before[i].x, 1e-2f) << i;
        EXPECT_NEAR(moved[i].y, before[i].y - 250.0f, 1e-2f) << i;
    }
    card->SetAnchoredPosition(home);

    // The offline income window opens over whatever is up: the sparkles stay under its panel.
    SceneManagers::Instance()->OfflineProfit(1000);
    Frames(15);
    const std::vector<engine::SceneObject*> offline = Named("Scene_OfflineProfit(Clone)");
    ASSERT_EQ(offline.size(), 1u);
    const engine::Rect panel = PanelArea(*offline[0]);
    const SurfacePtr shown = Capture();
    const SurfacePtr without = Capture({&sparkle->Object()});
    EXPECT_EQ(Differing(*shown, *without, panel), 0);
    const SurfacePtr bare = Capture(offline);
    const SurfacePtr bareWithout = Capture({offline[0], &sparkle->Object()});
    EXPECT_GT(Differing(*bare, *bareWithout, panel), 0) << "the sparkles are there, under the window";
}

} // namespace
