/*
 * Plays the drone bonus in a booted game and checks the drone's flight, the window it opens, the
 * two prizes and what the save keeps of them. A test moves the game on by whole frames or by Play
 * scripts, then reads scene objects, managers, the JSON state line or the log. Prizes are reached
 * by three routes: a tapped drone, SceneManagers::Bonus with a chosen kind, or ApplyBonus, which
 * needs no window. BonusTest boots in SetUp and runs one frame, so frame sums start at 1;
 * MedalBonusTest leaves booting to the test, because its medals must be in the save first.
 */
#include "boosts/BonusManager.h"
#include "boosts/BonusUFO.h"
#include "boosts/Scene_DroneBonus.h"
#include "economy/BuffProfit.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/SaveData.h"
#include "services/RewardedVideoService.h"
#include "support/GameFixture.h"
#include "tutorial/TutorialAssets.h"
#include "tutorial/tutorial.h"
#include "windows/SceneManagers.h"
#include "yard/Effect_BoxBonus.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"
#include "yard/TrainSynthesis.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The accessors look their object up on each call and keep nothing, so a test can go on using them
// after the drone or window is gone or the game was restarted.
class BonusTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // This frame counts for the bonus timer, which therefore stands at 1 when a test body
        // begins.
        Frames(1);
    }
    BonusManager& Bonus() { return *BonusManager::Instance(); }
    // Null while no drone flies; the tests use that as the sign that a flight has ended.
    BonusUFO* Drone() { return Bonus().UFO(); }
    /// Runs frames until the timer sends a drone (at most one period); returns the frames run.
    int WaitForDrone() {
        int frames = 0;
        // The drone is looked for before a frame is run, so one that already flies gives 0. The
        // bound ends the loop when no drone is sent, and the expectation then fails instead of the
        // test hanging.
        while (Drone() == nullptr && frames <= BonusManager::cBonusEachTime) {
            Frames(1);
            ++frames;
        }
        EXPECT_NE(Drone(), nullptr);
        return frames;
    }
    /// Runs frames while `condition` holds (at most `limit`); returns the frames run.
    template <class Condition> int FramesWhile(Condition condition, int limit) {
        int frames = 0;
        // The condition is called once before each frame, the first included, so 0 comes back when
        // it is false from the start. A result equal to `limit` usually means that it never turned
        // false. Because of this regular call a condition can also take samples, as the flight
        // test does with the drone's height.
        while (condition() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    engine::SceneObject* Window() { return Engine().FindObject("SceneBonus(Clone)"); }
    Scene_DroneBonus* DroneWindow() {
        // A closed window is passed on as null, so callers assert the result before they use the
        // component.
        engine::SceneObject* window = Window();
        return window != nullptr ? window->GetComponent<Scene_DroneBonus>() : nullptr;
    }
    std::vector<std::string> Buttons() {
        // The names come from the parsed state line, so this is what the game reports as pressable
        // at this moment. A missing list makes the conversion throw, which fails the test rather
        // than looking like an empty list.
        return nlohmann::json::parse(StateLine())["buttons"].get<std::vector<std::string>>();
    }
    bool Offers(const std::string& button) {
        // Held in a local because begin and end must belong to one vector, and Buttons() builds a
        // new one on each call.
        const auto buttons = Buttons();
        return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
    }
    void WaitForVideo() {
        // Loading takes a varying number of frames, so the loop stops as soon as a video is there
        // and gives up after 200. The assertion below leaves just this helper; the calling test
        // still runs on.
        for (int i = 0; i < 200 && !RewardedVideoService::Shared().IsLoaded(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(RewardedVideoService::Shared().IsLoaded());
    }
    /// Fills the first `count` empty slots with standing level-1 trains.
    void Fill(int count) {
        // Occupied slots are skipped without using up `count`, and the loop ends quietly when the
        // yard is full. With a box on slot 0, Fill(3) puts trains on slots 1, 2 and 3.
        for (int slot = 0; slot < Yard().SlotCount() && count > 0; ++slot) {
            if (At(slot) == nullptr) {
                Yard().CreateTrain(1, slot, eTrainState::STOP);
                --count;
            }
        }
    }
    int BonusBoxes() {
        int boxes = 0;
        for (int slot = 0; slot < Yard().SlotCount(); ++slot) {
            // The null test comes first because an empty slot has no train to ask. The whole &&
            // expression picks the 1 or 0 that is added.
            boxes += At(slot) != nullptr && At(slot)->State() == eTrainState::BOX_BONUS ? 1 : 0;
        }
        return boxes;
    }
    std::int32_t Medals() { return UserData::Instance()->Medal(); }
};

// The drone's flight, frame by frame: it comes on the 5400th frame, drops in for about 50 frames,
// hovers from the centre (125 frames to the left point, then 250 a crossing, turning to face the
// way it flies), leaves when its 1800 frames are used and is gone 2 seconds later; the next one
// comes 5400 frames after the first.
TEST_F(BonusTest, TheDroneComesEvery5400FramesFliesItsCourseAndLeaves) {
    Frames(BonusManager::cBonusEachTime - 2); // the set-up ran the first frame
    EXPECT_EQ(Drone(), nullptr);
    // The set-up's 1 frame and the 5398 above make 5399, the last value before the timer starts
    // over. The next frame brings both the drone and the 0.
    EXPECT_EQ(Bonus().Time(), BonusManager::cBonusEachTime - 1);
    Frames(1);
    ASSERT_NE(Drone(), nullptr) << "the 5400th frame sends the drone";
    EXPECT_EQ(Bonus().Time(), 0);
    // The addresses are compared, so the parent must be the very root that the trains hang under
    // and not merely one of the same name.
    EXPECT_EQ(&Drone()->Object().Transform().Parent()->Object(), &Yard().TrainRoot());

    Frames(1);
    // This pointer is good only as long as the drone exists. Once the drone may be gone, the test
    // asks Drone() again instead of following it.
    BonusUFO* drone = Drone();
    EXPECT_EQ(drone->State(), BonusUFO::eState::START);
    EXPECT_FLOAT_EQ(drone->Transform().AnchoredPosition().y, 1300.0f) << "it starts above the screen";
    // The added 1 is the frame run just above, in which the drone was already in START. A drone
    // stuck in that state would give 101 and fail the upper bound.
    const int dropping = 1 + FramesWhile([&] { return drone->State() == BonusUFO::eState::START; }, 100);
    EXPECT_GE(dropping, 50);
    EXPECT_LE(dropping, 51);
    EXPECT_NEAR(drone->Transform().AnchoredPosition().y, 680.0f, 40.0f) << "it has dropped to its height";

    Frames(1);
    EXPECT_NEAR(drone->Transform().AnchoredPosition().x, 0.0f, 4.0f) << "the hover starts over the centre";
    // The scale before the turn is remembered so that the later check tests the change of sign and
    // not a particular size.
    const float facing = drone->Transform().LocalScale().x;
    EXPECT_FALSE(drone->FacesRight());
    // The added 1 is the first hover frame run above. From the centre to -400 is half of a
    // crossing, hence 125 frames against the 250 expected for the full way to the other side.
    const int toLeft = 1 + FramesWhile([&] { return !drone->FacesRight(); }, 400);
    EXPECT_NEAR(toLeft, 125, 1);
    EXPECT_NEAR(drone->Transform().AnchoredPosition().x, -400.0f, 4.0f);
    EXPECT_FLOAT_EQ(drone->Transform().LocalScale().x, -facing) << "it turns to face the way it flies";
    const int crossing = FramesWhile([&] { return drone->FacesRight(); }, 400);
    EXPECT_NEAR(crossing, 250, 1);
    // Both start far outside the flight's heights, so the first sample replaces them.
    float lowest = 2000.0f;
    float highest = -2000.0f;
    // The condition samples the height before it tests the state, so the extremes cover the hover
    // up to the frame in which the drone starts to leave. The expected 620 and 740 lie 60 either
    // side of 680.
    FramesWhile(
        [&] {
            lowest = std::min(lowest, drone->Transform().AnchoredPosition().y);
            highest = std::max(highest, drone->Transform().AnchoredPosition().y);
            return drone->State() == BonusUFO::eState::MOVE;
        },
        2000);
    EXPECT_NEAR(lowest, 620.0f, 1.0f) << "it bobs 60 units either way";
    EXPECT_NEAR(highest, 740.0f, 1.0f);
    EXPECT_EQ(drone->State(), BonusUFO::eState::LEAVE);
    EXPECT_LE(drone->LifeTime(), 0);
    // The place is stored to prove that the sideways movement stops: after 60 frames x must be
    // unchanged while y has grown past 900. Those 60 frames and the 61 further down make the 121
    // after which the drone is gone.
    const float leftAt = drone->Transform().AnchoredPosition().x;
    Frames(60);
    ASSERT_NE(Drone(), nullptr);
    EXPECT_FLOAT_EQ(drone->Transform().AnchoredPosition().x, leftAt) << "it rises straight up";
    EXPECT_GT(drone->Transform().AnchoredPosition().y, 900.0f);
    Frames(61);
    EXPECT_EQ(Drone(), nullptr) << "gone 2 seconds after it left";

    // 1 + 50 + 1750 frames of flight and 121 of leaving have passed since the first drone came.
    const int next = WaitForDrone();
    // 1 + 1799 + 121 is 1921 frames since the timer stood at 0, so the wait must be exactly 3479.
    // This holds only if the timer runs on during the flight and is not started again when the
    // drone leaves.
    EXPECT_EQ(next + 1 + (1800 - 1) + 121, BonusManager::cBonusEachTime);
}

TEST_F(BonusTest, ThePictureChangesEvery10Frames) {
    Bonus().CreateUFO();
    Frames(1);
    const auto picture = [&] { return Drone()->Object().GetComponent<engine::Image>()->GetSprite()->mPath; };
    // The picture follows the engine's frame count and not the drone's age, so the test first
    // moves to a multiple of 20. From frame 40, for example, drone_2 shows up to frame 49, drone_1
    // from 50 and drone_2 again from 60.
    FramesWhile([&] { return Engine().FrameCount() % 20 != 0; }, 20);
    EXPECT_EQ(picture(), "sprites/drone_2");
    Frames(9);
    EXPECT_EQ(picture(), "sprites/drone_2");
    Frames(1);
    EXPECT_EQ(picture(), "sprites/drone_1");
    Frames(10);
    EXPECT_EQ(picture(), "sprites/drone_2");
}

TEST_F(BonusTest, ASecondDroneIsNeverSentWhileOneFlies) {
    Bonus().CreateUFO();
    BonusUFO* first = Drone();
    ASSERT_NE(first, nullptr);
    // The second request must be ignored: it may neither replace the flying drone nor add another
    // beside it.
    Bonus().CreateUFO();
    Frames(1);
    EXPECT_EQ(Drone(), first);
    int drones = 0;
    // Drone() shows just the one the manager holds, so the scene's objects are counted too; a
    // stray second drone would be found here.
    for (engine::SceneObject* object : Engine().Objects()) {
        drones += object->GetComponent<BonusUFO>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(drones, 1);
}

// Under a window the drone ignores taps; its life runs on, so a drone that came behind a window
// may be gone when the window closes.
TEST_F(BonusTest, TheDroneIgnoresTapsWhileTheGameIsPausedAndItsLifeRunsOn) {
    Bonus().CreateUFO();
    // Sixty frames take the drone past its drop of about 50, so it is hovering when the pause
    // comes.
    Frames(60);
    SceneManagers::Instance()->OfflineProfit(100);
    EXPECT_FALSE(Bonus().IsActive());
    EXPECT_FALSE(Drone()->IsActive());
    Play("frames 10\npress OfflineTake\nframes 1"); // the window has popped up
    EXPECT_TRUE(Drone()->IsActive()) << "closing the window resumes the drone";

    // Paused without a window in the way, a tap reaches the drone and does nothing.
    SceneManagers::Instance()->PauseYard(false);
    EXPECT_FALSE(Drone()->IsActive());
    Play("tap-drone");
    ASSERT_NE(Drone(), nullptr);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Main);

    // A whole flight lasts 1800 frames and 121 of leaving, so 2000 would be enough even for a
    // drone that had just come.
    FramesWhile([&] { return Drone() != nullptr; }, 2000);
    EXPECT_EQ(Drone(), nullptr) << "it left while the game was paused";
    SceneManagers::Instance()->PauseYard(true);

    // A drone sent while the game is paused starts inactive.
    SceneManagers::Instance()->PauseYard(false);
    // Sent during a pause, the drone must take over the paused state at its creation, since the
    // pause call was made before it existed. The resume further down must then reach it as well.
    Bonus().CreateUFO();
    Frames(1);
    EXPECT_FALSE(Drone()->IsActive());
    SceneManagers::Instance()->PauseYard(true);
    EXPECT_TRUE(Drone()->IsActive());
}

TEST_F(BonusTest, ATappedDroneOpensTheWindowAndPausesTheGame) {
    Bonus().CreateUFO();
    // Eighty frames put the drone into its hover, well after the drop, before the tap.
    Frames(80);
    Play("tap-drone");
    EXPECT_EQ(Drone(), nullptr) << "the flight ends at once";
    ASSERT_NE(DroneWindow(), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Bonus);
    EXPECT_FALSE(Yard().IsActive());
    EXPECT_FALSE(Bonus().IsActive());
    const auto sounds = PlayedSounds();
    // The sound is looked for anywhere in the list, whereas the closing sound further down must be
    // the last one played.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "train_se05"), sounds.end());
    EXPECT_TRUE(Offers("DroneVideo"));
    EXPECT_TRUE(Offers("DroneExit"));
    EXPECT_FALSE(Offers("DroneMedal")) << "a new player holds no medals";

    Play("press DroneExit");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Main);
    EXPECT_TRUE(Yard().IsActive());
    EXPECT_TRUE(Bonus().IsActive());
    EXPECT_EQ(Bonus().BonusCount(), 0) << "closing takes no prize";
    const auto closed = PlayedSounds();
    EXPECT_EQ(closed.back(), "train_se06");
}

TEST_F(BonusTest, ThePrizeIsTheIncomeBuffAbout31TimesIn100) {
    int coinUp = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        // Each pass opens a window with a newly drawn kind, reads it and closes the window without
        // taking the prize. The frame at the end lets the closed window go before the next one
        // opens.
        Bonus().Bonus();
        ASSERT_NE(DroneWindow(), nullptr);
        coinUp += DroneWindow()->Kind() == eBonusKind::COIN_UP ? 1 : 0;
        DroneWindow()->Close();
        Frames(1);
    }
    // The tolerance accepts 550 to 690 income prizes in 2000 draws. That is a little over three
    // standard deviations (about 0.0103), so chance alone rarely fails the test while a clearly
    // changed share does.
    EXPECT_NEAR(static_cast<double>(coinUp) / draws, 0.31, 0.035);
}

// The window's two prizes in both languages.
TEST_F(BonusTest, TheWindowShowsItsPrizeInBothLanguages) {
    // One expected window. The picture and its horizontal scale depend on the prize alone and the
    // face of the video button on the language alone; the font size depends on both, as the income
    // text has 45 in English and 50 in Japanese.
    struct Case {
        std::string mLanguage;
        eBonusKind mKind;
        std::string mTitle, mText;
        float mFontSize;
        std::string mPicture;
        float mScaleX;
        std::string mVideoFace;
    };
    const Case cases[] = {
        {"en", eBonusKind::BOX, "Drone Bonus!", "×4", 90.0f, "sprites/bonus/train_box_bonus", 1.0f,
         "sprites/movie_eng"},
        {"en", eBonusKind::COIN_UP, "Drone Bonus!", "Income\n×1.5", 45.0f, "sprites/bonus/coinyama", 1.4f,
         "sprites/movie_eng"},
        {"ja", eBonusKind::BOX, "ドローンボーナス！", "×4", 90.0f, "sprites/bonus/train_box_bonus", 1.0f,
         "sprites/ui_buttonKoukoku"},
        {"ja", eBonusKind::COIN_UP, "ドローンボーナス！", "収益\n×1.5", 50.0f, "sprites/bonus/coinyama", 1.4f,
         "sprites/ui_buttonKoukoku"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLanguage + " " + c.mText);
        // The language is given at boot, so each case starts the game again, which also leaves the
        // last case's window behind.
        Boot("SampleScene", 7, c.mLanguage);
        Frames(1);
        SceneManagers::Instance()->Bonus(c.mKind);
        ASSERT_NE(Window(), nullptr);
        const auto find = [&](const char* path) { return &Window()->Transform().Find(path)->Object(); };
        EXPECT_EQ(find("Panel/Title")->GetComponent<engine::Label>()->mText, c.mTitle);
        const auto* text = find("Panel/Text")->GetComponent<engine::Label>();
        EXPECT_EQ(text->mText, c.mText);
        EXPECT_FLOAT_EQ(text->mFontSize, c.mFontSize);
        const auto* main = find("Panel/Main")->GetComponent<engine::Image>();
        ASSERT_NE(main->GetSprite(), nullptr);
        EXPECT_EQ(main->GetSprite()->mPath, c.mPicture);
        EXPECT_FLOAT_EQ(main->Transform().LocalScale().x, c.mScaleX);
        EXPECT_EQ(find("Panel/DroneVideo")->GetComponent<engine::Image>()->GetSprite()->mPath, c.mVideoFace);
        // Every picture of the window is drawn.
        ForEachImage(*Window(), [](engine::SceneObject& object, const engine::Image& image) {
            // An image with mFillWhenEmpty set may have no sprite, so it is passed over; any other
            // one without a sprite is an error, and the object's name tells which.
            if (!image.mFillWhenEmpty) {
                EXPECT_NE(image.GetSprite(), nullptr) << object.Name();
            }
        });
    }
}

TEST_F(BonusTest, TheLightPulsesUpTo055AndBackDown) {
    SceneManagers::Instance()->Bonus(eBonusKind::BOX);
    const auto* light = Window()->Transform().Find("Panel/Light")->Object().GetComponent<engine::Image>();
    float top = 0.0f;
    int rising = 0;
    // `top` takes the alpha before each frame, so the loop ends with the peak in `top` and the
    // light already one step below it. 36 steps reach 0.54 and the 37th reaches 0.555, the first
    // value past 0.55.
    while (light->mColor.a >= top && rising < 100) {
        top = light->mColor.a;
        Frames(1);
        ++rising;
    }
    EXPECT_NEAR(top, 0.555f, 0.001f);
    EXPECT_EQ(rising, 38) << "37 steps of 0.015 up, seen one frame later as the first step down";
    // The fall starts from 0.54, the step already seen, and 0.54 / 0.015 is 36. One frame either
    // way is left for rounding.
    const int falling = FramesWhile([&] { return light->mColor.a > 0.0f; }, 100);
    EXPECT_NEAR(falling, 36, 1);
}

// A watched video gives the prize on the window's next frame; a video closed early gives nothing
// and leaves the window; no video ready leaves everything as it was.
TEST_F(BonusTest, AWatchedVideoGivesThePrizeAndAnEarlyCloseNothing) {
    WaitForVideo();
    SceneManagers::Instance()->Bonus(eBonusKind::COIN_UP);
    Play("frames 2\npress DroneVideo\nframes 60\nads close\nframes 2");
    ASSERT_NE(Window(), nullptr) << "closed early: the window stays";
    EXPECT_TRUE(GameManager::Instance()->Buffs().empty());
    // The first video is used up, so another must be loaded before the button can show one again.
    WaitForVideo();
    Play("press DroneVideo\nframes 2\nads watch");
    EXPECT_EQ(Window(), nullptr);
    const auto buffs = GameManager::Instance()->Buffs();
    // An assertion and not an expectation, because the next line reads the first element.
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0]->BuffKind(), BuffProfit::eBuffKind::BONUS);
    Frames(1); // the badge follows the buffs every frame
    EXPECT_EQ(GameManager::Instance()->BadgeText(), "X1.5");
    EXPECT_EQ(Bonus().BonusCount(), 1);
    EXPECT_TRUE(Yard().IsActive());

    // From here on no video is ready, so the press below must start neither a video nor a prize.
    Play("ads none\nframes 60");
    SceneManagers::Instance()->Bonus(eBonusKind::BOX);
    Play("frames 2\npress DroneVideo\nframes 2");
    EXPECT_FALSE(RewardedVideoService::Shared().IsShowing());
    ASSERT_NE(Window(), nullptr) << "no video ready: nothing happens";
    EXPECT_EQ(Bonus().BonusCount(), 1);

    // A reward only marks the window; the prize follows on the window's next frame.
    DroneWindow()->SetCompleted(true);
    EXPECT_EQ(Bonus().BonusCount(), 1);
    Frames(1);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Bonus().BonusCount(), 2);
}

