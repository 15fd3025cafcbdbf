#include "tutorial/tutorial.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/SaveData.h"
#include "hud/attach_button.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// The navigator's tutorial, played headless as a new player meets it.
class TutorialTest : public GameFixture {
protected:
    // The flag has to be set before the base SetUp runs, so that it is in place when the game
    // starts.
    void SetUp() override {
        mWithTutorial = true;
        GameFixture::SetUp();
    }

    nlohmann::json State() { return nlohmann::json::parse(StateLine()); }
    tutorial* Window() {
        engine::SceneObject* window = Engine().FindObject("tutorial(Clone)");
        return window != nullptr && !window->IsDestroyed() ? window->GetComponent<tutorial>() : nullptr;
    }
    engine::SceneObject& Part(const std::string& name) {
        engine::SceneObject* root = Engine().FindObject("tutorial(Clone)");
        EXPECT_NE(root, nullptr);
        engine::RectTransform* part = root->Transform().Find(name);
        EXPECT_NE(part, nullptr) << name;
        return part->Object();
    }
    std::string Sprite(const std::string& name) {
        const auto& sprite = Part(name).GetComponent<engine::Image>()->GetSprite();
        return sprite != nullptr ? sprite->mPath : "";
    }
    float PanelScale() { return Part("description_image").Transform().LocalScale().x; }
    /// Waits for the navigator, then taps through the greeting and its panels until it closes.
    void PlayGreeting() {
        Frames(20);
        for (int i = 0; i < 7; ++i) {
            Play("press TutorialNext");
        }
        Frames(25);
        ASSERT_EQ(Window(), nullptr) << "the greeting has closed";
    }
    /// The rare train's caption ("RARE!!") is on the screen.
    bool CaptionShown() {
        engine::SceneObject* effect = Engine().FindObject("Effect_RareTrain(Clone)");
        return effect != nullptr && !effect->IsDestroyed();
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(LogLines().begin(), LogLines().end(), line));
    }
};

TEST_F(TutorialTest, ANewPlayerIsGreetedOverThePausedYardAndThenFindsTheFirstBoxToOpen) {
    Frames(1);
    EXPECT_EQ(Window(), nullptr) << "the greeting comes a moment after the start";
    Frames(2);
    ASSERT_NE(Window(), nullptr);
    nlohmann::json state = State();
    EXPECT_EQ(state["sceneState"], "Tutorial");
    EXPECT_EQ(state["tutorial"], 1);
    EXPECT_EQ(state["slots"][0]["state"], "BOX") << "the new game's box is in the yard under the greeting";
    EXPECT_FALSE(Yard().IsActive());
    EXPECT_EQ(Count("[info] 新規ユーザー"), 1);
    EXPECT_EQ(state["userName"], "NewComer");
    // A tap while the navigator is still coming in does nothing, and she has no balloon yet.
    EXPECT_TRUE(Window()->NaviMoving());
    EXPECT_FALSE(Part("balloon").IsActiveSelf());
    Play("tap 0 0");
    EXPECT_EQ(Window()->Step(), 1);
    Frames(16);
    EXPECT_FALSE(Window()->NaviMoving());
    EXPECT_TRUE(Part("balloon").IsActiveSelf());
    EXPECT_EQ(Sprite("navi"), "sprites/tutorial/navi_a1");
    EXPECT_EQ(Part("balloon").Transform().Find("description_text")->Object().GetComponent<engine::Label>()->mText,
              "Welcome \n new conductor!");
    EXPECT_NE(Part(tutorial::cNextButton).GetComponent<attach_button>(), nullptr) << "the button has the press look";

    // Steps 2 and 3 change the navigator's picture; step 4, pressed after this loop, replaces her
    // with the first panel.
    const std::pair<int, const char*> navi[] = {{2, "sprites/tutorial/navi_b1"}, {3, "sprites/tutorial/navi_a2"}};
    for (const auto& [step, sprite] : navi) {
        Play("press TutorialNext");
        EXPECT_EQ(Window()->Step(), step);
        EXPECT_EQ(Sprite("navi"), sprite);
    }
    EXPECT_TRUE(Part("emote").IsActiveSelf()) << "she cheers at step 3";
    // The panels: the first one grows in over 21 frames, the next ones only change the picture.
    Play("press TutorialNext");
    EXPECT_FALSE(Part("navi").IsActiveSelf());
    EXPECT_FALSE(Part("emote").IsActiveSelf());
    // Measured right after the press, when the growth has barely begun.
    EXPECT_LT(PanelScale(), 0.5f);
    Frames(20);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    EXPECT_EQ(Sprite("description_image"), "sprites/tutorial/tutorial_01_eng");
    for (int step = 5; step <= 7; ++step) {
        Play("press TutorialNext");
        // The picture's number trails the step by 3: step 5 shows tutorial_02 and step 7 shows
        // tutorial_04.
        EXPECT_EQ(Sprite("description_image"), "sprites/tutorial/tutorial_0" + std::to_string(step - 3) + "_eng");
        EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    }
    // The last tap shrinks the panel away and the window closes, without recording the tutorial.
    Play("press TutorialNext");
    EXPECT_EQ(Window()->Step(), 8);
    Frames(10);
    EXPECT_LT(PanelScale(), 1.0f);
    EXPECT_GT(PanelScale(), 0.0f);
    Frames(15);
    EXPECT_EQ(Window(), nullptr);
    state = State();
    EXPECT_EQ(state["sceneState"], "Main");
    // While the window is open this key holds the step number; afterwards it compares equal to
    // null.
    EXPECT_EQ(state["tutorial"], nullptr);
    EXPECT_TRUE(Yard().IsActive());
    // The default is 0 too, so this holds whether the key was never written or was written as 0.
    EXPECT_EQ(SaveData::GetInt(SceneManagers::cTutorialKey, 0), 0);
    // The first box is still there for the player to open.
    ASSERT_EQ(state["slots"][0]["state"], "BOX");
    Play("tap-slot 0");
    EXPECT_EQ(State()["slots"][0]["state"], "BOX_CLEAR");
}

