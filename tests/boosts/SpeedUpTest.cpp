/*
 * Checks the double-speed boost from the rewarded video to the end of its countdown, and that
 * trains, button, window and income agree about it. A reward adds seconds to mRemainder, the yard
 * switches its trains over on a following frame, and the switch back comes when the seconds have
 * run down to 0. Tests go the player's way through Play scripts or write mRemainder directly to
 * reach a chosen moment. The order of frames matters throughout, because a reward, the trains and
 * the button do not always change in the same frame.
 */
#include "boosts/SpeedUp.h"
#include "boosts/BoostsAssets.h"
#include "boosts/SpeedUpManager.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "foundation/SaveData.h"
#include "services/RewardedVideoService.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

class SpeedUpTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    SpeedUpManager& Manager() { return *SpeedUpManager::Instance(); }
    engine::SceneObject* Window() { return Engine().FindObject("speedup(Clone)"); }
    engine::SceneObject* CutIn() { return Engine().FindObject("speedup_cut(Clone)"); }
    std::string Text(const std::string& path) {
        // Needs an open window and an existing path, since neither is checked here.
        return Window()->Transform().Find(path)->Object().GetComponent<engine::Label>()->mText;
    }
    std::string SpriteOf(engine::SceneObject* root, const std::string& path) {
        // With an empty path the root's own image is read, as for the main screen's button, which
        // carries its picture itself.
        engine::RectTransform* found = path.empty() ? &root->Transform() : root->Transform().Find(path);
        const auto& sprite = found->Object().GetComponent<engine::Image>()->GetSprite();
        // An image without a sprite gives an empty string, so a comparison with a sprite's path
        // fails with a message instead of following a null pointer.
        return sprite != nullptr ? sprite->mPath : std::string();
    }
    std::string ButtonFace() { return SpriteOf(Engine().FindObject("SpeedUpOpen"), ""); }
    void WaitForVideo() {
        for (int i = 0; i < 200 && !RewardedVideoService::Shared().IsLoaded(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(RewardedVideoService::Shared().IsLoaded());
    }
    /// Opens the window from the main screen's button and watches a video to its end.
    void WatchVideo() {
        WaitForVideo();
        // The script ends with the reward and runs no frame after it. The trains are therefore not
        // boosted yet when this returns; callers that need the boost run one more frame.
        Play("press SpeedUpOpen\nframes 2\npress SpeedUpVideo\nframes 2\nads watch");
    }
    /// A level-1 train sent onto the track from slot 0.
    Train& RunningTrain() {
        Play("frames 700\ndrag-slot 0 start\nframes 10");
        Train* train = At(0);
        EXPECT_NE(train, nullptr);
        // Makes sure the train is really on the track before a test compares its speed.
        EXPECT_EQ(train->State(), eTrainState::RUN);
        return *train;
    }
};

// The countdown as the button and the window show it. The window's `minute` label carries the
// seconds part and `second` the whole minutes; they stand so that the player reads mm:ss.
TEST_F(SpeedUpTest, TheCountdownReadsMinutesAndSecondsOnTheButtonAndInTheWindow) {
    struct Case {
        float mLeft;
        const char* mButton;
        const char* mMinute;
        const char* mSecond;
        float mGauge;
    };
    SceneManagers::Instance()->SpeedUp();
    Frames(1);
    ASSERT_NE(Window(), nullptr);
    const float step = 1.0f / 60.0f;
    // Part seconds are rounded up, so the 0 appears only when the time is over: 59.5 shows as 60,
    // which reads 1:00, and 0.5 as 0:01. The gauge takes the same rounded seconds but stops at
    // 300, as the 600 of the last case shows.
    for (const Case& c : {Case{125.0f, "2:05", "05", "02", 125.0f}, Case{150.0f, "2:30", "30", "02", 150.0f},
                          Case{59.5f, "1:00", "00", "01", 60.0f}, Case{9.0f, "0:09", "09", "00", 9.0f},
                          Case{0.5f, "0:01", "01", "00", 1.0f}, Case{600.0f, "10:00", "00", "10", 300.0f}}) {
        // The frame before makes the double speed run, so the button shows it; the frame itself
        // counts down one step before the button and the window show the time.
        Manager().mRemainder = c.mLeft + step;
        Frames(1);
        Manager().mRemainder = c.mLeft;
        Frames(1);
        EXPECT_EQ(Manager().ButtonText(), c.mButton) << c.mLeft;
        EXPECT_EQ(Text("Panel/Countdown/minute"), c.mMinute) << c.mLeft;
        EXPECT_EQ(Text("Panel/Countdown/second"), c.mSecond) << c.mLeft;
        EXPECT_FLOAT_EQ(Window()->Transform().Find("Panel/Gauge")->Object().GetComponent<engine::Slider>()->Value(),
                        c.mGauge)
            << c.mLeft;
    }
    // The second label stands left of the first: "02 : 05".
    EXPECT_LT(Window()->Transform().Find("Panel/Countdown/second")->WorldRect().center.x,
              Window()->Transform().Find("Panel/Countdown/minute")->WorldRect().center.x);
    Manager().SpeedUpOff();
    // The first frame switches the boost off, and the second lets the displays follow.
    Frames(2);
    EXPECT_EQ(Text("Panel/Countdown/minute"), "00");
    EXPECT_EQ(Text("Panel/Countdown/second"), "00");
    EXPECT_EQ(Manager().ButtonText(), "") << "the countdown is hidden when no double speed runs";
}

TEST_F(SpeedUpTest, AWatchedVideoRunsTheTrainsTwiceAsFastForTheSamePayPerLap) {
    Train& train = RunningTrain();
    // The speed and pay per lap are taken before the boost, as the values to compare with.
    const float base = train.CurrentSpeed();
    const std::uint64_t lap = train.Profit();
    WaitForVideo();
    Play("press SpeedUpOpen\nframes 2");
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::SpeedUp);
    EXPECT_FALSE(Yard().IsActive()) << "the yard is paused under the window";
    EXPECT_EQ(ButtonFace(), BoostsAssets::cSpeedUpOffEnglishSprite);
    // Remembers how many sounds came before, so that the search below looks just at those played
    // since.
    const std::size_t soundsBefore = PlayedSounds().size();

    Play("press SpeedUpVideo\nframes 2");
    ASSERT_TRUE(RewardedVideoService::Shared().IsShowing());
    ASSERT_NE(Window(), nullptr) << "the window waits under the video";
    Play("ads watch");
    EXPECT_EQ(Window(), nullptr) << "the reward closes the window";
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Main);
    EXPECT_TRUE(Yard().IsActive());
    ASSERT_NE(CutIn(), nullptr);
    EXPECT_EQ(SpriteOf(CutIn(), "Picture"), "sprites/speedup/ui_cutin_speedx2_pic_eng");
    const auto sounds = PlayedSounds();
    EXPECT_NE(std::find(sounds.begin() + static_cast<std::ptrdiff_t>(soundsBefore), sounds.end(), "train_se12"),
              sounds.end());
    EXPECT_FALSE(Yard().IsBoost()) << "the trains switch on the second frame after the reward";
    EXPECT_EQ(ButtonFace(), BoostsAssets::cSpeedUpOffEnglishSprite) << "the button shows what the trains do";

    Frames(1);
    EXPECT_TRUE(Yard().IsBoost());
    EXPECT_FLOAT_EQ(train.CurrentSpeed(), base * 2.0f);
    EXPECT_EQ(train.Profit(), lap) << "a lap pays as much at double speed";
    // A frame or more of the 150 seconds has gone, but rounding up still shows the full 2:30.
    EXPECT_EQ(Manager().ButtonText(), "2:30");
    EXPECT_EQ(ButtonFace(), BoostsAssets::cSpeedUpOnEnglishSprite);

    // 2.1 seconds are 126 frames; with the one above, 131 have passed.
    Frames(130);
    EXPECT_EQ(CutIn(), nullptr) << "the cut-in removes itself after 2.1 seconds";
}