// The reward came but the game closes before the window's next frame: the prize is given before
// the save, not lost.
TEST_F(BonusTest, APrizeWatchedForJustBeforeTheGameClosesIsKept) {
    SceneManagers::Instance()->Bonus(eBonusKind::COIN_UP);
    Frames(2);
    DroneWindow()->SetCompleted(true);
    // No frame runs between the mark and the restart, so the window's own update has no chance to
    // give the prize; it has to come from the closing of the game.
    Restart();
    Frames(1);
    EXPECT_EQ(Bonus().BonusCount(), 1);
    const auto buffs = GameManager::Instance()->Buffs();
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0]->BuffKind(), BuffProfit::eBuffKind::BONUS);

    // A window without the reward is left alone: closing the game takes no prize.
    SceneManagers::Instance()->Bonus(eBonusKind::COIN_UP);
    Frames(2);
    Restart();
    Frames(1);
    // Still the 1 from the first half, read back from the save: the unmarked window added nothing.
    EXPECT_EQ(Bonus().BonusCount(), 1);
}

TEST_F(BonusTest, AnotherIncomePrizeRenewsTheBuffToAFullMinute) {
    GameManager::Instance()->SetBuffBonus();
    // The thousand frames use up part of the buff, so a full time afterwards can only come from
    // the renewal.
    Frames(1000);
    Bonus().ApplyBonus(eBonusKind::COIN_UP);
    const auto buffs = GameManager::Instance()->Buffs();
    ASSERT_EQ(buffs.size(), 1u);
    // No frame runs after ApplyBonus, which is why the time can be compared exactly. The single
    // entry above shows that the prize renews the buff instead of stacking a second one.
    EXPECT_EQ(buffs[0]->BuffTime(), BuffProfit::cBuffTime);
}

