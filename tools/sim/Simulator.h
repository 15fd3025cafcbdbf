#pragma once

// A balance simulator: plays the real game headless at full speed with a sensible player's policy
// and records the pace of progress (ranks, levels, income and where the coins went).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim {

/// How the simulated player plays.
enum class ePolicy {
    ACTIVE,      ///< plays without a break for the whole span
    TWICE_A_DAY, ///< plays a few minutes in the morning and in the evening, away in between
};

struct Options {
    ePolicy mPolicy = ePolicy::ACTIVE;
    double mSpanHours = 3.0;        ///< active: hours of play; twice a day: hours of wall clock
    std::uint32_t mSeed = 1;        ///< the game's random numbers and the player's own choices
    double mSessionMinutes = 5.0;   ///< twice a day: the length of each session
    double mVideoShare = 0.5;       ///< share of the video offers (drone, offline, double speed) watched
    double mSampleSeconds = 30.0;   ///< play time between two samples of the CSV
    int mThinkFrames = 10;          ///< frames the player waits when there is nothing to do
    std::filesystem::path mDataDir; ///< the game's data folder for this run (emptied first)
};

/// One row of the progression CSV.
struct Sample {
    double mPlaySeconds = 0.0; ///< time the game was open
    double mWallSeconds = 0.0; ///< time since the first start, away time included
    int mRank = 1;
    int mHighest = 1;
    std::uint64_t mCoin = 0;
    std::uint64_t mExp = 0;
    std::uint64_t mIncome = 0;      ///< coins a second of the running trains, multipliers included
    std::uint64_t mTotalProfit = 0; ///< every coin earned so far
    int mTrainsBought = 0;
    int mTickets = 0; ///< the ticket in force (0 to 10)
    int mRails = 0;   ///< rail upgrades bought (0 to 10)
    double mSpentTrains = 0.0;
    double mSpentTickets = 0.0;
    double mSpentRails = 0.0;
    int mVideos = 0;
};

/// When something first happened, in play and wall seconds.
struct Moment {
    double mPlaySeconds = 0.0;
    double mWallSeconds = 0.0;
};

/// One purchase: what it was and what it cost.
struct Purchase {
    double mPlaySeconds = 0.0;
    double mWallSeconds = 0.0;
    int mKind = 0; ///< 0 a train, 1 a ticket, 2 a rail
    int mId = 0;   ///< the train's level or the item's identifier
    double mPrice = 0.0;
};

struct Result {
    std::uint32_t mSeed = 0;
    std::vector<Sample> mSamples;
    std::map<int, Moment> mLevelReached; ///< highest level -> when it was first reached
    std::map<int, Moment> mRankReached;  ///< rank -> when it was first reached
    std::vector<Purchase> mPurchases;
    std::optional<Moment> mFirstMerge;
    std::optional<Moment> mFirstPurchase;
    /// Longest stretch of play without a new level, a rank or a purchase, and where it began.
    double mLongestWallSeconds = 0.0; ///< in play seconds
    double mLongestWallStart = 0.0;
    double mPlaySeconds = 0.0;
    int mFrames = 0;
};

/// Plays one game to the end of the span. `progress` is told the share of the span done (0 to 1)
/// now and then. Deterministic for a seed.
Result Run(const Options& options, const std::function<void(double)>& progress = {});

const char* PolicyName(ePolicy policy);

} // namespace sim