// The button's double-speed face and the income shown change in the very frames in which the
// trains start and stop running boosted, and a boosted minute earns twice a plain one.
TEST_F(SpeedUpTest, TheButtonAndTheIncomeShowDoubleSpeedInTheFramesTheTrainsRunIt) {
    RunningTrain();
    auto average = [this] { return nlohmann::json::parse(StateLine())["hud"]["average"].get<std::string>(); };
    const std::string plain = average();
    WatchVideo();
    std::string boosted;
    // The first pass sees the frame of the reward, still at plain speed, and the later ones the
    // boost, so the loop covers both sides of the switch. The boosted income is kept for the
    // second half.
    for (int frame = 0; frame < 4; ++frame) {
        const bool boost = Yard().IsBoost();
        EXPECT_EQ(ButtonFace(), boost ? BoostsAssets::cSpeedUpOnEnglishSprite : BoostsAssets::cSpeedUpOffEnglishSprite)
            << "frame " << frame;
        EXPECT_EQ(Manager().ButtonText().empty(), !boost) << "frame " << frame;
        if (boost) {
            boosted = average();
            EXPECT_NE(boosted, plain) << "frame " << frame;
        } else {
            EXPECT_EQ(average(), plain) << "frame " << frame;
        }
        Frames(1);
    }
    ASSERT_TRUE(Yard().IsBoost());

    // Three frames of time are left and six are run, so the switch back falls inside the loop.
    Manager().mRemainder = 3.0f / 60.0f;
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        const bool boost = Yard().IsBoost();
        EXPECT_EQ(ButtonFace(), boost ? BoostsAssets::cSpeedUpOnEnglishSprite : BoostsAssets::cSpeedUpOffEnglishSprite)
            << "frame " << frame;
        EXPECT_EQ(Manager().ButtonText().empty(), !boost) << "frame " << frame;
        EXPECT_EQ(average(), boost ? boosted : plain) << "frame " << frame;
    }
    EXPECT_FALSE(Yard().IsBoost());
}

