/*
 * Steps the title scene one frame at a time and checks it against exact frame counts, alphas and
 * scales. The title test class boots that scene, presses the start button through scripted input,
 * then reads the state, the fade picture, the button and the log, following the title until the
 * game scene has replaced it. Anything fetched from the title scene holds only while that scene is
 * loaded, so the checks look it up again each time. The last test needs no game: it runs the
 * general fade on one picture in a bare engine.
 */
#include "windows/Title.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "hud/SoundManager.h"
#include "support/GameFixture.h"
#include "windows/FadeController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using eTitleState = Title::eTitleState;

class TitleTest : public GameFixture {
protected:
    // Boots the title scene in place of the base class's own SetUp. The fade alpha is still at its
    // starting 1.5 when a test body begins, and the frame counts below rely on that.
    void SetUp() override { Boot("Title"); }

    // Looked up anew on each call, because the scene that holds it is replaced in the middle of
    // several tests and a kept pointer would outlive it.
    Title* TitleScript() { return Engine().FindComponent<Title>(); }
    // Searches the list of all objects by name, which includes switched-off ones: the first test
    // reads the fade picture after its object has been made inactive. With duplicate names the
    // first one in the list is returned.
    engine::Image& Picture(const std::string& name) {
        engine::SceneObject* object = nullptr;
        for (engine::SceneObject* candidate : Engine().Objects()) {
            if (candidate->Name() == name) {
                object = candidate;
                break;
            }
        }
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<engine::Image>();
    }
    engine::SceneObject& Button() { return *Engine().FindObject("StartButton"); }
    // Only log entries equal to this whole text count. The tests read the number as how many times
    // the game scene was loaded, so a double load would show as 2.
    int NewPlayerLines() const {
        return static_cast<int>(std::count(LogLines().begin(), LogLines().end(), "[info] 新規ユーザー"));
    }
    /// Runs frames until the game scene is there; how many it took (at most `limit`).
    int FramesUntilTheGame(int limit = 200) {
        int frames = 0;
        while (Engine().SceneName() != "SampleScene" && frames < limit) {
            Frames(1);
            ++frames;
        }
        // A result equal to the limit can mean that the scene never came, so a caller has to check
        // the scene name as well. If the game is already there, the result is 0 and no frame runs.
        return frames;
    }
};

