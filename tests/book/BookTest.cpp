#include "book/BookText.h"
#include "book/guideController.h"
#include "book/guide_anim.h"
#include "book/guide_new.h"
#include "book/guide_train_data.h"
#include "book/guide_train_detail.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextInput.h"
#include "foundation/SaveData.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

class BookTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }

    /// A game whose yard is empty, with the given highest level and trains collected so far.
    void BootWith(std::int32_t highest, const std::map<std::int32_t, std::pair<int, int>>& counts,
                  const std::string& language = "en") {
        const auto write = [&] {
            SaveData::SetInt("mHighestTrain", highest);
            for (const char* key : {"haveTrainID", "haveTrainState", "haveTrainPosition"}) {
                SaveData::SetList(key, std::vector<std::int32_t>{});
            }
            std::vector<std::int32_t> ids;
            std::vector<std::int32_t> total;
            std::vector<std::int32_t> rare;
            for (const auto& [id, count] : counts) {
                ids.push_back(id);
                total.push_back(count.first);
                rare.push_back(count.second);
            }
            SaveData::SetList("trainID", ids);
            SaveData::SetList("trainCount", total);
            SaveData::SetList("rareTrainCount", rare);
        };
        BootWithSave(write, language);
        Frames(1);
    }

    engine::SceneObject* Find(const std::string& name) { return Engine().FindObject(name); }
    engine::SceneObject* Book() { return Find(guideController::cInstance); }
    engine::SceneObject* Card() { return Find(guide_train_detail::cInstance); }
    engine::RectTransform& Part(engine::SceneObject* root, const std::string& path) {
        engine::RectTransform* found = path.empty() ? &root->Transform() : root->Transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string Sprite(engine::SceneObject* root, const std::string& path) {
        const auto* image = Part(root, path).Object().GetComponent<engine::Image>();
        return image != nullptr && image->GetSprite() ? image->GetSprite()->mPath : "";
    }
    std::string Text(engine::SceneObject* root, const std::string& path) {
        return Part(root, path).Object().GetComponent<engine::Label>()->mText;
    }
    bool Shown(engine::SceneObject* root, const std::string& path) { return Part(root, path).Object().IsActiveSelf(); }
    engine::SceneObject* Entry(std::int32_t id) { return Find(guide_train_data::ObjectName(id)); }
    std::string Picture(std::int32_t id) { return Sprite(Entry(id), "Train"); }
    std::string File(std::int32_t id) { return "sprites/train/" + Yard().GetTrainData(id)->mFileName; }
    /// The page shown, 1 to 4, or 0.
    int VisiblePage() {
        const nlohmann::json book = nlohmann::json::parse(StateLine())["book"];
        return book["page"].is_null() ? 0 : book["page"].get<int>();
    }
    nlohmann::json BookEntry(std::int32_t id) {
        const nlohmann::json state = nlohmann::json::parse(StateLine());
        for (const auto& entry : state["book"]["entries"]) {
            if (entry["id"] == id) {
                return entry;
            }
        }
        return nullptr;
    }
    bool Reachable(const std::string& name) {
        const engine::SceneObject* object = Find(name);
        return object != nullptr && engine::Button::ReachOf(*object).mReachable;
    }
    Train& Standing(std::int32_t id, std::int32_t slot) {
        Train& train = *Yard().CreateTrain(id, slot, eTrainState::STOP)->GetComponent<Train>();
        train.ChangeState(eTrainState::STOP);
        return train;
    }
};