// A pause in the middle of the video changes nothing: the video that ends after the return adds
// its time once.
TEST_F(SpeedUpTest, APauseDuringTheVideoStillGivesItsTimeOnce) {
    WaitForVideo();
    Play("press SpeedUpOpen\nframes 2\npress SpeedUpVideo\nframes 60\nbackground\nforeground\nframes 5");
    ASSERT_TRUE(RewardedVideoService::Shared().IsShowing());
    // Nothing may be added before the video ends, whatever the pause did.
    EXPECT_EQ(Manager().mRemainder, 0.0f);
    Play("ads watch\nframes 60");
    // 150 seconds less the 60 frames since the reward.
    EXPECT_NEAR(Manager().mRemainder, 149.0f, 0.05f);
    EXPECT_TRUE(Yard().IsBoost());
    Restart();
    Frames(1);
    // Saved in whole seconds: 148 come back, not twice the time.
    EXPECT_NEAR(Manager().mRemainder, 148.0f, 0.05f) << "saved once, not added again";
}

TEST_F(SpeedUpTest, TwoRewardsInARowAddUp) {
    WatchVideo();
    // The countdown runs on under the window and the second video. If that takes 5 seconds, for
    // example, 145 are left when the reward comes, and 145 + 150 is 295, the same as 300 less the
    // time passed.
    const double first = Engine().Time();
    EXPECT_NEAR(Manager().mRemainder, 150.0f, 0.02f);
    WatchVideo();
    const float elapsed = static_cast<float>(Engine().Time() - first);
    EXPECT_NEAR(Manager().mRemainder, 300.0f - elapsed, 0.02f) << "the second reward adds to what was left";
    EXPECT_TRUE(Yard().IsBoost());
}

