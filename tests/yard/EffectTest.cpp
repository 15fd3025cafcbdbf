#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "support/GameFixture.h"
#include "yard/EffectManager.h"
#include "yard/Effect_Rail.h"
#include "yard/Effect_RareTrainText.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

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
    engine::Color RailTint() { return Engine().FindObject("Rail")->GetComponent<engine::Image>()->mColor; }
};

TEST_F(EffectTest, EffectsPlayedByNameGoAwayThreeSecondsAfterEachStarted) {
    engine::SceneObject* first = Effects().EffectPlay("Effect_Merge");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Transform().Parent(), &Effects().Object().Transform()) << "attached to the effect player";
    engine::Ref<engine::SceneObject> a(first);
    Frames(60);
    engine::Ref<engine::SceneObject> b(Effects().EffectPlay("Effect_Merge", engine::Vec3{120.0f, -300.0f, 0.0f}));
    ASSERT_TRUE(b);
    EXPECT_NE(a.Get(), b.Get()) << "two independent effects";
    EXPECT_FLOAT_EQ(b->Transform().WorldPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(b->Transform().WorldPosition().y, -300.0f);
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
    EXPECT_NE(kept->Transform().Parent(), &Effects().Object().Transform()) << "not attached, not timed";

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
    for (int step = 1; step <= 41; ++step) {
        Frames(1);
        ASSERT_NEAR(Rail().SamplePoint(), 0.024f * static_cast<float>(step), 1e-4f) << step;
    }
    EXPECT_NE(RailTint(), rest) << "coloured while boosted";
    Frames(1); // the 42nd step, 1.008, wraps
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
    EXPECT_NEAR(Rail().SamplePoint(), 0.264f, 1e-4f);
}

TEST_F(EffectTest, TheGradientBlendsBetweenItsKeys) {
    RailGradient gradient;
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
        engine::Ref<engine::Label> alive(caption);
        EXPECT_EQ(caption->mText, std::string(language) == "ja" ? "＼レア！／" : "RARE!!");
        EXPECT_FLOAT_EQ(caption->mColor.a, 1.0f);
        const float alphas[] = {1.0f, 0.3f, 0.3f, 1.0f, 1.0f, 0.3f};
        for (float alpha : alphas) {
            Frames(1);
            EXPECT_FLOAT_EQ(caption->mColor.a, alpha);
            EXPECT_FLOAT_EQ(caption->mOutline.a, alpha) << "the outline blinks with it";
        }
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
    for (int frame = 0; frame < 700 && caption == nullptr; ++frame) { // it opens by itself after 630
        Frames(1);
        caption = Engine().FindComponent<Effect_RareTrainText>();
    }
    ASSERT_NE(caption, nullptr) << "the rare train's box opened without its caption";
    EXPECT_EQ(caption->Object().GetComponent<engine::Label>()->mText, "RARE!!");
}

} // namespace
