#include "boosts/BGChange.h"
#include "engine/Backend.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "foundation/SaveData.h"
#include "support/GameFixture.h"
#include "tutorial/Map_Cutin.h"
#include "windows/SceneManagers.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using IntList = std::vector<std::int32_t>;

class StageTest : public GameFixture {
protected:
    SceneManagers& Scenes() { return *SceneManagers::Instance(); }
    engine::SceneObject* Cutin() { return Engine().FindObject("cutin(Clone)"); }
    Map_Cutin* CutinComponent() { return Cutin() != nullptr ? Cutin()->GetComponent<Map_Cutin>() : nullptr; }
    std::string Text(const std::string& path) {
        return Cutin()->Transform().Find(path)->Object().GetComponent<engine::Label>()->mText;
    }
    std::string StagePicture() {
        const auto& sprite =
            Cutin()->Transform().Find("Banner/Stage")->Object().GetComponent<engine::Image>()->GetSprite();
        return sprite ? sprite->mPath : "";
    }

    /// Two trains of `level` on slots 1 and 2, merged by a drag as a player would.
    void MergeTwo(std::int32_t level) {
        Yard().CreateTrain(level, 1, eTrainState::STOP);
        Yard().CreateTrain(level, 2, eTrainState::STOP);
        Play("drag-slot 1 2\nframes 2");
    }

    /// A saved game whose highest train is `highest`, one train of that level standing on slot 0,
    /// and "BGChange" = `count`.
    void BootSaved(std::int32_t highest, const std::string& count) {
        BootWithSave([&] {
            SaveData::SetInt("mHighestTrain", highest);
            SaveData::SetList("haveTrainID", IntList{highest});
            SaveData::SetList("haveTrainState", IntList{1});
            SaveData::SetList("haveTrainPosition", IntList{0});
            SaveData::SetString(BGChange::cSaveKey, count);
        });
    }
};

TEST_F(StageTest, ReachingLevelEightRevealsTheTrainThenPlaysTheStageCutInAndSavesAtOnce) {
    Frames(1);
    MergeTwo(7);
    EXPECT_EQ(Yard().HighestTrain(), 8);
    EXPECT_EQ(Scenes().State(), SceneState::NewTrain) << "the reveal of level 8 is up";
    ASSERT_EQ(Scenes().Reserved().size(), 1u);
    EXPECT_EQ(Scenes().Reserved().front().mState, SceneState::BGChange) << "the cut-in waits behind it";
    EXPECT_EQ(BGChange::Instance()->Count(), 1);

    // The file holds the announcement already: a game that is killed now (no quit, no save)
    // comes back knowing it was made.
    Boot();
    EXPECT_EQ(SaveData::GetInt(BGChange::cSaveKey, 0), 1);
    Frames(1);
    EXPECT_EQ(BGChange::Instance()->Count(), 1);
}

TEST_F(StageTest, TheCutInShowsTheNewStageAndHandsTheScreenBack) {
    Frames(1);
    MergeTwo(7);
    Frames(20);
    Play("press NewTrainClose\nframes 1");
    ASSERT_NE(Cutin(), nullptr) << StateLine();
    EXPECT_EQ(Scenes().State(), SceneState::BGChange);
    EXPECT_EQ(PlayedSounds().back(), "train_se12");
    EXPECT_EQ(StagePicture(), "sprites/cutin/stage02");
    EXPECT_EQ(Text("Banner/one"), "Go To");
    EXPECT_EQ(Text("Banner/two"), "NextStage！！");

    // While it shows, other announcements wait.
    Scenes().RankUp(0, 0);
    Frames(60);
    EXPECT_TRUE(Scenes().IsSceneReserved(SceneState::Rankup));
    EXPECT_NE(Cutin(), nullptr);
    Frames(66); // 2.1 seconds after it appeared
    EXPECT_EQ(Cutin(), nullptr);
    Frames(1);
    EXPECT_EQ(Scenes().State(), SceneState::Rankup) << "back to the main screen, and the rank-up was served";
}

TEST_F(StageTest, TheFlashBrightensForMoreThanHalfASecondAndFadesAsFast) {
    Frames(1);
    Scenes().BGChange(2);
    Frames(1);
    Map_Cutin* cutin = CutinComponent();
    ASSERT_NE(cutin, nullptr);
    const engine::Image* flash = Cutin()->Transform().Find("bg")->Object().GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(flash->mColor.a, 0.0f) << "white and clear as it appears";
    EXPECT_FLOAT_EQ(flash->mColor.r, 1.0f);
    float peak = 0.0f;
    int lastVisible = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        Frames(1);
        peak = std::max(peak, cutin->Opacity());
        if (flash->mColor.a > 0.0f) {
            lastVisible = frame;
        }
    }
    EXPECT_NEAR(peak, 1.1f, 0.04f) << "about 1.1 at the top, shown fully opaque";
    EXPECT_NEAR(lastVisible / 60.0f, 1.1f, 0.07f) << "gone again after about 1.1 seconds";

    // A first frame longer than the brightening skips it: the fade starts from nothing.
    Map_Cutin* second = nullptr;
    Scenes().SetMain();
    Scenes().BGChange(3);
    Frames(1);
    for (engine::SceneObject* object : Engine().Objects()) {
        if (Map_Cutin* found = object->GetComponent<Map_Cutin>(); found != nullptr && found != cutin) {
            second = found;
        }
    }
    ASSERT_NE(second, nullptr);
    second->Tick(0.6f);
    EXPECT_FLOAT_EQ(second->Alfa(), 0.0f);
    EXPECT_FLOAT_EQ(second->Opacity(), 0.0f);
    second->Tick(0.1f);
    EXPECT_FLOAT_EQ(second->Opacity(), 0.0f) << "the flash stays invisible";
}