TEST_F(TutorialTest, TheJapaneseBalloonHasAGlyphForEveryCharacter) {
    Boot("SampleScene", 7, "ja");
    Play("frames 20\npress TutorialNext\npress TutorialNext\nframes 1");
    ASSERT_EQ(State()["tutorial"], 3);
    bool found = false;
    for (const engine::DrawText& text : DrawnTexts()) {
        if (text.text == "それでは\n出発進行～！") {
            found = true;
            EXPECT_EQ(BoxedCharacters(text), std::vector<std::string>{});
        }
    }
    EXPECT_TRUE(found) << "the balloon draws its words as they are";
}

TEST_F(TutorialTest, ATapDuringTheShrinkingClosesAtOnce) {
    Frames(20);
    for (int i = 0; i < 7; ++i) {
        Play("press TutorialNext");
    }
    // Three frames leave the panel partly shrunk, since the shrinking takes more than ten. The
    // next press must close the window without any further waiting.
    Frames(3);
    Play("press TutorialNext");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(State()["sceneState"], "Main");
}

TEST_F(TutorialTest, TheRareBoxStartsTheLessonThatEndsInTheBook) {
    PlayGreeting();
    Frames(3600 - Engine().FrameCount() - 1);
    EXPECT_EQ(Window(), nullptr);
    Frames(1);
    ASSERT_TRUE(Logged("[info] 3回目強制レア"));
    ASSERT_NE(Window(), nullptr);
    nlohmann::json state = State();
    EXPECT_EQ(state["tutorial"], 10);
    EXPECT_EQ(state["sceneState"], "Main") << "the lesson waits on the main screen";
    EXPECT_FALSE(Yard().IsActive());
    EXPECT_FALSE(Part("bg").IsActiveSelf());
    // Left alone, the box opens by itself; the navigator speaks once the rare train stands and
    // its reveal, the burst and the "RARE!!" caption, is over. Slots 0 and 1 hold the new game's
    // two boxes, slot 2 the automatic box of 30 s.
    Train* rare = At(3);
    ASSERT_TRUE(rare != nullptr && rare->Rare());
    int opened = -1;
    for (int frame = 0; frame < 900 && Window()->Step() == 10; ++frame) {
        Frames(1);
        if (opened < 0 && rare->State() == eTrainState::STOP) {
            opened = Engine().FrameCount();
            EXPECT_TRUE(CaptionShown()) << "the box opened with the caption";
        }
    }
    ASSERT_GT(opened, 0) << "the box opened by itself";
    EXPECT_EQ(Window()->Step(), 11);
    EXPECT_FALSE(CaptionShown());
    EXPECT_GE(Engine().FrameCount() - opened, 119) << "she waited for the caption's two seconds";
    // Her balloon shows only once she has arrived.
    EXPECT_TRUE(Window()->NaviMoving());
    EXPECT_FALSE(Part("balloon").IsActiveSelf());
    Play("press TutorialNext");
    EXPECT_EQ(Window()->Step(), 11) << "a tap while she comes in does nothing";
    Frames(16);
    EXPECT_TRUE(Part("balloon").IsActiveSelf());
    EXPECT_EQ(Sprite("navi"), "sprites/tutorial/navi_b1");
    Play("press TutorialNext");
    EXPECT_EQ(Sprite("navi"), "sprites/tutorial/navi_b2");
    Play("press TutorialNext");
    EXPECT_EQ(Sprite("description_image"), "sprites/tutorial/tutorial_05_eng");
    Play("press TutorialNext");
    Frames(25);
    // Finished: recorded, and the player is in the book, where the rare train is marked.
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(SaveData::GetInt(SceneManagers::cTutorialKey, 0), 1);
    state = State();
    EXPECT_EQ(state["sceneState"], "Guide");
    EXPECT_EQ(state["book"]["open"], true);
    EXPECT_EQ(state["book"]["entries"][0]["rare"], true);
    Play("press GuideExit");
    EXPECT_TRUE(Yard().IsActive());
    // With the tutorial finished, the drone comes.
    Frames(5400 - Engine().FrameCount() + 2);
    EXPECT_NE(State()["drone"], nullptr);
}