TEST_F(BookTest, ANewGameShowsOnlyLevelOneAndBuildsOnlyThePageShown) {
    EXPECT_FALSE(guide_new::Instance()->IsOn()) << "the badge starts hidden";
    Play("press GuideOpen\nframes 1");
    ASSERT_NE(Book(), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Guide);
    EXPECT_FALSE(Yard().IsActive()) << "the yard is paused under the book";
    EXPECT_EQ(PlayedSounds().back(), "train_se05");
    engine::RectTransform& pages = Part(Book(), "Panel/Pages");
    ASSERT_EQ(pages.ChildCount(), 4);
    // All four page objects exist from the start, but only the first is active. Their entries are
    // another matter: entry 8, the first of page 2, is still missing further down.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages.GetChild(i)->Object().Name(), "guidechildren(Clone)" + std::to_string(i + 1));
        EXPECT_EQ(pages.GetChild(i)->Object().IsActiveSelf(), i == 0) << i;
    }
    EXPECT_EQ(Text(&pages.GetChild(0)->Object(), "PageTitle"), "Page：1");
    EXPECT_EQ(Text(Book(), "Panel/Header/Title"), "Trains book");

    EXPECT_EQ(Picture(1), File(1) + "1");
    EXPECT_EQ(Text(Entry(1), "Name"), "????") << "level 1 is reached, but the first box is not counted";
    // Levels 2 to 7 are above the highest level of a new game, so they show the unknown picture,
    // no name, and count as unseen.
    for (std::int32_t id = 2; id <= 7; ++id) {
        EXPECT_EQ(Picture(id), File(id) + "3") << id;
        EXPECT_EQ(Text(Entry(id), "Name"), "????") << id;
        EXPECT_FALSE(BookEntry(id)["seen"].get<bool>()) << id;
    }
    EXPECT_TRUE(BookEntry(1)["seen"].get<bool>());
    // A page holds seven levels and one special train: page 1 has 1 to 7 and 50. The special entry
    // differs by its background even while it is unknown.
    EXPECT_EQ(Picture(50), File(50) + "3");
    EXPECT_EQ(Sprite(Entry(50), ""), "sprites/guide/zukan_sitajiki_rare");
    EXPECT_EQ(Sprite(Entry(7), ""), "sprites/guide/zukan_sitajiki");
    EXPECT_EQ(Entry(8), nullptr) << "page 2's entries wait until page 2 is shown";

    // Two columns, rows 260 apart, the special train beside the seventh level.
    const std::vector<std::pair<float, float>> grid = {{-200, 270},  {200, 270},  {-200, 10},  {200, 10},
                                                       {-200, -250}, {200, -250}, {-200, -510}};
    // Ids start at 1 and the grid at 0, so id 3 is compared with grid[2], which is (-200, 10):
    // first column, second row.
    for (std::int32_t id = 1; id <= 7; ++id) {
        const engine::Vec3 at = Entry(id)->Transform().AnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, grid[id - 1].first) << id;
        EXPECT_FLOAT_EQ(at.y, grid[id - 1].second) << id;
    }
    EXPECT_FLOAT_EQ(Entry(50)->Transform().AnchoredPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(Entry(50)->Transform().AnchoredPosition().y, -510.0f);

    Play("press GuideExit\nframes 1");
    EXPECT_EQ(Book(), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Main);
    EXPECT_TRUE(Yard().IsActive());
    EXPECT_EQ(PlayedSounds().back(), "train_se06");
}