// For tests that need medals from the start. They must call BootWithMedals before anything else,
// since no game runs until then.
class MedalBonusTest : public BonusTest {
protected:
    // Left empty on purpose of order: the inherited set-up would boot a game before the save with
    // the medals is written.
    void SetUp() override {}
    void BootWithMedals(std::int32_t medals) {
        BootWithSave([medals] {
            SaveData::SetString("mUserName", "Player");
            SaveData::SetInt("mMedal", medals);
        });
        // Stands in for the frame that BonusTest's set-up runs, so both fixtures begin at the same
        // point.
        Frames(1);
    }
};

// Three medals take the prize; the medal offer is there only while the player holds three, so the
// balance never goes below 0.
TEST_F(MedalBonusTest, ThreeMedalsTakeThePrizeAndFewerAreNotOffered) {
    BootWithMedals(5);
    Bonus().CreateUFO();
    Frames(80);
    Play("tap-drone");
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Offers("DroneMedal"));
    // Read before the press, because the window is gone afterwards. A tapped drone draws its kind
    // at random, so both prizes are checked below: boxes stand in the yard at once, while the
    // badge needs one more frame.
    const eBonusKind kind = DroneWindow()->Kind();
    Play("press DroneMedal");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Medals(), 2);
    EXPECT_EQ(Bonus().BonusCount(), 1);
    if (kind == eBonusKind::BOX) {
        EXPECT_EQ(BonusBoxes(), 4);
    } else {
        Frames(1);
        EXPECT_EQ(GameManager::Instance()->BadgeText(), "X1.5");
    }

    SceneManagers::Instance()->Bonus(eBonusKind::BOX);
    Frames(1);
    EXPECT_FALSE(Offers("DroneMedal")) << "two medals are not enough";
    // The handler is called directly, past the button that is not offered, to show that it checks
    // the balance itself: with 2 medals held it takes none, gives no prize and leaves the window
    // open.
    DroneWindow()->DiaButton();
    EXPECT_EQ(Medals(), 2);
    EXPECT_EQ(Bonus().BonusCount(), 1);
    EXPECT_NE(Window(), nullptr);
    EXPECT_TRUE(Logged("[error] drone prize for medals refused: 2 medals held, 3 needed"));
}

