#include "engine/headless/HeadlessAudio.h"
#include "support/GameFixture.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

/// The script of a golden run without its screenshots.
std::string GoldenScript(const std::string& name) {
    std::ifstream in(std::string(RAILYARD_GOLDEN_DIR) + "/" + name);
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("screenshot", 0) != 0) {
            kept << line << '\n';
        }
    }
    return kept.str();
}

/// Plays a golden run, which starts a new game with the navigator's greeting.
class SoundMixTest : public GameFixture {
protected:
    void SetUp() override {
        mWithTutorial = true;
        GameFixture::SetUp();
    }
};

// A session as a player plays it: the music starts, boxes open, trains merge, the new-train
// reveal and the rank-up chain play, then trains run laps and earn while more merges, moves,
// refusals and scraps happen. Summed as the windowed game's mixer sums it, nothing clips.
TEST_F(SoundMixTest, ASessionOfPlayNeverClips) {
    const std::string rankUp = GoldenScript("rank_up.script");
    ASSERT_NE(rankUp.find("drag-slot"), std::string::npos);
    Play(rankUp);
    // Laps over the music until the next automatic box, which opens and runs too.
    Play("frames 200\ndrag-slot 0 start\nframes 1300\ntap-slot 1\nframes 60\ndrag-slot 1 start\nframes 300");
    ASSERT_EQ(At(1)->State(), eTrainState::RUN);
    // More merges, a drop refused by the busy start area, a move and a scrap, all while the
    // two trains keep earning.
    for (int slot : {2, 3, 4}) {
        Yard().CreateTrain(1, slot, eTrainState::STOP);
    }
    Play("frames 30\ndrag-slot 3 2\nframes 150\ndrag-slot 4 start\nframes 60\ndrag-slot 4 5\nframes 60");
    Play("drag-slot 5 trash\nframes 60\ndrag-slot 2 trash\nframes 1200");

    const engine::HeadlessAudio& audio = mPlatform->GetHeadlessAudio();
    bool music = false;
    for (const auto& record : audio.History()) {
        music = music || record.mLoop;
    }
    ASSERT_TRUE(music) << "the music plays in the session";
    EXPECT_GT(PlayedSounds().size(), 15u) << "and plenty of effects";

    const engine::HeadlessAudio::Mixdown mix = audio.Mix();
    std::cout << "session of " << mix.mSamples.size() / 2 / engine::HeadlessAudio::Mixdown::cRate << " s, "
              << PlayedSounds().size() << " effects: " << mix.mClippedSamples << " clipped samples, peak "
              << mix.mPeakDecibels << " dBFS\n";
    EXPECT_EQ(mix.mDroppedVoices, 0);
    EXPECT_EQ(mix.mClippedSamples, 0u);
    EXPECT_LT(mix.mPeakDecibels, -1.0) << "with some headroom to spare";
}

} // namespace
