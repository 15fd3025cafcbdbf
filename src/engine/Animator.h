#pragma once

#include "engine/AnimationClip.h"
#include "engine/Component.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Plays an animation clip on its object's transform: the curves set the anchored position,
/// rotation and scale after every OnFrame, at the playback speed.
class Animator : public Component {
public:
    Animator() { WantsAdvance(); }
    void SetClip(std::shared_ptr<const AnimationClip> clip) {
        mClip = std::move(clip);
        mCursors.assign(mClip ? mClip->Curves().size() : 0, 0);
        mSeconds = 0.0f;
        mApplied = false;
    }
    const std::shared_ptr<const AnimationClip>& Clip() const { return mClip; }

    /// Playback rate: 1 plays the clip at its own pace, 2 twice as fast.
    float mSpeed = 1.0f;

    /// Clip lengths played so far (not wrapped: 2.25 is a quarter into the third loop).
    float NormalizedTime() const;
    /// Jumps to a point of the clip given in clip lengths; applied at once.
    void SetNormalizedTime(float normalizedTime);

protected:
    void Advance(float seconds) override;

private:
    void Apply();

    std::shared_ptr<const AnimationClip> mClip;
    float mSeconds = 0.0f; ///< clip time played, in seconds at rate 1
    bool mApplied = false;
    std::vector<std::size_t> mCursors; ///< per curve of the clip, in its order: the keys of the last frame
};

} // namespace engine