TEST_F(MedalBonusTest, ExactlyThreeMedalsLeaveNone) {
    BootWithMedals(3);
    SceneManagers::Instance()->Bonus(eBonusKind::BOX);
    Frames(1);
    ASSERT_TRUE(Offers("DroneMedal"));
    Play("press DroneMedal");
    EXPECT_EQ(Medals(), 0);
    // The display carries the balance as text, hence a string and not a number.
    EXPECT_EQ(nlohmann::json::parse(StateLine())["hud"]["medal"], "0");
}

// Four bonus boxes on a yard with two free slots: two fall on the free slots, two wait and fall
// as slots free up.
TEST_F(BonusTest, FourBoxesOnANearlyFullYardWaitForFreeSlots) {
    ASSERT_EQ(Yard().SlotCount(), 6);
    // The trains take slots 1 to 3, which leaves 4 and 5 free: of the four boxes two land and two
    // wait.
    Fill(3); // the new game's first box stands on slot 0
    const std::int32_t bonusID = UserData::Instance()->GetBoxData(Yard().HighestTrain()).mBonusID;
    Bonus().ApplyBonus(eBonusKind::BOX);
    EXPECT_EQ(BonusBoxes(), 2);
    EXPECT_EQ(Yard().WaitingBoxes(), (std::vector<std::int32_t>{bonusID, bonusID}));
    EXPECT_EQ(Bonus().BonusCount(), 1);
    // A few frames without a free slot must not lose or place a waiting box.
    Frames(3);
    EXPECT_EQ(Yard().WaitingBoxes().size(), 2u) << "the yard stays full";

    // Trashing the train frees slot 1, and the yard fills it within the next frame: three boxes
    // stand and one waits.
    Play("drag-slot 1 trash");
    Frames(1);
    EXPECT_EQ(BonusBoxes(), 3);
    EXPECT_EQ(Yard().WaitingBoxes().size(), 1u);
    EXPECT_EQ(At(1)->State(), eTrainState::BOX_BONUS) << "the box falls on the slot that was freed";
    EXPECT_EQ(At(1)->ID(), bonusID);
}