TEST_F(TitleTest, FadesInThenPressFadesToWhiteIntoTheGame) {
    Frames(1);
    ASSERT_NE(TitleScript(), nullptr);
    EXPECT_EQ(TitleScript()->State(), eTitleState::OPEN_FADE);
    EXPECT_NEAR(Picture("Fade").mColor.a, 1.5f - 0.09f, 1e-5f) << "starts beyond opaque white";
    // Each frame takes 0.09 off 1.5. After 16 frames 0.06 is left, so the fade is still on; the
    // 17th gives -0.03, falls below zero and ends it.
    Frames(15);
    EXPECT_EQ(TitleScript()->State(), eTitleState::OPEN_FADE) << "16 frames are not enough";
    Frames(1);
    EXPECT_EQ(TitleScript()->State(), eTitleState::PLAY) << "the fade-in takes 17 frames";
    // The alpha at rest is a fixed value, not the -0.03 that the seventeenth step would leave.
    EXPECT_FLOAT_EQ(TitleScript()->FadeAlpha(), -0.6f);
    EXPECT_FALSE(Picture("Fade").Object().IsActiveSelf()) << "the white is put away";

    Play("press StartButton");
    EXPECT_EQ(TitleScript()->State(), eTitleState::BUTTON_DOWN);
    EXPECT_EQ(PlayedSounds().back(), "train_se01");
    EXPECT_EQ(Picture("Navi").GetSprite()->mPath, "sprites/NavChar/navi_a2") << "she smiles";
    // This picture is the closed eyes laid over the face, so alpha 0 means that they are not
    // shown.
    EXPECT_EQ(Picture("NaviEye").mColor.a, 0.0f);
    EXPECT_TRUE(Picture("Fade").Object().IsActiveSelf());
    EXPECT_LT(Button().Transform().LocalScale().x, 1.0f) << "the button is pressed in";

    // The press animation: in to 0.8 or less, back to 0.95 or more, then the fade.
    float smallest = 1.0f;
    std::vector<eTitleState> phases;
    bool particlesHiddenBeforeTheEnd = false;
    bool whiteBeforeTheEnd = false;
    int frames = 0;
    SoundManager* sound = SoundManager::Instance();
    // The scene name is tested before the title is touched, since the title is gone once the scene
    // has changed. Each pass looks first and steps afterwards, so the state left by the press
    // itself is the first one recorded.
    while (Engine().SceneName() == "Title" && frames < 200) {
        const Title& title = *TitleScript();
        // A phase is stored only when it differs from the last one stored. The list therefore
        // shows the order of the phases without their lengths, and a return to an earlier phase
        // would appear as an extra entry.
        if (phases.empty() || phases.back() != title.State()) {
            phases.push_back(title.State());
        }
        smallest = std::min(smallest, Button().Transform().LocalScale().x);
        if (title.State() == eTitleState::CLOSE_FADE) {
            // The button keeps the size at which its growth stopped for the whole closing fade.
            EXPECT_NEAR(Button().Transform().LocalScale().x, 0.95f, 0.04f);
            const bool hidden = !Engine().FindObject("Effect");
            // Compared in both directions on every frame of the closing fade: the particles must
            // not vanish early, nor stay once the alpha has reached the threshold.
            EXPECT_EQ(hidden, title.FadeAlpha() >= Title::cHideEffectAt) << title.FadeAlpha();
            // Remembers that the hidden state was really seen. The comparison above would also
            // hold if the alpha never reached the threshold.
            particlesHiddenBeforeTheEnd = particlesHiddenBeforeTheEnd || hidden;
            whiteBeforeTheEnd = whiteBeforeTheEnd || Picture("Fade").mColor.a >= 1.0f;
        }
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(phases,
              (std::vector<eTitleState>{eTitleState::BUTTON_DOWN, eTitleState::BUTTON_UP, eTitleState::CLOSE_FADE}));
    EXPECT_LE(smallest, 0.8f);
    // The shrinking may pass 0.8 by part of a step, but not by as much as 0.05.
    EXPECT_GT(smallest, 0.75f);
    EXPECT_TRUE(particlesHiddenBeforeTheEnd);
    EXPECT_TRUE(whiteBeforeTheEnd) << "the screen is fully white before the change";
    EXPECT_EQ(frames, 39) << "press animation 10 frames and fade 29 frames after the press";
    EXPECT_EQ(SoundManager::Instance(), sound) << "the sound manager lives on";
    EXPECT_EQ(NewPlayerLines(), 1);

    // The game starts under the title's white and clears out of it.
    Frames(1);
    const FadeController* fade = FadeController::Instance();
    ASSERT_NE(fade, nullptr);
    // From here the picture found under this name belongs to the game scene, driven by its own
    // fade.
    EXPECT_GE(Picture("Fade").mColor.a, 1.0f);
    Frames(17);
    EXPECT_LE(Picture("Fade").mColor.a, 0.0f);
    Frames(30);
    EXPECT_EQ(Engine().FindObject("Fade"), nullptr) << "gone once clear";
}

TEST_F(TitleTest, APressDuringTheFadeInContinuesFromTheAlphaReachedAndTwoPressesLoadTheGameOnce) {
    Frames(4); // fade at 1.5 - 4 * 0.09
    Play("press StartButton");
    const float reached = TitleScript()->FadeAlpha();
    // Five steps and not four: the scripted press runs a frame of its own, and the fade still
    // moves in that frame. That gives 1.5 - 0.45 = 1.05.
    EXPECT_NEAR(reached, 1.5f - 5 * 0.09f, 1e-4f) << "the fade stopped with the press";
    Frames(5);
    EXPECT_EQ(TitleScript()->FadeAlpha(), reached) << "and waits for the press animation";
    ASSERT_EQ(TitleScript()->State(), eTitleState::BUTTON_UP);
    // A second press restarts the press animation from the button's current size: pressed in again
    // from where it was, not from full size.
    Play("frames 2");
    // Taken while the button is growing back, so the next press has a size below this one to
    // reach.
    const float before = Button().Transform().LocalScale().x;
    Play("press StartButton");
    EXPECT_EQ(TitleScript()->State(), eTitleState::BUTTON_DOWN);
    EXPECT_LT(Button().Transform().LocalScale().x, before);
    EXPECT_EQ(TitleScript()->FadeAlpha(), reached);
    const int frames = FramesUntilTheGame();
    EXPECT_EQ(Engine().SceneName(), "SampleScene");
    // A press after the complete fade-in needs 39 frames, with the alpha starting from -0.6. Here
    // it starts from 1.05, which is 1.65 less to climb, so the change has to come sooner.
    EXPECT_LT(frames, 39) << "the fade went on from where it was";
    // Gives a second, delayed load time to happen and leave its line in the log.
    Frames(60);
    EXPECT_EQ(NewPlayerLines(), 1) << "the game scene is loaded once";
}

TEST_F(TitleTest, TheNavigatorBlinksForSixFramesOnlyFromMultiplesOfSixty) {
    Frames(17);
    ASSERT_EQ(TitleScript()->State(), eTitleState::PLAY);
    int chances = 0;
    int blinks = 0;
    int closedFor = 0;
    // Any 18000 frames in a row hold exactly 300 multiples of 60, so the frame number at which the
    // loop starts does not matter.
    for (int i = 0; i < 60 * 300; ++i) {
        const bool wasOpen = TitleScript()->EyesOpen();
        Frames(1);
        const int frame = Engine().FrameCount();
        const bool open = TitleScript()->EyesOpen();
        EXPECT_EQ(Picture("NaviEye").mColor.a, open ? 0.0f : 1.0f) << frame;
        // Counts a chance only if the eyes were open before the frame. A blink of six frames is
        // over long before the next multiple of 60, so no chance is lost and the total must be
        // 300.
        if (wasOpen && frame % 60 == 0) {
            ++chances;
        }
        if (wasOpen && !open) {
            ASSERT_EQ(frame % 60, 0) << "a blink starts on a multiple of 60";
            ++blinks;
            // The frame on which the eyes close is already the first closed one. A blink from
            // frame 60 covers 60 to 65 and the eyes are open again on 66, where the count reads 6.
            closedFor = 1;
        } else if (!open) {
            ++closedFor;
        } else if (!wasOpen) {
            // Reached only on the frame on which the eyes open again, so each finished blink is
            // measured once.
            EXPECT_EQ(closedFor, 6) << frame;
        }
    }
    EXPECT_EQ(chances, 300);
    // 36 in 100: with 300 chances, well inside 25 % to 47 %.
    EXPECT_GT(blinks, 75);
    EXPECT_LT(blinks, 141);
}

TEST_F(TitleTest, PromptAndLogoPulseWithinTheirLimits) {
    float lowAlpha = 10.0f;
    float highAlpha = -10.0f;
    float lowScale = 10.0f;
    float highScale = 0.0f;
    // A negative value stands for no earlier frame. The alpha itself stays near 0.6 or above, so
    // the two cannot be confused.
    float previous = -1.0f;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        const float alpha = Engine().FindObject("StartText")->GetComponent<engine::Label>()->mColor.a;
        if (previous >= 0.0f) {
            // The step has the same size on every frame, also where the direction turns, so the
            // pulse neither pauses nor is cut off at its limits.
            EXPECT_NEAR(std::abs(alpha - previous), 0.02f, 1e-4f);
        }
        previous = alpha;
        lowAlpha = std::min(lowAlpha, alpha);
        highAlpha = std::max(highAlpha, alpha);
        const float scale = Picture("TitleLogo").Object().Transform().LocalScale().x;
        lowScale = std::min(lowScale, scale);
        highScale = std::max(highScale, scale);
    }
    // One way from 0.6 to 1.3 is 35 steps of 0.02, so 300 frames hold about four full pulses. The
    // tolerance leaves room for passing a limit by one step.
    EXPECT_NEAR(highAlpha, 1.3f, 0.03f);
    EXPECT_NEAR(lowAlpha, 0.6f, 0.03f);
    EXPECT_NEAR(highScale, 1.2f, 0.05f);
    EXPECT_NEAR(lowScale, 1.0f, 0.05f);
}