TEST_F(BookTest, EntriesShowWhatWasReachedAndCollected) {
    BootWith(9, {{3, {4, 1}}, {9, {1, 0}}, {12, {2, 0}}, {52, {1, 0}}});
    Play("press GuideOpen\nframes 1\npress arrow_next1\nframes 1");
    EXPECT_EQ(Picture(9), File(9) + "1");
    EXPECT_EQ(Picture(10), File(10) + "3");
    EXPECT_EQ(Text(Entry(9), "Name"), Yard().GetTrainData(9)->mTrainNameEng);
    EXPECT_EQ(Text(Entry(12), "Name"), Yard().GetTrainData(12)->mTrainNameEng)
        << "a train collected (bought, say) shows its name, even as a silhouette";
    EXPECT_EQ(Text(Entry(12), "Number"), "No.012");
    EXPECT_EQ(Text(Entry(12), "Collected"), "2");
    EXPECT_EQ(Text(Entry(12), "ProfitPlate"), "Income");
    EXPECT_EQ(Text(Entry(12), "CollectedPlate"), "Collected");
    EXPECT_EQ(Picture(51), File(51) + "3");
    EXPECT_FALSE(Shown(Entry(9), "Badge"));

    Play("press GuideEntry10\nframes 1");
    EXPECT_EQ(Card(), nullptr) << "a level not reached does not open";
    Play("press GuideEntry9\nframes 1");
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Text(Card(), "Panel/Number"), "No.009");
    EXPECT_EQ(Text(Card(), "Panel/Name"), Yard().GetTrainData(9)->mTrainNameEng);
    EXPECT_EQ(Text(Card(), "Panel/Collected"), "1");
    EXPECT_EQ(Text(Card(), "Panel/Profit"), BookText::DetailProfit(Yard().GetTrainData(9)->mProfit));
    EXPECT_FALSE(Text(Card(), "Panel/Profile").empty());
    Play("press DetailExit\nframes 1");
    EXPECT_EQ(Card(), nullptr);
    EXPECT_NE(Book(), nullptr) << "the book stays open under the card";
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Guide);
    EXPECT_EQ(PlayedSounds().back(), "train_se06");
    Play("press GuideEntry9\nframes 1");
    SceneManagers::Instance()->GuideExit();
    Frames(1);
    EXPECT_EQ(Card(), nullptr) << "closing the book takes its card with it";
    EXPECT_EQ(Book(), nullptr);
    Play("press GuideOpen\nframes 1\npress arrow_next1\nframes 1");

    Play("press arrow_back2\nframes 1");
    EXPECT_EQ(Sprite(Entry(3), "Badge"), "sprites/guide/zukan_rareget_icon_eng");
    EXPECT_TRUE(Shown(Entry(3), "Badge")) << "a rare level 3 was owned";
    EXPECT_FALSE(Shown(Entry(2), "Badge"));
    EXPECT_TRUE(BookEntry(3)["rare"].get<bool>());
    EXPECT_FALSE(BookEntry(2)["rare"].get<bool>());
    EXPECT_TRUE(BookEntry(52)["seen"].get<bool>());
    EXPECT_FALSE(BookEntry(10)["seen"].get<bool>());
}

TEST_F(BookTest, AMergeToANewLevelMarksItNewUntilItsDetailIsOpened) {
    // Two trains of level 1 on slots 1 and 2; dragging the first onto the second merges them into
    // level 2, a new highest level.
    Standing(1, 1);
    Standing(1, 2);
    Play("drag-slot 1 2");
    EXPECT_EQ(Yard().HighestTrain(), 2);
    EXPECT_TRUE(guide_new::Instance()->IsOn()) << "the book button's badge lights at a new level";
    EXPECT_TRUE(guide_new::IsNew(2));
    // Time passes and the open windows are closed before the script goes on to the book button.
    Frames(90);
    CloseWindows();
    EXPECT_TRUE(BookEntry(2)["new"].get<bool>());
    EXPECT_TRUE(nlohmann::json::parse(StateLine())["book"]["badge"].get<bool>());

    Play("press GuideOpen\nframes 1");
    // There are two separate marks. Opening the book clears the badge on its button, while the
    // level's own mark stays until that level's card is opened.
    EXPECT_FALSE(guide_new::Instance()->IsOn()) << "opening the book puts the badge out";
    EXPECT_EQ(Picture(2), File(2) + "1");
    EXPECT_TRUE(Shown(Entry(2), "New"));
    EXPECT_FALSE(Shown(Entry(1), "New"));
    Play("press GuideEntry1\nframes 1\npress DetailExit\nframes 1");
    EXPECT_TRUE(Shown(Entry(2), "New")) << "opening another entry leaves the mark";
    Play("press GuideEntry2\nframes 1");
    // The default of -1 tells a stored 0 from a missing key: opening the card must write the 0,
    // not merely leave the key out.
    EXPECT_EQ(SaveData::GetInt("newtrain2", -1), 0);
    EXPECT_FALSE(Shown(Entry(2), "New"));
    // The book is closed and opened again so that its entries are built anew; the mark must then
    // still be off.
    Play("press DetailExit\nframes 1\npress GuideExit\nframes 1\npress GuideOpen\nframes 1");
    EXPECT_FALSE(Shown(Entry(2), "New"));
    EXPECT_FALSE(BookEntry(2)["new"].get<bool>());
}

