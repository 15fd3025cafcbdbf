/*
 * Drives windows and book pages with scripted presses and counted frames, then checks how they
 * move while opening and closing. The fixture reads the outcome from three places: the texts drawn
 * this frame, the scene manager's state and the JSON state line. The checks depend on order, since
 * each press starts a motion and the frames stepped after it decide how far that motion has got.
 */
#include "engine/DrawMotion.h"
#include "engine/Engine.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>

namespace {

class WindowMotionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    /// The alpha the text `text` is drawn with now, if it is drawn.
    std::optional<float> DrawnAlpha(const std::string& text) {
        // The first exact match wins, so if an open window and a fading picture both draw the
        // text, the one earlier in the list answers.
        for (const engine::DrawText& drawn : DrawnTexts()) {
            if (drawn.text == text) {
                return drawn.color.a;
            }
        }
        // Empty means not drawn at all, which differs from drawn with alpha 0.
        return std::nullopt;
    }
    SceneManagers& Scenes() { return *SceneManagers::Instance(); }
    int Afterimages() { return engine::DrawMotion::CountAfterimages(Scenes().InterfaceRoot()); }
    nlohmann::json State() { return nlohmann::json::parse(StateLine()); }
};

TEST_F(WindowMotionTest, AWindowEasesInWithItsButtonsWorkingAndLeavesAPictureThatTakesNoTouch) {
    Play("press ShopOpen");
    const std::optional<float> first = DrawnAlpha("Shop");
    ASSERT_TRUE(first.has_value());
    EXPECT_LT(*first, 0.5f) << "it fades in rather than snapping open";
    Frames(SceneManagers::cAppearFrames / 2);
    // A missing text counts as 0 here, so it fails the next check instead of throwing.
    const float half = DrawnAlpha("Shop").value_or(0.0f);
    EXPECT_GT(half, *first);
    EXPECT_LT(half, 1.0f);
    // With the half already stepped, this runs well past the end of the motion.
    Frames(SceneManagers::cAppearFrames);
    EXPECT_EQ(DrawnAlpha("Shop"), 1.0f) << "at rest once the motion is done";

    // A button of a window still coming up takes a tap at once.
    Play("press ShopExit\nframes 12\npress ShopOpen");
    EXPECT_EQ(Scenes().State(), SceneState::Shop);
    Play("press ShopExit");
    EXPECT_EQ(Scenes().State(), SceneState::Main) << "closed while it was still opening";

    // What is left is a picture: no window in the state, nothing a tap reaches, and gone after
    // the leaving motion.
    EXPECT_EQ(Afterimages(), 1);
    const nlohmann::json state = State();
    EXPECT_EQ(state["windows"], nlohmann::json::array());
    const auto& buttons = state["buttons"];
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "ShopOpen"), buttons.end())
        << "the main screen's buttons take taps under the fading picture";
    const std::optional<float> leaving = DrawnAlpha("Shop");
    ASSERT_TRUE(leaving.has_value());
    EXPECT_LT(*leaving, 1.0f);
    Play("press ShopOpen");
    EXPECT_EQ(Scenes().State(), SceneState::Shop) << "the shop opens again at once";
    Play("press ShopExit");
    // Counted from the latest close, so a picture left by the earlier close has had even longer to
    // go.
    Frames(SceneManagers::cLeaveFrames + 1);
    EXPECT_EQ(Afterimages(), 0);
    EXPECT_FALSE(DrawnAlpha("Shop").has_value());
}

TEST_F(WindowMotionTest, TheBooksPagesSlideInFromTheSideTheyComeFrom) {
    Play("press GuideOpen\nframes 15\npress arrow_next1");
    const auto page = [this](int index) -> engine::DrawMotion* {
        // The index follows the clone suffix: page(2) looks up "guidechildren(Clone)2".
        engine::SceneObject* guide = Engine().FindObject("guidechildren(Clone)" + std::to_string(index));
        return guide != nullptr ? guide->GetComponent<engine::DrawMotion>() : nullptr;
    };
    engine::DrawMotion* second = page(2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsPlaying());
    // The offset is where the motion starts relative to rest, so positive x means entering from
    // the right.
    EXPECT_GT(second->Motion().mFromOffset.x, 0.0f) << "the next page comes in from the right";
    Frames(SceneManagers::cAppearFrames + 1);
    EXPECT_FALSE(second->IsPlaying());
    Play("press arrow_back2");
    engine::DrawMotion* first = page(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_LT(first->Motion().mFromOffset.x, 0.0f) << "and the one before from the left";
}

} // namespace