// The prize taken from a tapped drone with a video, the game paused in the middle of the video,
// on a full yard: all four boxes wait, survive a restart, and land in order as slots free up.
TEST_F(BonusTest, FourBoxesWonOnAFullYardAllWaitSurviveARestartAndArriveInOrder) {
    // Asks for more trains than there are free slots; Fill stops at the end of the yard, so this
    // simply fills it.
    Fill(Yard().SlotCount());
    WaitForVideo();
    const std::int32_t bonusID = UserData::Instance()->GetBoxData(Yard().HighestTrain()).mBonusID;
    SceneManagers::Instance()->Bonus(eBonusKind::BOX);
    // The sixty frames bring the video well under way before the game goes to the background and
    // returns.
    Play("frames 2\npress DroneVideo\nframes 60\nbackground\nforeground\nframes 5");
    ASSERT_TRUE(RewardedVideoService::Shared().IsShowing()) << "the pause leaves the video playing";
    Play("ads watch\nframes 120");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Bonus().BonusCount(), 1);
    const std::vector<std::int32_t> four(4, bonusID);
    EXPECT_EQ(Yard().WaitingBoxes(), four) << "all four wait on a full yard";

    Restart(30.0);
    Frames(2);
    EXPECT_EQ(Yard().WaitingBoxes(), four) << "paid for: kept across a restart";
    // The yard was saved full, so the restart must not find room for a box.
    EXPECT_EQ(BonusBoxes(), 0);
    // Each round frees one slot and expects one box on it, so the waiting list shrinks 3, 2, 1, 0.
    for (int freed = 1; freed <= 4; ++freed) {
        Play("drag-slot " + std::to_string(freed) + " trash\nframes 1");
        ASSERT_NE(At(freed), nullptr);
        EXPECT_EQ(At(freed)->State(), eTrainState::BOX_BONUS) << "slot " << freed;
        EXPECT_EQ(Yard().WaitingBoxes().size(), static_cast<std::size_t>(4 - freed));
    }
    EXPECT_EQ(BonusBoxes(), 4);
}

