// Sessions that run for days and months, played frame by frame through the real game: the
// trains' laps pay as much in the last million frames as in the first, and the periodic work
// keeps its beat when the frame counter passes 2^31.

#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "foundation/SaveData.h"
#include "support/EnvNumber.h"
#include "support/GameFixture.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define RAILYARD_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RAILYARD_SANITIZED 1
#endif
#endif

/// 31 million frames: six days at 60 frames a second. Under the sanitizers a frame costs seven
/// times as much, and their run plays four million: the drift this guards against showed from
/// the second million on.
#ifdef RAILYARD_SANITIZED
constexpr long cSessionFrames = 4'000'000;
#else
constexpr long cSessionFrames = 31'000'000;
#endif

class LongSessionTest : public GameFixture {
protected:
    void SetUp() override {}
};

} // namespace

TEST_F(LongSessionTest, EveryMillionFramesPaysWhatTheFirstDid) {
    // RAILYARD_LONG_SESSION_FRAMES asks for another length (whole millions).
    const long millions = EnvNumber("RAILYARD_LONG_SESSION_FRAMES", cSessionFrames) / 1'000'000;
    // The top rank (no rank-up window stops the yard), every slot taken (no automatic box lands),
    // the tutorial done. Five trains of different speeds run; their laps pay within a factor of
    // ten of each other, so that any one of them running slow or stopping shows in the sum.
    const std::vector<std::int32_t> running = {8, 9, 50, 10, 11};
    BootWithSave([&] {
        std::vector<std::int32_t> ids, states, positions;
        for (std::size_t slot = 0; slot < 15; ++slot) {
            const bool runs = slot < running.size();
            ids.push_back(runs ? running[slot] : 10);
            states.push_back(runs ? 2 : 1);
            positions.push_back(static_cast<std::int32_t>(slot));
        }
        SaveData::SetInt("mRank", 30);
        SaveData::SetString("mExp", "20000000000");
        SaveData::SetInt("mHighestTrain", 28);
        SaveData::SetString("mUserName", "Veteran");
        SaveData::SetInt("mTutorial", 1);
        SaveData::SetInt("mAutoBoxCount", 40);
        SaveData::SetList("haveTrainID", ids);
        SaveData::SetList("haveTrainState", states);
        SaveData::SetList("haveTrainPosition", positions);
    });
    Frames(1);
    // A window of a million frames holds a lap more or less of each train than another window.
    std::uint64_t lapOfEach = 0;
    int runningTrains = 0;
    for (int slot = 0; slot < Yard().SlotCount(); ++slot) {
        if (const Train* train = At(slot); train != nullptr && train->State() == eTrainState::RUN) {
            lapOfEach += train->Profit();
            ++runningTrains;
        }
    }
    ASSERT_EQ(runningTrains, static_cast<int>(running.size()));

    const UserData& user = *UserData::Instance();
    std::uint64_t first = 0;
    for (long million = 1; million <= millions; ++million) {
        const std::uint64_t before = user.TotalProfit();
        Frames(1'000'000);
        const std::uint64_t paid = user.TotalProfit() - before;
        if (million == 1) {
            first = paid;
            ASSERT_GT(first, 100 * lapOfEach) << "the trains ran laps";
            continue;
        }
        const std::uint64_t gap = paid > first ? paid - first : first - paid;
        ASSERT_LE(gap, lapOfEach) << "million " << million << " (frames " << (million - 1) * 1'000'000 << " on) paid "
                                  << paid << ", the first " << first << ": "
                                  << 100.0 * (static_cast<double>(paid) / static_cast<double>(first) - 1.0) << " %";
    }
}

TEST_F(LongSessionTest, PastTheLargestIntFrameCountTheAutomaticBoxesKeepTheirPeriod) {
    // A new game whose session has run for 414 days: the frame counter passes 2^31 in it.
    const std::int64_t top = std::numeric_limits<std::int32_t>::max();
    mFramesPlayed = top - 2000;
    Boot();
    std::vector<std::int64_t> boxes; // the frames on which an automatic box came
    std::int32_t granted = GameManager::Instance()->AutoBoxCount();
    for (int frame = 0; frame < 4000; ++frame) {
        Frames(1);
        if (GameManager::Instance()->AutoBoxCount() != granted) {
            granted = GameManager::Instance()->AutoBoxCount();
            boxes.push_back(Engine().FrameCount());
        }
    }
    // The multiples of 1800 between: 1,193,046 and 1,193,047 periods.
    EXPECT_EQ(boxes, (std::vector<std::int64_t>{2147482800, 2147484600}));
}
