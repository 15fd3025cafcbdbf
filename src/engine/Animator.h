#pragma once

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// Plays an animation clip on its object's transform: the curves set the anchored position,
/// rotation and scale after every OnFrame, at the playback speed.
class Animator : public Component {
public:
    void SetClip(std::shared_ptr<const AnimationClip> clip);
    const std::shared_ptr<const AnimationClip>& Clip() const { return mClip; }

    /// Playback rate: 1 plays the clip at its own pace, 2 twice as fast.
    float mSpeed = 1.0f;

    /// How far into the clip playback is, in clip lengths: for a looping clip the part of the
    /// current loop played (0 up to 1), for a clip that plays once what was played so far.
    float NormalizedTime() const;
    /// Jumps to a point of the clip given in clip lengths (2.25 is a quarter into a looping
    /// clip); applied at once.
    void SetNormalizedTime(float normalizedTime);

    /// True when the last frame found nothing new to show and left the transform alone: a clip
    /// that has played to its end, that stands still (speed 0) or whose curves never change,
    /// on a transform that still holds what it last set. Its clock still runs.
    bool Holding() const { return mHolding; }

protected:
    void Advance(float seconds) override;

private:
    /// The clip time the curves are read at: the clock, held at the end of a clip played once.
    float ClipTime() const {
        const float t = static_cast<float>(mSeconds);
        return !mLoops && t > mLength ? mLength : t;
    }
    void Apply() { Apply(ClipTime()); }
    void Apply(float t);
    /// Brings the clock of a looping clip back into its first loop.
    void Wrap() {
        if (mLoops && !(mSeconds >= 0.0 && mSeconds < static_cast<double>(mLength))) {
            WrapAround(); // once a loop
        }
    }
    void WrapAround();

    std::shared_ptr<const AnimationClip> mClip;
    /// Clip time, in seconds at rate 1: for a looping clip the time into the current loop
    /// (0 <= mSeconds < length), so that it keeps its precision however long the clip plays.
    /// Double precision makes a frame's step (a float) add exactly: a clip advanced by the same
    /// steps comes round at the same place every time.
    double mSeconds = 0.0;
    // The clip's length, whether it loops and whether it never changes, read once.
    float mLength = 1.0f;
    bool mLoops = true;
    bool mConstant = false;
    bool mApplied = false;
    bool mHolding = false;
    /// The clip time the last Apply read the curves at, and the transform's local revision
    /// after it set them.
    float mAppliedTime = 0.0f;
    std::uint64_t mAppliedRevision = 0;
    std::vector<std::size_t> mCursors; ///< per curve of the clip, in its order: the keys of the last frame
    /// For a clip whose curves share their key times, each property's curve (null when the clip
    /// does not animate it), found once: every frame reads them all.
    std::array<const AnimationClip::Curve*, 5> mSharedCurves{};
};

} // namespace engine