TEST_F(TutorialTest, ATapDuringTheWaitOpensTheRareBoxOnceItHasLandedAndSheSpeaksAfterItsReveal) {
    PlayGreeting();
    Frames(3600 - Engine().FrameCount());
    ASSERT_EQ(Window()->Step(), 10);
    Train* rare = At(3);
    ASSERT_TRUE(rare != nullptr && rare->Rare());
    // Still falling, far above its slot: a tap opens nothing.
    Frames(4);
    ASSERT_GT(rare->Transform().WorldPosition().y, rare->BasePosition().y + 500.0f);
    Play("press TutorialNext");
    EXPECT_EQ(rare->State(), eTrainState::BOX) << "a falling box is not opened";
    EXPECT_EQ(Window()->Step(), 10);
    // Landed: the tap opens it as a tap on it would, and the lesson still waits.
    Frames(40);
    Play("press TutorialNext");
    EXPECT_EQ(rare->State(), eTrainState::BOX_CLEAR);
    EXPECT_EQ(Window()->Step(), 10);
    Frames(31);
    ASSERT_EQ(rare->State(), eTrainState::STOP);
    EXPECT_TRUE(CaptionShown());
    Play("press TutorialNext");
    EXPECT_EQ(Window()->Step(), 10) << "a tap does not cut the reveal short";
    Frames(115);
    EXPECT_EQ(Window()->Step(), 10);
    Frames(5);
    EXPECT_FALSE(CaptionShown());
    EXPECT_EQ(Window()->Step(), 11) << "the caption is over: she comes in";
}

TEST_F(TutorialTest, HerBalloonLeavesTheRareTrainsSlotInSight) {
    struct Case {
        const char* mWhat;
        std::vector<int> mFilled; ///< slots given a train before the rare box comes
        int mRareSlot;
        bool mSecondBoxGone = false; ///< the second box of the new game taken away first
    };
    const Case cases[] = {{"the top row", {}, 2, true}, {"a new game: the second row", {}, 3}, {"the middle", {2}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        Boot();
        PlayGreeting();
        if (c.mSecondBoxGone) {
            Engine().Destroy(At(1)->Object());
            Frames(1);
        }
        for (int slot : c.mFilled) {
            Yard().CreateTrain(1, slot, eTrainState::STOP);
        }
        Frames(3600 - Engine().FrameCount());
        ASSERT_TRUE(At(c.mRareSlot) != nullptr && At(c.mRareSlot)->Rare());
        Frames(40);
        Play("press TutorialNext");
        for (int frame = 0; frame < 300 && Window()->Step() == 10; ++frame) {
            Frames(1);
        }
        Frames(20); // she has come in
        ASSERT_TRUE(Part("balloon").IsActiveSelf());
        // The slot: its train and the marker under it, with its level plate.
        const engine::Rect train = At(c.mRareSlot)->Transform().WorldRect();
        const engine::Rect marker = Yard().ZabutonAt(c.mRareSlot)->Transform().WorldRect();
        for (int step : {11, 12}) {
            ASSERT_EQ(Window()->Step(), step);
            const engine::Rect balloon = Part("balloon").Transform().WorldRect();
            EXPECT_FALSE(balloon.Overlaps(train)) << step;
            EXPECT_FALSE(balloon.Overlaps(marker)) << step;
            EXPECT_LE(balloon.Top(), engine::cReferenceHeight * 0.5f) << "on the screen";
            EXPECT_GE(balloon.Bottom(), Part("navi").Transform().WorldRect().Top() - 20.0f)
                << "above the navigator, not over her";
            Play("press TutorialNext");
        }
    }
}

TEST_F(TutorialTest, AWindowUpWhenTheRareBoxComesKeepsItsButtonsAndTheLessonWaitsForIt) {
    PlayGreeting();
    // Two level-1 trains merge just before the rare box: the new level's reveal is up.
    Yard().CreateTrain(1, 3, eTrainState::STOP);
    Yard().CreateTrain(1, 4, eTrainState::STOP);
    Frames(3580 - Engine().FrameCount());
    Play("drag-slot 3 4");
    Frames(3610 - Engine().FrameCount());
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Step(), 10);
    EXPECT_EQ(State()["sceneState"], "NewTrain");
    Frames(800); // the rare box opens by itself meanwhile, and its caption goes
    EXPECT_EQ(At(2)->State(), eTrainState::STOP);
    EXPECT_EQ(Window()->Step(), 10) << "she waits while the reveal is up";
    Play("press NewTrainClose"); // not covered by the lesson
    Frames(2);
    EXPECT_EQ(State()["sceneState"], "Main");
    EXPECT_EQ(Window()->Step(), 11);
}

