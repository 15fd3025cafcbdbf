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
    /// Where the game looks for its resources, in order; empty: the installation's (the shipped tables).
    std::vector<std::filesystem::path> mResourceRoots;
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

/// A stage of the game, by the highest train level: the four backgrounds' chapters (levels 1 to 7,
/// 8 to 14, 15 to 21, 22 to 28).
constexpr int cStages = 4;
int StageOf(int highestLevel);

/// What the drone and the special trains bring in one stage.
struct StageShares {
    double mPlaySeconds = 0.0;
    double mIncome = 0.0;        ///< coins a second of the running trains before multipliers, summed over frames
    double mSpecialIncome = 0.0; ///< the part of it the running special trains earn
    double mBoostIncome = 0.0;   ///< the part of the paid income the drone's x1.5 adds (factor share)
    double mPaidIncome = 0.0;    ///< the running trains' income with the payment factor, summed over frames
    double mBoxUnits = 0.0;      ///< trains opened from boxes, in level-1 trains (a level-n train is 2^(n-1))
    double mDroneBoxUnits = 0.0; ///< the part of them that came from the drone's bonus boxes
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
    /// Stretches of play between two pieces of news (a new level, a new rank, a purchase that raised
    /// the income a lap), in play seconds, from the start until the whole game is reached (or the
    /// span ends).
    std::vector<double> mNewsGaps;
    int mRaisingPurchases = 0; ///< purchases that raised the income a lap (news)
    bool mComplete = false;    ///< level 28 and rank 29 both reached
    /// Twice a day: sessions played until the whole game was reached, and those of them that brought
    /// no new level, rank or shop item (ticket or rail).
    int mSessions = 0;
    int mQuietSessions = 0;
    int mSessionsWithoutPurchase = 0; ///< of the quiet ones, those that bought no train either
    StageShares mStages[cStages];
};

/// A result as one line of JSON and back, so that seeds played by other processes come home whole.
std::string ToJson(const Result& result);
std::optional<Result> FromJson(const std::string& line);

/// Plays one game to the end of the span. `progress` is told the share of the span done (0 to 1)
/// now and then. Deterministic for a seed.
Result Run(const Options& options, const std::function<void(double)>& progress = {});

const char* PolicyName(ePolicy policy);

} // namespace sim