TEST_F(BonusTest, SavedWaitingBoxesThatCannotBeAreDroppedWithAnErrorLine) {
    // An older save has no list of waiting boxes: none wait.
    BootWithSave([] { SaveData::SetInt("mBonusCount", 3); });
    Frames(1);
    EXPECT_TRUE(Yard().WaitingBoxes().empty());

    BootWithSave([] {
        // Six trains on the six slots keep the yard full, so no waiting box can land and the list
        // can be compared as it was loaded. Dropping 999 must keep 2 and 3 in their order.
        SaveData::SetList("haveTrainID", std::vector<std::int32_t>{1, 1, 1, 1, 1, 1});
        SaveData::SetList("haveTrainState", std::vector<std::int32_t>{1, 1, 1, 1, 1, 1});
        SaveData::SetList("haveTrainPosition", std::vector<std::int32_t>{0, 1, 2, 3, 4, 5});
        SaveData::SetList(TrainManager::cWaitingBoxesKey, std::vector<std::int32_t>{2, 999, 3});
    });
    Frames(2);
    EXPECT_EQ(Yard().WaitingBoxes(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_TRUE(Logged("[error] saved waiting bonus box 999 is not in the catalogue; it is dropped"));

    BootWithSave([] {
        SaveData::SetList(TrainManager::cWaitingBoxesKey,
                          std::vector<std::int32_t>(TrainManager::cMaxWaitingBoxes + 10, 2));
    });
    Frames(1);
    // This save has no trains, so some boxes may land in the first frame. Counting the waiting and
    // the landed ones together gives the cap whatever their split: the ten too many are dropped.
    EXPECT_EQ(Yard().WaitingBoxes().size() + static_cast<std::size_t>(BonusBoxes()), TrainManager::cMaxWaitingBoxes);
}

// The gold glow comes on a bonus box's fifth frame, follows it, and goes when it starts to open.
TEST_F(BonusTest, ABonusBoxGlowsGoldUntilItOpens) {
    // The trains stand on slots 1 to 4 and slot 5 stays free. One of the prize's four boxes lands
    // there and three wait, so exactly one glow can be expected.
    Fill(Yard().SlotCount() - 2); // one slot stays free beside the new game's first box
    const auto glows = [&] {
        std::vector<Effect_BoxBonus*> found;
        for (engine::SceneObject* object : Engine().Objects()) {
            // A destroyed object can still be in the engine's list, so it is left out; otherwise
            // the glow would seem to outlive the tap.
            if (auto* glow = object->GetComponent<Effect_BoxBonus>(); glow != nullptr && !object->IsDestroyed()) {
                found.push_back(glow);
            }
        }
        return found;
    };
    Bonus().ApplyBonus(eBonusKind::BOX);
    Train* box = At(Yard().SlotCount() - 1);
    ASSERT_NE(box, nullptr);
    Frames(4);
    EXPECT_TRUE(glows().empty());
    Frames(1);
    ASSERT_EQ(glows().size(), 1u) << "on the box's fifth frame";
    Effect_BoxBonus* glow = glows()[0];
    EXPECT_EQ(glow->Parent(), box);
    EXPECT_EQ(&glow->Object().Transform().Parent()->Object(), &Yard().TrainRoot());
    Frames(30);
    const engine::Vec3 at = glow->Transform().WorldPosition();
    const engine::Vec3 boxAt = box->Transform().WorldPosition();
    EXPECT_NEAR(at.x, boxAt.x, 0.5f);
    EXPECT_NEAR(at.y, boxAt.y, 20.0f) << "it follows the box down (one frame behind)";
    Play("tap-slot " + std::to_string(box->Key()));
    EXPECT_TRUE(glows().empty()) << "gone once the box rocks";

    // Other boxes get no glow.
    Yard().CreateTrain(1, box->Key(), eTrainState::BOX);
    Frames(10);
    EXPECT_TRUE(glows().empty());
}

TEST_F(BonusTest, APrizesFourBoxesComeDownOneAfterAnotherUnderAnX4) {
    Bonus().ApplyBonus(eBonusKind::BOX);
    std::vector<Train*> boxes;
    // Slot 0 holds the new game's first box, so the four prize boxes take slots 1 to 4 without
    // waiting.
    for (int slot = 1; slot <= BonusManager::cBonusBoxes; ++slot) {
        ASSERT_NE(At(slot), nullptr) << "every box has its slot (and is saved) at once";
        EXPECT_EQ(At(slot)->State(), eTrainState::BOX_BONUS);
        boxes.push_back(At(slot));
    }
    const engine::SceneObject* count = Engine().FindObject(BonusManager::cBoxCountName);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<engine::Label>()->mText, "×4");
    // A box waiting its turn stands 1200 units above its slot; a falling one has left that place.
    const auto above = [](const Train* box) {
        // 1199 and not 1200 leaves one unit for rounding.
        return box->Transform().AnchoredPosition().y >= TrainManager::GetTrainPosition(box->Key()).y + 1199.0f;
    };
    const auto drops = [this] {
        const auto sounds = PlayedSounds();
        return std::count(sounds.begin(), sounds.end(), "train_se_drop");
    };
    // Half a gap in, just the first box has started. Another whole gap makes one and a half, so
    // the second has started too, while the third waits until two gaps have passed.
    Frames(BonusManager::cDropGapFrames / 2);
    EXPECT_FALSE(above(boxes[0])) << "the first is on its way down";
    EXPECT_TRUE(above(boxes[1]) && above(boxes[2]) && above(boxes[3])) << "the others wait their turn";
    Frames(BonusManager::cDropGapFrames);
    EXPECT_FALSE(above(boxes[1]));
    EXPECT_TRUE(above(boxes[2]));
    for (int i = 0; i < 120 && drops() < BonusManager::cBonusBoxes; ++i) {
        Frames(1);
    }
    EXPECT_EQ(drops(), BonusManager::cBonusBoxes) << "each sounds as it lands";
    // The label's time in seconds becomes frames at 60 a second, and 15 more give it room to
    // disappear.
    Frames(static_cast<int>(BonusManager::cBoxCountSeconds * 60.0f) + 15);
    EXPECT_EQ(Engine().FindObject(BonusManager::cBoxCountName), nullptr);
}

TEST_F(BonusTest, ThePrizeCountSurvivesARestartAndADamagedCountBecomesZero) {
    Bonus().ApplyBonus(eBonusKind::COIN_UP);
    Bonus().ApplyBonus(eBonusKind::BOX);
    EXPECT_EQ(Bonus().BonusCount(), 2);
    Restart();
    Frames(1);
    EXPECT_EQ(Bonus().BonusCount(), 2);
    EXPECT_EQ(nlohmann::json::parse(StateLine())["bonusCount"], 2);

    BootWithSave([] { SaveData::SetInt("mBonusCount", -7); });
    Frames(1);
    EXPECT_EQ(Bonus().BonusCount(), 0);
    // Exactly one line is wanted, so a repair that reports twice fails as well.
    EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), "[error] saved mBonusCount -7 is negative; it is now 0"),
              1);

    // The largest 32-bit signed value: one more prize would overflow it.
    BootWithSave([] { SaveData::SetInt("mBonusCount", 2147483647); });
    Frames(1);
    Bonus().ApplyBonus(eBonusKind::COIN_UP);
    EXPECT_EQ(Bonus().BonusCount(), 2147483647) << "the count stops at the top instead of wrapping";
}