TEST_F(StageTest, EachStageIsAnnouncedOnceAcrossRestarts) {
    Frames(1);
    MergeTwo(7);
    // The game closes while the reveal is up and the cut-in still waits: it is not shown again.
    Restart();
    Frames(3);
    EXPECT_EQ(Yard().HighestTrain(), 8);
    EXPECT_TRUE(Scenes().Reserved().empty());
    EXPECT_EQ(Cutin(), nullptr);
    EXPECT_EQ(BGChange::Instance()->Count(), 1);

    // The debug reset of the highest level lets level 8 be reached again: no second announcement.
    Yard().DebugResetHighest();
    MergeTwo(7);
    EXPECT_EQ(Scenes().State(), SceneState::NewTrain) << "the level is revealed again";
    EXPECT_FALSE(Scenes().IsSceneReserved(SceneState::BGChange));
    EXPECT_EQ(SaveData::GetInt(BGChange::cSaveKey, 0), 1);
}

TEST_F(StageTest, ASavedGameAnnouncesOnlyTheStageItsCountLeadsTo) {
    const struct {
        std::int32_t mHighest;
        std::string mSaved;
        std::int32_t mStage; ///< the stage announced, 0 for none
        std::int32_t mCount; ///< the count afterwards
        bool mError;
    } cases[] = {
        // clang-format off
        {8, "0", 2, 1, false},   // never announced: announced now, on the main screen too
        {8, "1", 0, 1, false},   // already announced: the count is reloaded and nothing happens
        {15, "0", 0, 0, false},  // past a stage never announced: none of the later ones either
        {15, "1", 3, 2, false},
        {22, "1", 0, 1, false},
        {22, "2", 4, 3, false},
        {9, "0", 0, 0, false},   // only the first level of a stage counts
        {28, "3", 0, 3, false},  // all made
        {8, "7", 0, 3, true},    // damaged: more announcements than stages
        {8, "-2", 2, 1, true},   // damaged: negative, read as none made
        {8, "two", 2, 1, true},  // damaged: not a number, read as none made
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("highest " + std::to_string(c.mHighest) + ", saved " + c.mSaved);
        BootSaved(c.mHighest, c.mSaved);
        Frames(3);
        EXPECT_EQ(BGChange::Instance()->Count(), c.mCount);
        if (c.mStage == 0) {
            EXPECT_EQ(Cutin(), nullptr);
            EXPECT_TRUE(Scenes().Reserved().empty());
        } else {
            ASSERT_NE(Cutin(), nullptr);
            EXPECT_EQ(CutinComponent()->Stage(), c.mStage);
            EXPECT_EQ(StagePicture(), "sprites/cutin/stage0" + std::to_string(c.mStage));
        }
        int errors = 0;
        for (const std::string& line : LogLines()) {
            errors += line.find("saved BGChange") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(errors, c.mError ? 1 : 0) << "one line for damage, however often the count is read";
        // The next case starts from an empty data folder.
        mRunner.reset();
        mEngine.reset();
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
            std::filesystem::remove_all(entry.path());
        }
    }
}

TEST_F(StageTest, JapaneseTextsAndEveryTextFitsInBothLanguages) {
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        Boot("SampleScene", 7, language);
        Frames(1);
        Scenes().BGChange(4);
        Frames(20); // the banner has slid in
        ASSERT_NE(Cutin(), nullptr);
        if (std::string(language) == "ja") {
            EXPECT_EQ(Text("Banner/one"), "新ステージ");
            EXPECT_EQ(Text("Banner/two"), "突入！！");
        }
        EXPECT_EQ(Cutin()->Transform().Find("Banner")->AnchoredPosition().x, 0.0f);
        engine::TextMeasurer* measurer = Engine().GetPlatform().GetTextMeasurer();
        ASSERT_NE(measurer, nullptr);
        int texts = 0;
        for (const engine::DrawItem& item : Engine().BuildRenderList().items) {
            if (item.kind != engine::DrawItem::Kind::Text ||
                (item.text.text != Text("Banner/one") && item.text.text != Text("Banner/two"))) {
                continue;
            }
            ++texts;
            const auto size = measurer->Measure(item.text);
            ASSERT_TRUE(size);
            EXPECT_LE(size->x, item.text.box.x * item.text.scale + 0.01f) << item.text.text;
            EXPECT_LE(size->y, item.text.box.y * item.text.scale + 0.01f) << item.text.text;
        }
        EXPECT_EQ(texts, 2);
    }
}

} // namespace