TEST_F(BookTest, NewMarksSurviveARestartAndTheButtonBadgeDoesNot) {
    // ReleaseTrain marks level 2 as new without a merge, and GuideNewOn lights the button's badge.
    // The level's mark is kept in the save and returns after the restart; the badge is not.
    SceneManagers::Instance()->ReleaseTrain(2, 1);
    guide_new::Instance()->GuideNewOn();
    CloseWindows();
    Restart();
    Frames(1);
    EXPECT_FALSE(guide_new::Instance()->IsOn());
    Play("press GuideOpen\nframes 1");
    EXPECT_TRUE(Shown(Entry(2), "New"));
}

TEST_F(BookTest, OnlyANewValueOfExactlyOneShowsTheMark) {
    // The keys hold a 1, another number, a string and a negative number. Level 5 is given no key
    // at all and stands for the missing value.
    BootWithSave([] {
        SaveData::SetInt("newtrain1", 1);
        SaveData::SetInt("newtrain2", 2);
        SaveData::SetString("newtrain3", "yes");
        SaveData::SetInt("newtrain4", -1);
    });
    Frames(1);
    Play("press GuideOpen\nframes 1");
    EXPECT_TRUE(Shown(Entry(1), "New"));
    for (std::int32_t id : {2, 3, 4, 5}) {
        EXPECT_FALSE(Shown(Entry(id), "New")) << id;
    }
}

TEST_F(BookTest, PageArrowsStopAtBothEnds) {
    Play("press GuideOpen\nframes 1");
    EXPECT_FALSE(Reachable("arrow_back1")) << "the first page has no back arrow";
    // The arrows carry the number of the page they sit on, so arrow_next1 leads from page 1 to
    // page 2 and the loop ends on page 4.
    for (int page = 1; page <= 3; ++page) {
        ASSERT_TRUE(Reachable("arrow_next" + std::to_string(page))) << page;
        Play("press arrow_next" + std::to_string(page) + "\nframes 1");
        EXPECT_EQ(VisiblePage(), page + 1);
        EXPECT_EQ(PlayedSounds().back(), "train_se13");
    }
    EXPECT_FALSE(Reachable("arrow_next4")) << "the last page has no next arrow";
    // Page 4 ends with level 28 and has special train 53, the last of each kind.
    EXPECT_NE(Entry(28), nullptr);
    EXPECT_NE(Entry(53), nullptr);
    Play("press arrow_back4\nframes 1");
    EXPECT_EQ(VisiblePage(), 3);

    // Past either end the page shown stays, instead of the book going blank.
    SceneManagers::Instance()->PageBack(0);
    SceneManagers::Instance()->PageNext(3);
    SceneManagers::Instance()->PageNext(-1);
    SceneManagers::Instance()->PageNext(7);
    EXPECT_EQ(VisiblePage(), 3);
    // Page 3 is showing, yet this goes to page 1 and not to page 2: the result depends on the
    // argument, not on one step back from the page shown.
    SceneManagers::Instance()->PageBack(1);
    EXPECT_EQ(VisiblePage(), 1);
}