// While the game has a tutorial, the drone waits until it was completed; the timer keeps trying
// every period.
TEST_F(BonusTest, TheDroneWaitsForTheEndOfTheTutorial) {
    // Registering an empty template under the tutorial's name is enough to make HasTutorial()
    // true; the tutorial itself does nothing here.
    Engine().Templates().Register(TutorialAssets::cTutorialTemplate, [](engine::SceneObject&) {});
    ASSERT_TRUE(SceneManagers::Instance()->HasTutorial());
    Bonus().CreateUFO();
    EXPECT_EQ(Drone(), nullptr);
    // With the set-up's frame these make 5401, so the timer has passed one period, sent nothing
    // and stands at 1.
    Frames(BonusManager::cBonusEachTime);
    EXPECT_EQ(Drone(), nullptr);
    EXPECT_EQ(Bonus().Time(), 1) << "the timer ran on";
    SceneManagers::Instance()->Save(); // the tutorial's end
    // 1 + 5398 is 5399, one short of the period, so the drone is due on the very next frame.
    Frames(BonusManager::cBonusEachTime - 2);
    EXPECT_EQ(Drone(), nullptr);
    Frames(1);
    EXPECT_NE(Drone(), nullptr);
    EXPECT_EQ(SaveData::GetInt("mTutorial", 0), 1);
}