TEST_F(SpeedUpTest, TheBoostEndsInTheFrameTheTimeRunsOut) {
    Train& train = RunningTrain();
    const float base = train.CurrentSpeed();
    WatchVideo();
    Frames(1);
    ASSERT_TRUE(Yard().IsBoost());
    int frames = 0;
    // The bound lies above the 9000 frames that 150 seconds take, so a countdown that stands still
    // fails the count below instead of looping for ever.
    while (Manager().mRemainder > 0.0f && frames < 10000) {
        ASSERT_TRUE(Yard().IsBoost()) << "still boosted with " << Manager().mRemainder << " s left";
        Frames(1);
        ++frames;
    }
    // 150 seconds of frames from the reward; two of them ran before the loop.
    EXPECT_NEAR(frames, 150 * 60 - 2, 1);
    EXPECT_FALSE(Yard().IsBoost()) << "switched off in the frame the time ran out";
    EXPECT_FALSE(Manager().mIsBoost);
    EXPECT_FLOAT_EQ(train.CurrentSpeed(), base);
    // The button follows one frame after the trains.
    Frames(1);
    EXPECT_EQ(ButtonFace(), BoostsAssets::cSpeedUpOffEnglishSprite);
    EXPECT_EQ(Manager().ButtonText(), "");
    // Ten more seconds show that the time stays at exactly 0 and does not run below it.
    Frames(600);
    EXPECT_FALSE(Yard().IsBoost());
    EXPECT_EQ(Manager().mRemainder, 0.0f);
}

TEST_F(SpeedUpTest, TheDebugResetEndsTheBoostOnTheNextFrame) {
    WatchVideo();
    Frames(5);
    ASSERT_TRUE(Yard().IsBoost());
    // The call itself leaves the yard boosted; the trains change over in the next frame's update.
    Manager().SpeedUpOff();
    EXPECT_TRUE(Yard().IsBoost());
    Frames(1);
    EXPECT_FALSE(Yard().IsBoost());
    EXPECT_FALSE(Manager().mBoost);
}

TEST_F(SpeedUpTest, ClosingWithoutARewardOrWithoutAVideoAddsNothing) {
    Play("ads none\nframes 60\npress SpeedUpOpen\nframes 2\npress SpeedUpVideo\nframes 2");
    EXPECT_FALSE(RewardedVideoService::Shared().IsShowing()) << "no video ready: nothing happens";
    ASSERT_NE(Window(), nullptr) << "and the window stays open";

    // Lets videos load again, so the second half can start one and close it early.
    Play("ads ready");
    WaitForVideo();
    Play("press SpeedUpVideo\nframes 60\nads close\nframes 2");
    ASSERT_NE(Window(), nullptr) << "a video closed early rewards nothing";
    EXPECT_EQ(Manager().mRemainder, 0.0f);

    Play("press SpeedUpExit\nframes 2");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(CutIn(), nullptr) << "no time added, no cut-in";
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Main);
    EXPECT_TRUE(Yard().IsActive());
    Frames(2);
    EXPECT_FALSE(Yard().IsBoost());
}

TEST_F(SpeedUpTest, DoubleSpeedSurvivesARestartInWholeSeconds) {
    RunningTrain();
    WatchVideo();
    // 630 frames are 10.5 seconds, which leaves about 139.5. The half second keeps the value away
    // from a whole number, so cutting it to 139 for the save is certain.
    Frames(60 * 10 + 30);
    const float left = Manager().mRemainder;
    Restart();
    EXPECT_EQ(SaveData::GetInt(SpeedUpManager::cRemainderKey), static_cast<int>(left));
    EXPECT_EQ(SaveData::GetInt(SpeedUpManager::cBoostKey), 1);
    Frames(1);
    EXPECT_TRUE(Yard().IsBoost()) << "a game saved while running resumes running on its first frame";
    EXPECT_EQ(ButtonFace(), BoostsAssets::cSpeedUpOnEnglishSprite);
    // The whole seconds from the save, less the one frame run since the restart.
    EXPECT_NEAR(Manager().mRemainder, static_cast<float>(static_cast<int>(left)) - 1.0f / 60.0f, 1e-3f);
    ASSERT_NE(At(0), nullptr);
    EXPECT_TRUE(At(0)->IsBoost()) << "the restored running train runs boosted";
}

