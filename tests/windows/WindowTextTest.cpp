#include "economy/UserData.h"
#include "engine/Backend.h"
#include "engine/RenderList.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

/// Opens every window of the game in both languages, with every train and every rank it can
/// show, and measures each text on screen with the real fonts: none may be wider or taller than
/// its box at the size it is drawn.
class WindowTextTest : public GameFixture {
protected:
    /// Texts drawn now that do not fit their boxes, one line each.
    void CollectSpills(const std::string& where) {
        engine::TextMeasurer* measurer = Engine().GetPlatform().GetTextMeasurer();
        ASSERT_NE(measurer, nullptr);
        ++mScreens;
        for (const engine::DrawItem& item : Engine().BuildRenderList().items) {
            if (item.kind != engine::DrawItem::Kind::Text) {
                continue;
            }
            const engine::DrawText& text = item.text;
            const std::optional<engine::Vec2> size = measurer->Measure(text);
            ASSERT_TRUE(size) << "no font to measure \"" << text.text << "\" with";
            ++mTexts;
            const engine::Vec2 box{text.box.x * text.scale, text.box.y * text.scale};
            if (size->x > box.x + 0.01f || size->y > box.y + 0.01f) {
                std::ostringstream line;
                line << where << ": \"" << text.text << "\" at " << text.fontSize << " covers " << size->x << " x "
                     << size->y << " in a box of " << box.x << " x " << box.y;
                mSpills.insert(line.str());
            }
        }
    }

    void Press(const std::string& button) { Play("press " + button + "\nframes 1"); }

    void Visit(const std::string& language) {
        Boot("SampleScene", 7, language);
        Frames(1);
        SceneManagers& scenes = *SceneManagers::Instance();

        // The caution before a special train is merged.
        const std::int32_t special = TrainManager::cSpecialID;
        Yard().CreateTrain(special, 1, eTrainState::STOP);
        Yard().CreateTrain(Yard().GetTrainData(special)->mLevel, 2, eTrainState::STOP);
        Play("drag-slot 1 2\nframes 20");
        CloseWindows();
        ASSERT_NE(Engine().FindObject("Scene_Caution(Clone)"), nullptr) << StateLine();
        CollectSpills(language + " caution");
        Play("press CautionNo\nframes 60");
        CloseWindows();

        // The rank-up window of every rank, with each rank's rewards.
        for (std::int32_t rank = 2; rank <= UserData::cTopRank; ++rank) {
            UserData::Instance()->SetRank(rank);
            scenes.RankUp(0, 0);
            Frames(12); // popped up to full size
            CollectSpills(language + " rank-up " + std::to_string(rank));
            Press("RankUpClose");
        }
        // The reveal and the congratulation card of every train.
        for (std::int32_t id = 2; id <= 60; ++id) {
            if (Yard().GetTrainData(id) == nullptr) {
                continue;
            }
            scenes.ReleaseTrain(id, id >= TrainManager::cSpecialID ? 20 : id - 1);
            Frames(90); // the reveal has ended
            CollectSpills(language + " reveal " + std::to_string(id));
            Press("NewTrainClose");
            scenes.OmedetouTrain(id);
            Frames(2);
            CollectSpills(language + " card " + std::to_string(id));
            Press("OmedetouClose");
        }
    }

    std::set<std::string> mSpills;
    int mScreens = 0;
    int mTexts = 0;
};

TEST_F(WindowTextTest, EveryTextOfEveryWindowFitsItsBoxInBothLanguages) {
    for (const char* language : {"en", "ja"}) {
        Visit(language);
    }
    EXPECT_GT(mScreens, 100);
    EXPECT_GT(mTexts, 1000) << "the windows and the HUD were drawn";
    std::string all;
    for (const std::string& line : mSpills) {
        all += line + '\n';
    }
    EXPECT_TRUE(mSpills.empty()) << mSpills.size() << " texts spill out of their boxes:\n" << all;
}

} // namespace