TEST_F(BookTest, SpecialTrainsShowTheirHintsUntilCollected) {
    const std::map<std::int32_t, std::string> hints = {
        {50, "Like an older sister \n with a scary train"},
        {51, "It looks like there is a mother \n flying in the sky at night"},
        {52, "It looks like a store manager"},
        {53, "There is no eye for gold \n and love princesses"}};
    BootWith(28, {{53, {1, 0}}});
    Play("press GuideOpen\nframes 1");
    for (int page = 1; page <= 4; ++page) {
        const std::int32_t id = 49 + page;
        Play("press GuideEntry" + std::to_string(id) + "\nframes 1");
        ASSERT_NE(Card(), nullptr) << id;
        EXPECT_FALSE(Shown(Card(), "Panel/DetailRareOff")) << "no rare switch for a special train";
        EXPECT_FALSE(Shown(Card(), "Panel/DetailRareOn"));
        EXPECT_EQ(Sprite(Card(), "Panel/TrainCase"), "sprites/guide/zukan_sikaku_rare");
        if (id != 53) {
            EXPECT_EQ(Sprite(Card(), "Panel/Train"), File(id) + "3");
            EXPECT_TRUE(Shown(Card(), "Panel/Hint"));
            EXPECT_EQ(Text(Card(), "Panel/Hint"), hints.at(id));
            EXPECT_TRUE(Shown(Card(), "Panel/Paper"));
            EXPECT_EQ(Sprite(Card(), "Panel/Paper"), "sprites/guide/zukan_rare_memo_eng");
            for (const char* text : {"Number", "Name", "Profit", "Collected", "Profile"}) {
                EXPECT_EQ(Text(Card(), std::string("Panel/") + text), "????") << id << " " << text;
            }
        } else {
            EXPECT_EQ(Sprite(Card(), "Panel/Train"), File(id) + "1");
            EXPECT_FALSE(Shown(Card(), "Panel/Hint"));
            EXPECT_FALSE(Shown(Card(), "Panel/Paper"));
            EXPECT_EQ(Text(Card(), "Panel/Name"), Yard().GetTrainData(53)->mTrainNameEng);
            EXPECT_EQ(Text(Card(), "Panel/Number"), "No.053");
            EXPECT_EQ(Text(Card(), "Panel/Collected"), "1");
        }
        EXPECT_EQ(Text(Card(), "Panel/ProfitPlate"), "Income");
        Play("press DetailExit\nframes 1");
        if (page < 4) {
            Play("press arrow_next" + std::to_string(page) + "\nframes 1");
        }
    }
}

TEST_F(BookTest, TheRareSwitchWorksOnlyForAnOwnedRareVariant) {
    // Both trains are reached and collected, and only 3 was ever owned as a rare one, so the rare
    // count alone makes the difference.
    BootWith(5, {{3, {3, 1}}, {4, {2, 0}}});
    Play("press GuideOpen\nframes 1\npress GuideEntry4\nframes 1");
    auto* off = Part(Card(), "Panel/DetailRareOff").Object().GetComponent<engine::Button>();
    // Without a rare variant the switch stays visible but cannot be pressed, and its icon is faded
    // to 0.3.
    EXPECT_FALSE(off->IsInteractable());
    EXPECT_FLOAT_EQ(Part(Card(), "Panel/DetailRareOff/RareIcon").Object().GetComponent<engine::Image>()->mColor.a,
                    0.3f);
    Play("press DetailExit\nframes 1\npress GuideEntry3\nframes 1");
    EXPECT_EQ(Text(Card(), "Panel/DetailRareOff/Caption"), "Rare Change");
    // The badge has its sprite before it is shown; only its active flag changes with the switch.
    EXPECT_EQ(Sprite(Card(), "Panel/Badge"), "sprites/guide/zukan_rareget_icon_eng");
    EXPECT_FALSE(Shown(Card(), "Panel/Badge"));
    // DetailRareOff is the button shown during the normal view. Pressing it turns the rare view on
    // and puts DetailRareOn in its place, and pressing that one goes back.
    Play("press DetailRareOff\nframes 1");
    EXPECT_EQ(Sprite(Card(), "Panel/Train"), File(3) + "1r");
    EXPECT_EQ(Sprite(Card(), "Panel/TrainCase"), "sprites/guide/zukan_sikaku_rare");
    EXPECT_TRUE(Shown(Card(), "Panel/Badge"));
    EXPECT_TRUE(Shown(Card(), "Panel/DetailRareOn"));
    EXPECT_FALSE(Shown(Card(), "Panel/DetailRareOff"));
    Play("press DetailRareOn\nframes 1");
    EXPECT_EQ(Sprite(Card(), "Panel/Train"), File(3) + "1");
    EXPECT_EQ(Sprite(Card(), "Panel/TrainCase"), "sprites/guide/zukan_sikaku");
    EXPECT_FALSE(Shown(Card(), "Panel/Badge"));
    EXPECT_TRUE(Shown(Card(), "Panel/DetailRareOff"));
}