TEST_F(TutorialTest, ARareBoxWhileTheGreetingIsUpWaitsForIt) {
    // The player leaves the greeting up past the second automatic box.
    Frames(3602);
    EXPECT_EQ(Window()->Step(), 1);
    int windows = 0;
    for (engine::SceneObject* object : Engine().Objects()) {
        windows += object->Name() == "tutorial(Clone)" ? 1 : 0;
    }
    EXPECT_EQ(windows, 1) << "no second lesson over the first";
    for (int i = 0; i < 7; ++i) {
        Play("press TutorialNext");
    }
    Frames(25);
    ASSERT_NE(Window(), nullptr) << "the rare lesson follows the greeting";
    // At least 10 rather than exactly 10: the box has been in the yard for a while, so the lesson
    // may already have moved past its wait.
    EXPECT_GE(Window()->Step(), 10);
    EXPECT_FALSE(Yard().IsActive());
}

TEST_F(TutorialTest, RenamingToNewFaceGreetsAgainAtTheNextStart) {
    PlayGreeting();
    Restart();
    Frames(3);
    EXPECT_EQ(Window(), nullptr) << "a known player is not greeted";
    // The player renames themself in the profile window.
    Play("press ProfileOpen\nframes 10\npress ProfileName\npress NameClear\ntype NewFace\nenter\npress ProfileClose");
    Restart();
    Frames(3);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Step(), 1);
    // NewFace was typed, yet the name is NewComer again, the same as in a new game.
    EXPECT_EQ(State()["userName"], "NewComer");
}

TEST_F(TutorialTest, AGameSavedBeforeTheTutorialCountsItAsFinished) {
    // A saved number of automatic boxes and the finished flag expected from it. Two boxes or more
    // count as finished, because the second box is the one that starts the lesson; with 0 or 1 the
    // flag stays 0.
    struct Case {
        int mAutoBoxes;
        int mFlag;
    };
    for (const Case c : {Case{2, 1}, Case{7, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.mAutoBoxes);
        BootWithSave([&] {
            SaveData::SetString("mUserName", "Hanako");
            SaveData::SetInt("mAutoBoxCount", c.mAutoBoxes);
        });
        Frames(3);
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(SaveData::GetInt(SceneManagers::cTutorialKey, 0), c.mFlag);
        // The flag doubles as the expected number of log lines. The log has to start afresh with
        // each boot, or the second case would find two.
        EXPECT_EQ(Count("[info] 旧セーブ: チュートリアル済みとみなす"), c.mFlag);
    }
}

TEST_F(TutorialTest, JapaneseTextsAndPanels) {
    // Boots again in Japanese, in place of the game that SetUp started.
    Boot("SampleScene", 7, "ja");
    Frames(20);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Part("balloon").Transform().Find("description_text")->Object().GetComponent<engine::Label>()->mText,
              "ようこそ、新しい\n指令長！");
    for (int i = 0; i < 3; ++i) {
        Play("press TutorialNext");
    }
    EXPECT_EQ(Sprite("description_image"), "sprites/tutorial/description1");
    // The texts and pictures of later steps are asked for by step number, without playing the rare
    // lesson.
    EXPECT_EQ(tutorial::PanelSprite(13), "sprites/tutorial/description5");
    EXPECT_EQ(tutorial::NaviText(12), "「図鑑」で\n確認してみよう!");
}

} // namespace
