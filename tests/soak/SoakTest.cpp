// Long random play on the headless backend: taps on trains, dummies and boxes, drags between
// slots and to the start area and the bin, presses of every reachable button, trips to the
// background, clock jumps and taps anywhere, with the yard's invariants checked before every
// frame (so after every frame the game ran).
//
// Bounded by default (a CI amount); longer on demand:
//   RAILYARD_SOAK_FRAMES=N   frames per seed (default 75,000)
//   RAILYARD_SOAK_SEEDS=a,b  the seeds (default 1,2,3,4: odd seeds start from a late-game yard)
// A failure names its seed and frame; the same seed plays the same game again.

#include "economy/UserData.h"
#include "engine/Button.h"
#include "foundation/SaveData.h"
#include "support/EnvNumber.h"
#include "support/GameFixture.h"
#include "support/YardInvariants.h"
#include "yard/TrainManager.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Runs a check before every frame: the state the previous frame left is what the player saw.
class CheckedPlatform : public engine::HeadlessPlatform {
public:
    std::function<void()> mBeforeFrame;
    float WaitForNextFrame(int targetFrameRate) override {
        if (mBeforeFrame) {
            mBeforeFrame();
        }
        return engine::HeadlessPlatform::WaitForNextFrame(targetFrameRate);
    }
};

std::vector<std::uint32_t> EnvSeeds() {
    std::vector<std::uint32_t> seeds;
    if (const char* text = std::getenv("RAILYARD_SOAK_SEEDS"); text && *text) {
        std::stringstream list(text);
        for (std::string item; std::getline(list, item, ',');) {
            seeds.push_back(static_cast<std::uint32_t>(std::strtoul(item.c_str(), nullptr, 10)));
        }
    }
    return seeds.empty() ? std::vector<std::uint32_t>{1, 2, 3, 4} : seeds;
}

class SoakTest : public GameFixture {
protected:
    void SetUp() override {} // each seed boots its own game

    std::unique_ptr<engine::HeadlessPlatform> MakePlatform() override {
        auto platform = std::make_unique<CheckedPlatform>();
        platform->mBeforeFrame = [this] {
            if (mFailure.empty() && mChecking && mEngine && mEngine->FrameCount() > 0 &&
                mEngine->SceneName() == "SampleScene") {
                if (auto broken = mInvariants.Check(*mEngine)) {
                    mFailure = "frame " + std::to_string(mEngine->FrameCount()) + ": " + *broken;
                }
            }
        };
        return platform;
    }

    /// A late-game yard: rank 29, every slot taken, levels that merge.
    void WriteLateGame(std::mt19937& random) {
        std::vector<std::int32_t> ids, states, positions;
        for (int slot = 0; slot < 15; ++slot) {
            ids.push_back(std::uniform_int_distribution<std::int32_t>(14, 22)(random));
            states.push_back(slot < 8 ? 2 : 1);
            positions.push_back(slot);
        }
        SaveData::SetInt("mRank", 29);
        SaveData::SetString("mExp", "26000000000");
        SaveData::SetString("mCoin", "5000000000");
        SaveData::SetString("mTotalProfit", "90000000000");
        SaveData::SetInt("mHighestTrain", 24);
        SaveData::SetList("haveTrainID", ids);
        SaveData::SetList("haveTrainState", states);
        SaveData::SetList("haveTrainPosition", positions);
    }

    void Act(std::mt19937& random) {
        auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
        // No slots before the first frame (nor in another scene, should a button lead there).
        const int slots = TrainManager::Instance() ? std::max(Yard().SlotCount(), 1) : 1;
        std::string line;
        switch (pick(12)) {
        case 0:
        case 1:
            line = "tap-slot " + std::to_string(pick(slots));
            break;
        case 2:
            line = "tap-dummy " + std::to_string(pick(slots));
            break;
        case 3:
        case 4:
            line = "drag-slot " + std::to_string(pick(slots)) + " " + std::to_string(pick(slots));
            break;
        case 5:
            line = "drag-slot " + std::to_string(pick(slots)) + " start";
            break;
        case 6:
            line = "drag-slot " + std::to_string(pick(slots)) + (pick(4) == 0 ? " trash" : " start");
            break;
        case 7: {
            std::vector<std::string> buttons;
            for (const engine::SceneObject* object : mEngine->Objects()) {
                if (engine::Button::ReachOf(*object).mReachable) {
                    buttons.push_back(object->Name());
                }
            }
            if (!buttons.empty()) {
                line = "press " + buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))];
            }
            break;
        }
        case 8:
            line = "background\nframes " + std::to_string(pick(3)) + "\nforeground";
            break;
        case 9:
            line = "clock +" + std::to_string(pick(4) == 0 ? pick(200000) : pick(600));
            break;
        case 10:
            line = "tap " + std::to_string(pick(1080) - 540) + " " + std::to_string(pick(1920) - 960);
            break;
        default:
            line = "drag " + std::to_string(pick(1080) - 540) + " " + std::to_string(pick(1920) - 960) + " " +
                   std::to_string(pick(1080) - 540) + " " + std::to_string(pick(1920) - 960) + " " +
                   std::to_string(1 + pick(20));
            break;
        }
        // Frames between actions: mostly a few, now and then long enough for boxes to open.
        const int wait = pick(10) == 0 ? 200 + pick(700) : pick(30);
        line += "\nframes " + std::to_string(wait) + "\n";
        mLastActions.push_back(line);
        if (mLastActions.size() > 8) {
            mLastActions.erase(mLastActions.begin());
        }
        std::istringstream in(line);
        mRunner->Run(in); // a refused line (no train on that slot, say) is part of random play
    }

    void Soak(std::uint32_t seed, long frames) {
        mFailure.clear();
        mLastActions.clear();
        mInvariants.Reset();
        mChecking = false;
        std::mt19937 random(seed);
        mRunner.reset();
        mEngine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(DataFolder(), ignored);
        std::filesystem::create_directories(DataFolder());
        SaveData::UseFolder(DataFolder());
        SaveData::Clear();
        if (seed % 2 == 1) {
            WriteLateGame(random);
            ASSERT_TRUE(SaveData::Save());
        }
        Boot("SampleScene", seed);
        mChecking = true;
        // Refused lines say why on standard error; millions of them would drown the log.
        std::ostringstream refusals;
        std::streambuf* const previous = std::cerr.rdbuf(refusals.rdbuf());
        while (mEngine->FrameCount() < frames && mFailure.empty()) {
            Act(random);
            refusals.str("");
        }
        std::cerr.rdbuf(previous);
        std::string recent;
        for (const std::string& action : mLastActions) {
            recent += action;
        }
        EXPECT_EQ(mFailure, "") << "seed " << seed << " (replay: RAILYARD_SOAK_SEEDS=" << seed
                                << " RAILYARD_SOAK_FRAMES=" << frames << ")\nlast actions:\n"
                                << recent;
    }

    YardInvariants mInvariants;
    std::string mFailure;
    bool mChecking = false;
    std::vector<std::string> mLastActions;
};

TEST_F(SoakTest, RandomPlayKeepsTheYardSound) {
    const long frames = EnvNumber("RAILYARD_SOAK_FRAMES", 75'000);
    for (const std::uint32_t seed : EnvSeeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Soak(seed, frames);
        if (HasFailure()) {
            return;
        }
    }
}

} // namespace