TEST_F(BookTest, JapaneseTextsAndSprites) {
    Boot("SampleScene", 7, "ja");
    Frames(1);
    Play("press GuideOpen\nframes 1");
    EXPECT_EQ(Text(Book(), "Panel/Header/Title"), "図鑑");
    EXPECT_EQ(Text(&Part(Book(), "Panel/Pages").GetChild(0)->Object(), "PageTitle"), "1ページめ");
    EXPECT_EQ(Text(Entry(1), "ProfitPlate"), "収益");
    EXPECT_EQ(Text(Entry(1), "CollectedPlate"), "獲得数");
    EXPECT_EQ(Sprite(Entry(1), "Badge"), "sprites/guide/zukan_rareget_icon");
    Play("press GuideEntry50\nframes 1");
    EXPECT_EQ(Text(Card(), "Panel/Hint"), "こわ～い電車を従えた\n姉御みたい");
    EXPECT_EQ(Sprite(Card(), "Panel/Paper"), "sprites/guide/zukan_rare_memo");
    EXPECT_EQ(Text(Card(), "Panel/DetailRareOn/Caption"), "レア切り替え");
    Play("press DetailExit\nframes 1\npress GuideEntry1\nframes 1");
    EXPECT_EQ(Text(Card(), "Panel/Name"), Yard().GetTrainData(1)->mTrainName);
    EXPECT_NE(Text(Card(), "Panel/Profile").find(Yard().GetTrainData(1)->mProfile.substr(0, 9)), std::string::npos);
    Play("press DetailExit\nframes 1\npress GuideExit\nframes 1");
    EXPECT_EQ(Sprite(Find("GuideButton"), "GuideOpen"), "sprites/guide/zukan");
}

