#pragma once

#include "engine/Engine.h"
#include "engine/Signal.h"

#include <cstdint>
#include <functional>

class Train;
class TrainSynthesis;
struct ItemData;

/// What the economy and the yard tell the layers above them, and the few things they ask of
/// them. The game's core never includes a window, the shop, the book or a boost: it emits these
/// signals and calls these answers, and the parts above connect to them when they register
/// with the engine (each engine keeps its own: CoreEvents::Of).
///
/// Signals run their listeners at once, on the frame loop. An answer that nobody gave reads as
/// the game without that part would have it (no tutorial: finished; no drone: no prizes).
class CoreEvents {
public:
    static CoreEvents& Of(engine::Engine& engine) { return engine.Registry<CoreEvents>(); }

    // The player record --------------------------------------------------------------------
    engine::Signal<> mNewPlayer;                        ///< a new game: greet the player
    engine::Signal<std::int32_t, std::int32_t> mRankUp; ///< a rank gained: the running and parking limits' increases

    // The wallet -------------------------------------------------------------------------------
    /// What the running trains earned while the game was away (0 included), at the start and at
    /// every return from the background.
    engine::Signal<std::uint64_t> mOfflineIncome;
    engine::Signal<Train&> mRareTrainArrived; ///< the tutorial's rare box was given: its lesson
    engine::Signal<bool> mPauseChanged;       ///< the game answers touches again (true) or not

    // The yard -----------------------------------------------------------------------------
    engine::Signal<std::int32_t> mHighestTrainRaised;         ///< a new highest normal level
    engine::Signal<std::int32_t, std::int32_t> mNewTrainMade; ///< a merge makes a train never had: (new, from)
    engine::Signal<TrainSynthesis&> mSpecialMergeAsked;       ///< a merge of a special train waits for a yes
    /// The player dropped their best train, or the last one of the yard, on the bin: it went back
    /// to its slot and is scrapped only after a yes (`last`: it is the yard's last train).
    engine::Signal<Train&, bool> mScrapAsked;

    // Answers ------------------------------------------------------------------------------
    std::function<bool()> mTutorialFinished;    ///< whether the navigator's tutorial was finished
    std::function<void()> mFinishTutorial;      ///< records the tutorial as finished (an old save)
    std::function<std::int32_t()> mDronePrizes; ///< drone prizes taken so far (the lucky merges read it)
    /// The shop's catalogue row of an item (an upgrade in force), or null.
    std::function<const ItemData*(std::int32_t id)> mFindItem;

    bool TutorialFinished() const { return !mTutorialFinished || mTutorialFinished(); }
    std::int32_t DronePrizes() const { return mDronePrizes ? mDronePrizes() : 0; }
    const ItemData* FindItem(std::int32_t id) const { return mFindItem ? mFindItem(id) : nullptr; }
};
