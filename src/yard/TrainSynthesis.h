#pragma once

#include "engine/Ref.h"

#include <array>
#include <cstdint>

namespace engine {
class SceneObject;
}

class Train;

/// One merge in progress: two trains of one level become one train of the next level over 85
/// frames (spread apart, close in, swap for the result at frame 30, pop, done at 85), with a
/// small chance of one of the four special trains. Owned by the yard's merge list; the caution
/// dialog refers to a waiting merge through a Ref, which reads empty once the merge is gone.
class TrainSynthesis : public engine::Liveness {
public:
    static constexpr float cScaleRate = 0.03f; ///< per-frame scale step of the result's pop
    static constexpr int cSwapFrame = 30;      ///< the two trains become the result
    static constexpr int cAskFrame = 15;       ///< where a merge of a special train waits for the player
    static constexpr int cEndFrame = 85;
    static constexpr float cSpread = 140.0f; ///< how far apart the two trains move first

    /// Starts the merge of the dropped train `a` onto the standing train `b`; the identifier of
    /// the result, or -1 when their levels differ.
    std::int32_t SynthesisTrain(Train& a, Train& b);
    /// The result of dropping `data`: a special train after a lucky draw, else the next level.
    std::int32_t Check(const Train& data);
    /// Advances one frame; true when the merge has finished.
    bool MainLoop();
    /// The player agreed to merge the special train: the merge goes on.
    void Yes();
    /// The player declined: both trains go back to their slots and the merge ends.
    void No();

    int Frame() const { return mGosei; }
    std::int32_t NewID() const { return mNewID; }
    bool IsPaused() const { return mIsPause; }
    bool IsDeclined() const { return mDeclined; }
    std::uint64_t ExpResult() const { return mExpResult; }
    /// Experience of a rare result, granted at the swap rather than at the end.
    std::uint64_t RareExp() const { return mRareExp; }
    bool IsNewTrain() const { return mIsNewTrain; }

private:
    void Swap();

    int mGosei = 0;                                ///< frame of the merge, 0 when not running
    std::array<engine::Ref<Train>, 2> mGoseiTrain; ///< [0] the dropped train, [1] the target
    engine::Ref<engine::SceneObject> mResultTrain;
    std::int32_t mNewID = 0;
    bool mIsPause = false;
    bool mDeclined = false;
    std::uint64_t mExpResult = 0; ///< experience granted when the merge finishes
    std::uint64_t mRareExp = 0;
    bool mIsNewTrain = false;
    std::int32_t mTargetKey = -1; ///< the target's slot, where the result appears
    float mTargetScale = 1.0f;
};