TEST_F(TitleTest, TheStateLineNamesThePhase) {
    Frames(3);
    auto state = nlohmann::json::parse(StateLine());
    EXPECT_EQ(state["title"]["phase"], "OPEN_FADE");
    // 1.5 - 3 * 0.09. The comparison is exact, so the line has to carry a rounded number: a float
    // 1.23 widened to double is not equal to 1.23.
    EXPECT_EQ(state["title"]["fade"], 1.23);
    // Together with the three frames above this makes 17, the length of the fade-in, so the press
    // comes at rest.
    Frames(14);
    Play("press StartButton");
    state = nlohmann::json::parse(StateLine());
    EXPECT_EQ(state["title"]["phase"], "BUTTON_DOWN");
    Frames(39);
    state = nlohmann::json::parse(StateLine());
    EXPECT_EQ(state["scene"], "SampleScene");
    EXPECT_FALSE(state.contains("title")) << "the game scene has no title section";
}

// The general fade, driven as a layout would drive it.
TEST(FadeControllerTest, FadesByItsRateBothWaysAndNeverStopsByItself) {
    // Declared before the engine that is given it, so it is destroyed after it.
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform, {});
    engine::SceneObject& object = engine.CreateObject("Fade");
    engine::Image& image = object.AddComponent<engine::Image>();
    // Starts black and clear so that the turn to white below can only come from SetFade.
    image.mColor = engine::Color::Hex(0x000000, 0.0f);
    FadeController& fade = object.AddComponent<FadeController>();
    fade.SetImage(image);
    engine.Step();
    EXPECT_EQ(fade.State(), FadeController::eFadeState::NONE);
    EXPECT_EQ(image.mColor.a, 0.0f) << "at rest it leaves the picture alone";

    fade.SetFade(FadeController::eFadeState::OPEN_FADE);
    EXPECT_EQ(image.mColor.r, 1.0f) << "white";
    for (int i = 0; i < 40; ++i) {
        engine.Step();
    }
    // Opening starts at 1.5 whatever the picture's alpha was, here 0. Forty steps of 0.09 lead to
    // -2.1, with no stop at zero.
    EXPECT_NEAR(image.mColor.a, 1.5f - 40 * 0.09f, 1e-4f) << "below 0 and still falling";
    EXPECT_TRUE(object.IsActiveSelf());

    fade.SetFade(FadeController::eFadeState::CLOSE_FADE);
    for (int i = 0; i < 10; ++i) {
        engine.Step();
    }
    // Closing also starts from 1.5 and does not go on from the -2.1 reached before: ten steps up
    // give 2.4.
    EXPECT_NEAR(image.mColor.a, 1.5f + 10 * 0.09f, 1e-4f) << "above 1 and still rising";
    EXPECT_EQ(fade.State(), FadeController::eFadeState::CLOSE_FADE);
}

} // namespace