TEST_F(SpeedUpTest, ADamagedSavedTimeIsPutRightWithOneErrorLine) {
    struct Case {
        int mSaved;
        float mKept;
    };
    // A negative time becomes 0 and one above the ceiling becomes the ceiling, each with an error
    // line; 90 is in range and passes unchanged without one.
    for (const Case& c : {Case{-5, 0.0f}, Case{2000000000, SpeedUpManager::cMaxRemainder}, Case{90, 90.0f}}) {
        BootWithSave([&] {
            SaveData::SetInt(SpeedUpManager::cRemainderKey, c.mSaved);
            SaveData::SetInt(SpeedUpManager::cBoostKey, 1);
        });
        Frames(1);
        const auto errors = std::count_if(LogLines().begin(), LogLines().end(), [](const std::string& line) {
            return line.starts_with("[error] saved mRemainder");
        });
        EXPECT_EQ(errors, c.mSaved == static_cast<int>(c.mKept) ? 0 : 1) << c.mSaved;
        // One frame has been counted down, and the max keeps the expected value from falling below
        // 0 in the first case.
        EXPECT_NEAR(Manager().mRemainder, std::max(c.mKept - 1.0f / 60.0f, 0.0f), 0.01f) << c.mSaved;
        EXPECT_EQ(Yard().IsBoost(), c.mKept > 0.0f) << c.mSaved << ": no time left switches the boost off at once";
        Frames(1);
        EXPECT_EQ(Yard().IsBoost(), c.mKept > 0.0f) << c.mSaved;
    }
}

TEST_F(SpeedUpTest, RewardsStopAtTheCeilingSoTheCountdownAlwaysEnds) {
    // Starts 100 seconds below the ceiling, so the 150 of a reward would go 50 past it and are
    // cut.
    Manager().AddTime(SpeedUpManager::cMaxRemainder - 100.0f);
    Manager().AddTime(SpeedUpManager::cRewardSeconds);
    EXPECT_EQ(Manager().mRemainder, SpeedUpManager::cMaxRemainder);
    // A float of about half a million or more no longer changes when 1/60 is taken from it, so a
    // time that grew without limit would stop counting down. This second of frames shows that the
    // ceiling lies below that.
    Frames(60);
    EXPECT_LT(Manager().mRemainder, SpeedUpManager::cMaxRemainder - 0.9f) << "a second of frames counts a second";
}

TEST_F(SpeedUpTest, TheDevelopmentKeyAddsTimeOnlyWithTheDeveloperTools) {
    Play("key P\nframes 2");
    EXPECT_EQ(Manager().mRemainder, 0.0f) << "normal play ignores the key";
    EXPECT_FALSE(Yard().IsBoost());

    // Set before Boot, so the game starts with the developer tools.
    mDeveloperMode = true;
    Boot();
    Play("frames 1\nkey P\nframes 1");
    // The key adds 100 seconds and two frames have been counted; the rest rounds up to 100, which
    // reads 1:40.
    EXPECT_NEAR(Manager().mRemainder, 100.0f - 2.0f / 60.0f, 1e-3f);
    EXPECT_TRUE(Yard().IsBoost());
    EXPECT_EQ(Manager().ButtonText(), "1:40");
}

