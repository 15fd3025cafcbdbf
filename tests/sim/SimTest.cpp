// The balance simulator plays the shipped tables: the first twenty minutes of an active player stay in
// their windows (not slower, so the start has no wall; not faster, so the game is not used up early).

#include "Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

sim::Result Play(std::uint32_t seed, double minutes) {
    sim::Options options;
    options.mPolicy = sim::ePolicy::ACTIVE;
    options.mSpanHours = minutes / 60.0;
    options.mSeed = seed;
    options.mDataDir = std::filesystem::temp_directory_path() /
                       ("railyard-simtest-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    return sim::Run(options);
}

/// Play minutes when a level or rank was first reached; a large number when never.
double MinutesTo(const std::map<int, sim::Moment>& reached, int step) {
    const auto it = reached.find(step);
    return it != reached.end() ? it->second.mPlaySeconds / 60.0 : 1e9;
}

TEST(SimTest, TheFirstTwentyMinutesKeepTheirPace) {
    struct Window {
        const char* mWhat;
        bool mRank;
        int mStep;
        double mFrom, mTo; ///< play minutes
    };
    // Level 15 comes after the first quarter hour of play and rank 10 after the first twenty minutes.
    constexpr double cLater = 1e10;
    const Window windows[] = {
        {"level 5", false, 5, 0.3, 3.0},     {"level 10", false, 10, 2.0, 10.0}, {"level 15", false, 15, 15.0, cLater},
        {"rank 2", true, 2, 0.2, 3.0},       {"rank 5", true, 5, 0.5, 5.0},      {"rank 8", true, 8, 6.0, 20.0},
        {"rank 10", true, 10, 20.0, cLater},
    };
    for (const std::uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const sim::Result result = Play(seed, 20.0);
        ASSERT_TRUE(result.mFirstMerge.has_value());
        EXPECT_LE(result.mFirstMerge->mPlaySeconds, 15.0) << "the first merge comes within 15 seconds";
        ASSERT_TRUE(result.mFirstPurchase.has_value());
        EXPECT_LE(result.mFirstPurchase->mPlaySeconds, 45.0) << "the first purchase comes within 45 seconds";
        for (const Window& window : windows) {
            const double at = MinutesTo(window.mRank ? result.mRankReached : result.mLevelReached, window.mStep);
            EXPECT_GE(at, window.mFrom) << window.mWhat << " comes too early";
            EXPECT_LE(at, window.mTo) << window.mWhat << " comes too late";
        }
        // No wall: something new (a level, a rank or a purchase that raises income) at least every five minutes of
        // play.
        EXPECT_LE(result.mLongestWallSeconds, 300.0) << "from minute " << result.mLongestWallStart / 60.0;
    }
}

TEST(SimTest, ATwiceADayPlayerComesBackToTheOfflineIncome) {
    sim::Options options;
    options.mPolicy = sim::ePolicy::TWICE_A_DAY;
    options.mSpanHours = 30.0;
    options.mSessionMinutes = 3.0;
    options.mSampleSeconds = 10.0;
    options.mSeed = 4;
    options.mDataDir =
        std::filesystem::temp_directory_path() / ("railyard-simtest-" + std::to_string(::getpid()) + "-twice");
    const sim::Result result = sim::Run(options);
    // Sessions of three minutes at 8:00, 20:00 and 8:00 the next day.
    EXPECT_GE(result.mPlaySeconds, 9.0 * 60.0);
    EXPECT_LE(result.mPlaySeconds, 9.5 * 60.0);
    int returns = 0;
    for (std::size_t i = 2; i < result.mSamples.size(); ++i) {
        const sim::Sample& before = result.mSamples[i - 1];
        const sim::Sample& after = result.mSamples[i];
        if (after.mWallSeconds - before.mWallSeconds < 3600.0) {
            continue;
        }
        ++returns;
        // Twelve hours away pay about six minutes of income: far more than the ten seconds of play before.
        const std::uint64_t away = after.mTotalProfit - before.mTotalProfit;
        const std::uint64_t played = before.mTotalProfit - result.mSamples[i - 2].mTotalProfit;
        EXPECT_GT(away, 3 * played) << "the return at " << after.mWallSeconds / 3600.0 << " h";
    }
    EXPECT_EQ(returns, 2);
}

TEST(SimTest, ASeedPlaysTheSameGameAgain) {
    const sim::Result first = Play(3, 4.0);
    const sim::Result second = Play(3, 4.0);
    ASSERT_FALSE(first.mSamples.empty());
    ASSERT_EQ(first.mSamples.size(), second.mSamples.size());
    EXPECT_EQ(first.mSamples.back().mCoin, second.mSamples.back().mCoin);
    EXPECT_EQ(first.mSamples.back().mExp, second.mSamples.back().mExp);
    EXPECT_EQ(first.mPurchases.size(), second.mPurchases.size());
    EXPECT_EQ(first.mLevelReached.size(), second.mLevelReached.size());
}

TEST(SimTest, AResultComesBackWholeFromItsJson) {
    const sim::Result played = Play(5, 2.0);
    const std::optional<sim::Result> back = sim::FromJson(sim::ToJson(played));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->mSeed, played.mSeed);
    ASSERT_EQ(back->mSamples.size(), played.mSamples.size());
    EXPECT_EQ(back->mSamples.back().mCoin, played.mSamples.back().mCoin);
    EXPECT_EQ(back->mPurchases.size(), played.mPurchases.size());
    EXPECT_EQ(back->mLevelReached.size(), played.mLevelReached.size());
    EXPECT_EQ(back->mNewsGaps, played.mNewsGaps);
    EXPECT_EQ(back->mRaisingPurchases, played.mRaisingPurchases);
    EXPECT_EQ(back->mStages[0].mBoxUnits, played.mStages[0].mBoxUnits);
    EXPECT_EQ(back->mFirstMerge.has_value(), played.mFirstMerge.has_value());
    EXPECT_FALSE(sim::FromJson("{\"seed\": 1}").has_value()) << "a result cut short is refused";
    EXPECT_FALSE(sim::FromJson("not json").has_value());
}

TEST(SimTest, ALongGameKeepsMoving) {
    // Hours into the game the yard holds trains of many levels, specials among them, and a player who kept
    // every special, ran it before better trains or never cleared the yard stopped buying for good.
    const sim::Result result = Play(6, 8.0 * 60.0);
    EXPECT_LE(MinutesTo(result.mLevelReached, 24), 8.0 * 60.0) << "level 24 within eight hours";
    double longest = 0.0;
    for (const double gap : result.mNewsGaps) {
        longest = std::max(longest, gap);
    }
    EXPECT_LE(longest, 20.0 * 60.0) << "something new at least every twenty minutes of play";
    // A purchase is news only when the income a lap rises with it: hours in, most trains bought stand in
    // the yard behind better running ones, and tickets raise no income at all.
    const auto bought = static_cast<int>(result.mPurchases.size());
    EXPECT_GT(result.mRaisingPurchases, 0);
    EXPECT_LT(result.mRaisingPurchases, bought * 3 / 4);
}

} // namespace