TEST_F(BookTest, JapaneseProfilesBreakByJapaneseRulesAndLeaveNoCharacterAlone) {
    BootWith(14, {{6, {1, 0}}, {13, {1, 0}}, {14, {1, 0}}}, "ja");
    Play("press GuideOpen\nframes 1");
    // Characters a Japanese line never starts with.
    const std::vector<std::string> closing = {"。", "、", "」", "）", "ー", "！", "ッ", "ャ", "ュ", "ョ",
                                              "ァ", "ィ", "ゥ", "ェ", "ォ", "っ", "ゃ", "ゅ", "ょ", "ぁ"};
    engine::TextMeasurer& measurer = *mPlatform->GetTextMeasurer();
    for (const std::int32_t id : {6, 13, 14}) {
        SCOPED_TRACE(id);
        if (id == 13) {
            Play("press arrow_next1\nframes 1");
        }
        Play("press GuideEntry" + std::to_string(id) + "\nframes 1");
        // The profile as the frame draws it.
        const std::string profile = Yard().GetTrainData(id)->mProfile;
        std::optional<engine::DrawText> drawn;
        for (const engine::DrawItem& item : Engine().BuildRenderList().items) {
            std::string joined = item.text.text;
            std::erase(joined, '\n');
            if (item.kind == engine::DrawItem::Kind::Text && joined == profile) {
                drawn = item.text;
            }
        }
        ASSERT_TRUE(drawn) << "the card draws the whole profile";
        std::vector<std::string> lines;
        std::istringstream in(drawn->text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        ASSERT_GE(lines.size(), 2u) << drawn->text;
        EXPECT_GT(engine::TextInput::CountChars(lines.back()), 2u) << "an orphan last line: " << drawn->text;
        for (const std::string& line : lines) {
            for (const std::string& mark : closing) {
                EXPECT_FALSE(line.starts_with(mark)) << line;
            }
            engine::DrawText one = *drawn;
            one.text = line;
            one.scale = 1.0f;
            EXPECT_LE(measurer.Measure(one)->x, drawn->box.x) << line << ": wider than the card";
        }
        Play("press DetailExit\nframes 1");
    }
}

TEST_F(BookTest, TheHeaderChangesPictureEveryThirtyFrames) {
    Play("press GuideOpen");
    const auto* anim = Book()->GetComponentInChildren<guide_anim>();
    ASSERT_NE(anim, nullptr);
    // Run to the next frame whose count is a multiple of 120, then watch four steps.
    while (Engine().FrameCount() % 120 != 119) {
        Frames(1);
    }
    std::vector<std::string> suns;
    std::vector<std::string> trains;
    // The samples fall at counts 0, 30, 60, 90 and 120 from the start. The fifth train picture
    // must equal the first, which shows the cycle closing.
    for (int step = 0; step < 5; ++step) {
        Frames(1); // a frame whose count is a multiple of 30
        suns.push_back(Sprite(Book(), "Panel/Header/Sun"));
        trains.push_back(Sprite(Book(), "Panel/Header/Train"));
        // With the frame above this makes one step of 30. The check below falls on the last frame
        // before the next change.
        Frames(29);
        EXPECT_EQ(Sprite(Book(), "Panel/Header/Sun"), suns.back()) << "nothing changes between steps";
    }
    EXPECT_EQ(trains,
              (std::vector<std::string>{"sprites/guide/train_4", "sprites/guide/train_1", "sprites/guide/train_2",
                                        "sprites/guide/train_3", "sprites/guide/train_4"}));
    // The sun goes round its three pictures whatever the train shows.
    for (std::size_t i = 0; i + 3 < suns.size(); ++i) {
        EXPECT_EQ(suns[i], suns[i + 3]);
        EXPECT_NE(suns[i], suns[i + 1]);
    }
}

TEST_F(BookTest, TheRevealsBookLineOpensTheBook) {
    // Releasing a level opens its reveal window, whose book line is pressed here. The reveal must
    // be gone once the book is open.
    SceneManagers::Instance()->ReleaseTrain(7, 6);
    Frames(1);
    ASSERT_TRUE(Reachable("NewTrainBook"));
    Play("press NewTrainBook\nframes 1");
    EXPECT_EQ(Find("Scene_NewTrain(Clone)"), nullptr);
    EXPECT_NE(Book(), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Guide);
    Play("press GuideExit\nframes 1");
    // The same reveal for a special train, which must not offer that line.
    SceneManagers::Instance()->ReleaseTrain(53, 20);
    Frames(1);
    EXPECT_FALSE(Reachable("NewTrainBook")) << "a special train's reveal has no book line";
}

TEST(BookText, EntryNumbersAndDetailIncome) {
    EXPECT_EQ(BookText::EntryNumber(5), "No.005");
    EXPECT_EQ(BookText::EntryNumber(7), "No.007");
    EXPECT_EQ(BookText::EntryNumber(9), "No.009");
    EXPECT_EQ(BookText::EntryNumber(10), "No.010");
    EXPECT_EQ(BookText::EntryNumber(12), "No.012");
    EXPECT_EQ(BookText::EntryNumber(50), "No.050");
    // The card writes a train's income as the shop's rows and the book's entries do.
    const std::pair<std::uint64_t, const char*> incomes[] = {{0, "0"},
                                                             {3'300, "3,300"},
                                                             {99'999, "99,999"},
                                                             {100'000, "100K"},
                                                             {9'999'999, "9,999K"},
                                                             {12'345'678, "12M"},
                                                             {1'000'000'000, "1B"},
                                                             {UINT64_MAX, "18,446,744,073B"}};
    for (const auto& [income, text] : incomes) {
        EXPECT_EQ(BookText::DetailProfit(income), text) << income;
    }
}

} // namespace
