#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

/// Rules that hold after every frame of the game scene, whatever the player did: every train on
/// exactly one slot, the slot markers showing their trains, the run markers counting the running
/// trains, no dummy without its running train, no amount wrapped, the windows agreeing with the
/// scene state, and nothing stuck (a merge, a held train, a box). Check after each frame; it
/// remembers what it needs from the frames before (amounts that only grow, how long something
/// has waited, what a marker showed wrongly).
class YardInvariants {
public:
    /// Frames a merge may take, the player's answer to a special train aside (it ends at 85).
    static constexpr int cMaxMergeFrames = 200;
    /// Frames a train may stay held after the finger left the screen.
    static constexpr int cMaxHoldWithoutTouch = 2;
    /// Frames a box may wait on the main screen before it must have opened: it opens by itself
    /// after 600 frames and rocks for 30 more; falling and a margin on top.
    static constexpr int cMaxBoxFrames = 900;

    /// The first broken rule, as one line, or nothing. Call it only on the game scene.
    std::optional<std::string> Check(engine::Engine& engine);
    /// Forgets the history (after a restart or a scene load).
    void Reset();

private:
    std::uint64_t mTotalProfit = 0;
    std::uint64_t mExp = 0;
    std::int32_t mRank = 0;
    int mHeldWithoutTouch = 0;
    std::map<const void*, int> mBoxFrames; ///< boxes by train, frames seen as a box on the main screen
    std::map<const void*, int> mMergeAge;  ///< merges by identity, frames seen running
    /// What a slot held when its marker was seen showing something else.
    struct MarkerSight {
        const void* train;
        int state;
        int level;
        bool operator==(const MarkerSight&) const = default;
    };
    std::map<int, MarkerSight> mStaleMarkers;
};
