// The animator's clock: a looping clip played for weeks of frames still comes round where it
// should, at the pace it should.

#include "engine/Animator.h"
#include "engine/AnimationClip.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

using namespace engine;

namespace {

/// An animator whose frames a test hands in itself, without the rest of the engine's frame.
class SteppedAnimator : public Animator {
public:
    using Animator::Advance;
};

/// A clip whose x is the clip time in thousandths of its length: the position tells the time.
std::shared_ptr<const AnimationClip> Ramp(float length, bool loop) {
    std::string error;
    const std::string json = R"({"length": )" + std::to_string(length) + R"(, "loop": )" + (loop ? "true" : "false") +
                             R"(, "curves": {"x": [[0, 0], [)" + std::to_string(length) + R"(, 1000]]}})";
    auto clip = AnimationClip::Parse("ramp", json, error);
    EXPECT_TRUE(clip) << error;
    return clip ? std::make_shared<const AnimationClip>(*clip) : nullptr;
}

class AnimatorTest : public ::testing::Test {
protected:
    SteppedAnimator& Make(float length, bool loop, float speed) {
        SceneObject& object = mEngine.CreateObject("Animated");
        SteppedAnimator& animator = object.AddComponent<SteppedAnimator>();
        animator.SetClip(Ramp(length, loop));
        animator.mSpeed = speed;
        return animator;
    }
    HeadlessPlatform mPlatform;
    Engine mEngine{mPlatform, Engine::Options{}};
};

} // namespace

TEST_F(AnimatorTest, ALoopingClipPlayedForWeeksOfFramesComesRoundAtTheRightPlace) {
    constexpr std::int64_t cSteps = std::int64_t{1} << 26; // 2^26 frames: 12.9 days at 60 frames a second
    constexpr float cFrame = 1.0f / 60.0f;
    const struct {
        float mLength;
        float mSpeed;
    } cases[] = {
        {1.0f, 1.0f},     // a clip of one second at its own pace
        {1.0f, 0.1f},     // the yard's lap at the slowest train's speed
        {2.4666f, 0.336f} // a length that is no power of two, played slower than its pace
    };
    for (const auto& c : cases) {
        SteppedAnimator& animator = Make(c.mLength, true, c.mSpeed);
        const float step = cFrame * c.mSpeed;              // clip time of one frame
        const float perFrame = 1000.0f * step / c.mLength; // how far x moves in a frame
        for (std::int64_t i = 0; i <= cSteps; ++i) {
            animator.Advance(cFrame); // the first call shows the start, as the first frame does
        }
        // Where cSteps frames of play end, worked out in one go.
        const double played = std::fmod(static_cast<double>(cSteps) * static_cast<double>(step), c.mLength);
        const float x = animator.Transform().AnchoredPosition().x;
        EXPECT_NEAR(x, 1000.0 * played / c.mLength, perFrame * 0.01)
            << "length " << c.mLength << " at speed " << c.mSpeed << ": "
            << (x - 1000.0 * played / c.mLength) / perFrame << " frames away from where it should be";
        EXPECT_GE(animator.NormalizedTime(), 0.0f);
        EXPECT_LT(animator.NormalizedTime(), 1.0f) << "the part of the current loop";
        animator.Advance(cFrame);
        const float moved = std::remainder(animator.Transform().AnchoredPosition().x - x, 1000.0f);
        EXPECT_NEAR(moved, perFrame, perFrame * 0.01) << "still moving a frame's worth a frame";
    }
}