TEST_F(SpeedUpTest, JapaneseTextsPicturesAndButtons) {
    Boot("SampleScene", 7, "ja");
    Frames(1);
    SceneManagers::Instance()->SpeedUp();
    Frames(1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Text("Panel/Title"), "スピード×2");
    EXPECT_EQ(Text("Panel/Extension"), "スピード×2継続時間");
    EXPECT_EQ(Text("Panel/SpeedUpVideo/Caption"), "さらに150秒延長");
    EXPECT_EQ(SpriteOf(Window(), "Panel/SpeedUpVideo"), "sprites/UI/movie");
    EXPECT_EQ(ButtonFace(), BoostsAssets::cSpeedUpOffSprite);
    // Gives the reward without a video, so the cut-in can be checked at once.
    Manager().Rewarded();
    ASSERT_NE(CutIn(), nullptr);
    EXPECT_EQ(SpriteOf(CutIn(), "Picture"), "sprites/speedup/ui_cutin_speedx2_pic");
    Frames(2);
    EXPECT_EQ(ButtonFace(), BoostsAssets::cSpeedUpOnSprite);

    Boot();
    Frames(1);
    SceneManagers::Instance()->SpeedUp();
    Frames(1);
    EXPECT_EQ(Text("Panel/Title"), "Speed x2");
    EXPECT_EQ(Text("Panel/Extension"), "Speed x2 duration");
    EXPECT_EQ(Text("Panel/SpeedUpVideo/Caption"), "additional 150 seconds");
    EXPECT_EQ(SpriteOf(Window(), "Panel/SpeedUpVideo"), "sprites/movie_eng");
}

// The flip-book changes every 30 frames: the first picture on odd multiples of 30, the second
// on multiples of 60.
TEST_F(SpeedUpTest, TheFlipBookTurnsEveryThirtyFrames) {
    SceneManagers::Instance()->SpeedUp();
    // Stops one frame before a multiple of 60, so that the next frame is the first of the second
    // picture.
    while (Engine().FrameCount() % 60 != 59) {
        Frames(1);
    }
    Frames(1);
    EXPECT_EQ(SpriteOf(Window(), "Panel/Emote"), BoostsAssets::cEmoteSecondSprite);
    // 29 frames on, the second picture must still stand; the 30th brings the first one, and
    // another 30 the second again.
    Frames(29);
    EXPECT_EQ(SpriteOf(Window(), "Panel/Emote"), BoostsAssets::cEmoteSecondSprite);
    Frames(1);
    EXPECT_EQ(SpriteOf(Window(), "Panel/Emote"), BoostsAssets::cEmoteFirstSprite);
    Frames(30);
    EXPECT_EQ(SpriteOf(Window(), "Panel/Emote"), BoostsAssets::cEmoteSecondSprite);
}

// Every picture of the window, the button and the cut-in names a drawn sprite, in both
// languages, so a typo shows here and not as an empty image in play.
TEST_F(SpeedUpTest, EveryPictureIsDrawnInBothLanguages) {
    for (const char* language : {"en", "ja"}) {
        Boot("SampleScene", 7, language);
        Frames(1);
        SceneManagers::Instance()->SpeedUp();
        Frames(1);
        // The flag is set by hand before the call, so the cut-in appears without a reward.
        Manager().mCutin = true;
        Manager().CutIn();
        // Time on the clock makes the button show its double-speed face.
        Manager().mRemainder = 10.0f;
        Frames(2);
        int pictures = 0;
        for (const char* root : {"speedup(Clone)", "speedup_cut(Clone)", "SpeedUpOpen"}) {
            engine::SceneObject* object = Engine().FindObject(root);
            ASSERT_NE(object, nullptr) << root;
            ForEachImage(*object, [&](engine::SceneObject& holder, const engine::Image& image) {
                if (!image.mFillWhenEmpty) {
                    ++pictures;
                    EXPECT_NE(image.GetSprite(), nullptr) << language << " " << root << ": " << holder.Name();
                }
            });
        }
        // Without this lower bound the test would also pass when no picture was visited at all.
        EXPECT_GE(pictures, 9) << language;
    }
}

} // namespace