TEST_F(BonusTest, WithoutATutorialTheDroneComesAndTheFlagStaysUnset) {
    ASSERT_FALSE(SceneManagers::Instance()->HasTutorial());
    Bonus().CreateUFO();
    EXPECT_NE(Drone(), nullptr);
    // Asking for the key tells an unset flag from one saved as 0, which GetInt with a default of 0
    // could not.
    EXPECT_FALSE(SaveData::ContainsKey("mTutorial"));
}

// The prize count reaches the lucky merges of levels 13 and 27.
TEST_F(BonusTest, ThePrizeCountOpensTheLuckyMergesOf13And27) {
    GameManager::Instance()->SetRailState(eRailState::FOUR);
    engine::SceneObject* object = Yard().CreateTrain(13, 1, eTrainState::STOP);
    const Train& dropped = *object->GetComponent<Train>();
    // Runs 3000 merges of the same train and returns the share that gave `special`. A result that
    // is neither of the two IDs fails the test at once with its value.
    const auto share = [&](std::int32_t special, std::int32_t normal) {
        int specials = 0;
        for (int i = 0; i < 3000; ++i) {
            TrainSynthesis merge;
            const std::int32_t result = merge.Check(dropped);
            EXPECT_TRUE(result == normal || result == special) << result;
            specials += result == special ? 1 : 0;
        }
        return specials / 3000.0;
    };
    // The count is the threshold's two sides: at 49 not one special may come, so an exact 0 is
    // right, and at 50 about 4 in 100 do. The tolerance accepts 84 to 156 of 3000.
    Bonus().SetBonusCount(49);
    EXPECT_EQ(share(51, 14), 0.0);
    Bonus().SetBonusCount(50);
    EXPECT_NEAR(share(51, 14), 0.04, 0.012);
}

} // namespace