TEST_F(AnimatorTest, JumpsAndBackwardPlayLandInsideTheLoopAndAOnceClipHoldsItsEnd) {
    SteppedAnimator& looping = Make(2.0f, true, 1.0f);
    looping.SetNormalizedTime(2.25f);
    EXPECT_FLOAT_EQ(looping.NormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(looping.Transform().AnchoredPosition().x, 250.0f) << "a quarter into the loop";
    looping.SetNormalizedTime(1.0f);
    EXPECT_FLOAT_EQ(looping.Transform().AnchoredPosition().x, 0.0f) << "the end of a loop is the next one's start";

    SteppedAnimator& backwards = Make(1.0f, true, -1.0f);
    backwards.Advance(0.25f); // shows the start
    backwards.Advance(0.25f);
    EXPECT_FLOAT_EQ(backwards.Transform().AnchoredPosition().x, 750.0f) << "a quarter back from the start";
    for (int i = 0; i < 1000; ++i) {
        backwards.Advance(0.25f);
    }
    EXPECT_FLOAT_EQ(backwards.Transform().AnchoredPosition().x, 750.0f) << "whole loops back";

    SteppedAnimator& once = Make(1.0f, false, 1.0f);
    for (int i = 0; i < 600; ++i) {
        once.Advance(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(once.Transform().AnchoredPosition().x, 1000.0f) << "a clip played once rests on its last key";
    EXPECT_GT(once.NormalizedTime(), 9.0f) << "and says how far it was played";
}

TEST_F(AnimatorTest, AnAnimatorWithNothingNewToShowHoldsAndStillShowsWhatItWouldHave) {
    constexpr float cFrame = 1.0f / 60.0f;
    std::string error;
    auto still =
        AnimationClip::Parse("still", R"({"length": 1, "loop": true, "curves": {"x": [[0, 5], [1, 5]]}})", error);
    ASSERT_TRUE(still) << error;
    const struct {
        const char* mName;
        std::shared_ptr<const AnimationClip> mClip;
        float mSpeed;
        float mShows; ///< x once it holds
    } cases[] = {
        {"a clip played once, past its end", Ramp(1.0f, false), 1.0f, 1000.0f},
        {"a looping clip at speed 0", Ramp(1.0f, true), 0.0f, 0.0f},
        {"a clip whose curves never change", std::make_shared<const AnimationClip>(*still), 1.0f, 5.0f},
    };
    for (const auto& c : cases) {
        SteppedAnimator& animator = Make(1.0f, true, c.mSpeed);
        animator.SetClip(c.mClip);
        for (int i = 0; i < 70; ++i) {
            animator.Advance(cFrame);
        }
        EXPECT_TRUE(animator.Holding()) << c.mName;
        EXPECT_FLOAT_EQ(animator.Transform().AnchoredPosition().x, c.mShows) << c.mName;

        // Moved by hand: the next frame puts it back where the clip says, as every frame did.
        animator.Transform().SetAnchoredPosition(Vec2{-40.0f, 7.0f});
        animator.Advance(cFrame);
        EXPECT_FALSE(animator.Holding()) << c.mName;
        EXPECT_FLOAT_EQ(animator.Transform().AnchoredPosition().x, c.mShows) << c.mName;
        EXPECT_FLOAT_EQ(animator.Transform().AnchoredPosition().y, 7.0f) << c.mName << ": y is not the clip's";
        animator.Advance(cFrame);
        EXPECT_TRUE(animator.Holding()) << c.mName;
    }

    // A clip played once keeps its clock running while it holds: played backwards afterwards, it
    // leaves its end only once the clock is back inside the clip.
    SteppedAnimator& once = Make(1.0f, false, 1.0f);
    for (int i = 0; i <= 120; ++i) { // the first frame shows the start: two seconds played
        once.Advance(cFrame);
    }
    EXPECT_TRUE(once.Holding());
    EXPECT_NEAR(once.NormalizedTime(), 2.0f, 1e-4f);
    once.mSpeed = -1.0f;
    for (int i = 0; i < 59; ++i) {
        once.Advance(cFrame);
    }
    EXPECT_FLOAT_EQ(once.Transform().AnchoredPosition().x, 1000.0f) << "still past the end";
    for (int i = 0; i < 31; ++i) {
        once.Advance(cFrame);
    }
    EXPECT_FALSE(once.Holding());
    EXPECT_NEAR(once.Transform().AnchoredPosition().x, 500.0f, 1.0f) << "half a second back into the clip";
}
