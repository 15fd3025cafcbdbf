#include "boosts/BonusManager.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Backend.h"
#include "engine/Button.h"
#include "engine/RenderList.h"
#include "engine/ScrollView.h"
#include "foundation/SaveData.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Smallest size, in reference units, a text may be drawn at and still be read on a phone: a
/// text that only fits its box below it needs a larger box, another line or fewer words.
constexpr float cLeastReadableSize = 24.0f;
/// Overlaps of up to this many reference units either way are glyph edges touching, not texts
/// over each other.
constexpr float cTouchTolerance = 2.0f;

/// A name as long as the profile's field takes, of wide characters.
const std::string cWidestName = "ＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷ";

/// Opens every window of the game in both languages at the largest values it can show (the
/// highest coin amounts, the longest names and texts of the tables and catalogues, every train,
/// rank and item), and checks each frame as it is drawn, measured with the platform's own text
/// measurer (the one labels wrap and shrink with): no text is wider or taller than its box, none
/// is drawn below the least readable size, no two texts of the same layer cover each other, and
/// texts and balloons stay on the screen.
class WindowTextTest : public GameFixture {
protected:
    struct Shown {
        std::string mText;
        engine::Rect mRect; ///< what the glyphs cover on the screen, cut to the item's clip
        int mLayer = 0;     ///< raised by every full-screen veil drawn before it
    };

    static std::string Quoted(const std::string& text) {
        std::string one = text;
        std::replace(one.begin(), one.end(), '\n', '|');
        return "\"" + one + "\"";
    }
    static std::string Size(engine::Vec2 size) {
        std::ostringstream out;
        out << std::lround(size.x) << " x " << std::lround(size.y);
        return out.str();
    }
    static bool OnScreen(const engine::Rect& rect) {
        const engine::Vec2 half{engine::cReferenceWidth * 0.5f, engine::cReferenceHeight * 0.5f};
        return rect.Left() >= -half.x - cTouchTolerance && rect.Right() <= half.x + cTouchTolerance &&
               rect.Bottom() >= -half.y - cTouchTolerance && rect.Top() <= half.y + cTouchTolerance;
    }
    static std::optional<engine::Rect> Cut(const engine::Rect& rect, const std::optional<engine::Rect>& clip) {
        if (!clip) {
            return rect;
        }
        const float left = std::max(rect.Left(), clip->Left());
        const float right = std::min(rect.Right(), clip->Right());
        const float bottom = std::max(rect.Bottom(), clip->Bottom());
        const float top = std::min(rect.Top(), clip->Top());
        if (right <= left || top <= bottom) {
            return std::nullopt;
        }
        return engine::Rect{{(left + right) * 0.5f, (bottom + top) * 0.5f}, {right - left, top - bottom}};
    }

    /// Checks the frame drawn now; `where` names the window and what it shows.
    void Inspect(const std::string& where) {
        engine::TextMeasurer* measurer = Engine().GetPlatform().GetTextMeasurer();
        ASSERT_NE(measurer, nullptr);
        ++mScreens;
        Snap(where);
        int layer = 0;
        std::vector<Shown> shown;
        for (const engine::DrawItem& item : Engine().BuildRenderList().items) {
            if (item.kind == engine::DrawItem::Kind::Quad) {
                const engine::DrawQuad& quad = item.quad;
                if (quad.size.x >= engine::cReferenceWidth - 1.0f && quad.size.y >= engine::cReferenceHeight - 1.0f &&
                    quad.tint.a >= 0.25f) {
                    ++layer; // a veil or a window's full-screen back: what lies under it is another layer
                }
                const engine::Rect rect{quad.center, quad.size};
                if (quad.imageFile.find("balloon") != std::string::npos && quad.tint.a > 0.0f && !OnScreen(rect)) {
                    mFindings.insert(where + ": the balloon at " + Size(quad.center) + " (" + Size(quad.size) +
                                     ") leaves the screen");
                }
                continue;
            }
            if (item.kind != engine::DrawItem::Kind::Text) {
                continue;
            }
            const engine::DrawText& text = item.text;
            const std::optional<engine::Vec2> size = measurer->Measure(text);
            ASSERT_TRUE(size) << "no font to measure \"" << text.text << "\" with";
            ++mTexts;
            const engine::Vec2 box{text.box.x * text.scale, text.box.y * text.scale};
            const std::string label = where + ": " + Quoted(text.text);
            if (size->x > box.x + 0.01f || size->y > box.y + 0.01f) {
                mFindings.insert(label + " at " + std::to_string(std::lround(text.fontSize)) + " covers " +
                                 Size(*size) + " in a box of " + Size(box));
            }
            const float drawn = text.fontSize * text.scale;
            if (drawn < cLeastReadableSize - 0.01f && text.scale > 0.99f) {
                mFindings.insert(label + " is drawn at " + std::to_string(std::lround(drawn)) + ", below " +
                                 std::to_string(std::lround(cLeastReadableSize)) + ", to fit a box of " + Size(box));
            }
            if (std::fabs(text.rotation) > 0.01f || text.color.a < 0.1f) {
                continue; // turned or fading texts are passing effects
            }
            // Placed as the renderer places it: aligned across the box, centred down it.
            float left = text.center.x - box.x * 0.5f + (box.x - size->x) * 0.5f;
            if (text.align == engine::TextAlign::Left) {
                left = text.center.x - box.x * 0.5f;
            } else if (text.align == engine::TextAlign::Right) {
                left = text.center.x + box.x * 0.5f - size->x;
            }
            const std::optional<engine::Rect> rect = Cut({{left + size->x * 0.5f, text.center.y}, *size}, item.clip);
            if (!rect) {
                continue; // scrolled out of its list
            }
            if (!item.clip && !OnScreen(*rect)) {
                mFindings.insert(label + " at " + Size(rect->center) + " leaves the screen");
            }
            shown.push_back({text.text, *rect, layer});
        }
        for (std::size_t a = 0; a < shown.size(); ++a) {
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                const Shown& one = shown[a];
                const Shown& other = shown[b];
                if (one.mLayer != other.mLayer) {
                    continue;
                }
                const float across =
                    std::min(one.mRect.Right(), other.mRect.Right()) - std::max(one.mRect.Left(), other.mRect.Left());
                const float down =
                    std::min(one.mRect.Top(), other.mRect.Top()) - std::max(one.mRect.Bottom(), other.mRect.Bottom());
                if (across > cTouchTolerance && down > cTouchTolerance) {
                    mFindings.insert(where + ": " + Quoted(one.mText) + " and " + Quoted(other.mText) + " overlap by " +
                                     Size({across, down}));
                }
            }
        }
    }

    /// With RAILYARD_FIT_SHOTS=FOLDER, each inspected screen is also written there as a PNG, to
    /// look at what the findings name (RAILYARD_FIT_ONLY=WORDS keeps those whose name holds them).
    void Snap(const std::string& where) {
        const char* folder = std::getenv("RAILYARD_FIT_SHOTS");
        const char* only = std::getenv("RAILYARD_FIT_ONLY");
        if (folder == nullptr || (only != nullptr && where.find(only) == std::string::npos)) {
            return;
        }
        std::string file = where;
        std::replace_if(
            file.begin(), file.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        Play("screenshot " + std::string(folder) + "/" + file + ".png");
    }

    /// Inspects the frame, and again at every stop of each list on screen from its top to its end.
    void InspectLists(const std::string& where) {
        Inspect(where);
        for (engine::SceneObject* object : Engine().Objects()) {
            engine::ScrollView* list =
                object->IsActiveInHierarchy() ? object->GetComponent<engine::ScrollView>() : nullptr;
            if (list == nullptr) {
                continue;
            }
            const float step = std::max(100.0f, object->Transform().Size().y * 0.5f);
            for (float offset = step; offset < list->MaxScrollOffset() + step; offset += step) {
                list->SetScrollOffset(std::min(offset, list->MaxScrollOffset()));
                Frames(1);
                Inspect(where + " scrolled " + std::to_string(std::lround(list->ScrollOffset())));
            }
            list->SetScrollOffset(0.0f);
            Frames(1);
        }
    }

    void Press(const std::string& button) { Play("press " + button + "\nframes 1"); }
    /// Whether a tap reaches the button named `name` now.
    bool Reachable(const std::string& name) {
        engine::SceneObject* object = Engine().FindObject(name);
        return object != nullptr && engine::Button::ReachOf(*object).mReachable;
    }

    /// A game at its end: every train reached and collected many times, the top rank with the
    /// experience just short of the next row of the table, and the most coins, medals and total
    /// income the counters hold, under the widest name.
    void BootRich(const std::string& language) {
        mDeveloperMode = true;
        Boot("SampleScene", 7, language);
        const UserData& table = *UserData::Instance();
        const UserDataInfo* beyond = table.GetUserDataInfo(UserData::cTopRank + 1);
        const std::uint64_t exp =
            beyond != nullptr ? beyond->Exp() - 1 : table.GetUserDataInfo(UserData::cTopRank)->Exp();
        const std::string most = std::to_string(std::numeric_limits<std::uint64_t>::max());
        const auto write = [&] {
            SaveData::SetInt("mHighestTrain", 28);
            SaveData::SetInt("mTutorial", 1);
            SaveData::SetInt("mRank", UserData::cTopRank);
            SaveData::SetString("mExp", std::to_string(exp));
            SaveData::SetString("mCoin", most);
            SaveData::SetString("mTotalProfit", most);
            SaveData::SetInt("mMedal", std::numeric_limits<std::int32_t>::max());
            SaveData::SetString("mUserName", cWidestName);
            std::vector<std::int32_t> ids;
            std::vector<std::int32_t> counts;
            for (std::int32_t id = 1; id <= 53; ++id) {
                if (id <= 28 || id >= TrainManager::cSpecialID) {
                    ids.push_back(id);
                    counts.push_back(std::numeric_limits<std::int32_t>::max());
                }
            }
            SaveData::SetList("trainID", ids);
            SaveData::SetList("trainCount", counts);
            SaveData::SetList("rareTrainCount", counts);
            for (const char* key : {"haveTrainID", "haveTrainState", "haveTrainPosition"}) {
                SaveData::SetList(key, std::vector<std::int32_t>{});
            }
        };
        BootWithSave(write, language);
        Frames(30);
    }

    void VisitAnnouncements(const std::string& language) {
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
        Inspect(language + " caution");
        Play("press CautionNo\nframes 60");
        CloseWindows();

        // The rank-up window of every rank, with each rank's rewards.
        for (std::int32_t rank = 2; rank <= UserData::cTopRank; ++rank) {
            UserData::Instance()->SetRank(rank);
            scenes.RankUp(0, 0);
            Frames(12); // popped up to full size
            Inspect(language + " rank-up " + std::to_string(rank));
            Press("RankUpClose");
        }
        // The reveal and the congratulation card of every train.
        for (std::int32_t id = 2; id <= 60; ++id) {
            if (Yard().GetTrainData(id) == nullptr) {
                continue;
            }
            scenes.ReleaseTrain(id, id >= TrainManager::cSpecialID ? 20 : id - 1);
            Frames(90); // the reveal has ended
            Inspect(language + " reveal " + std::to_string(id));
            Press("NewTrainClose");
            scenes.OmedetouTrain(id);
            Frames(2);
            Inspect(language + " card " + std::to_string(id));
            Press("OmedetouClose");
        }
    }

    void VisitRichGame(const std::string& language) {
        BootRich(language);
        SceneManagers& scenes = *SceneManagers::Instance();
        Inspect(language + " main screen");

        // The shop: the trains and the items, each row in each of its states.
        Play("press ShopOpen\nframes 20");
        InspectLists(language + " shop trains");
        Press("TabOther");
        Frames(10);
        InspectLists(language + " shop items");
        Play("press ShopExit\nframes 20");
        for (std::int32_t item = 1; item <= 20; ++item) {
            scenes.Buyother(item);
            Frames(20);
            Inspect(language + " item received " + std::to_string(item));
            Play("press BuyOtherClose\nframes 20");
        }
        UserData::Instance()->SetCoin(0);
        Frames(240);
        Play("press ShopOpen\nframes 20");
        InspectLists(language + " shop trains, no coins");
        Press("TabOther");
        Frames(10);
        InspectLists(language + " shop items, no coins");
        Play("press ShopExit\nframes 20");
        UserData::Instance()->SetCoin(std::numeric_limits<std::uint64_t>::max());
        Frames(240);

        // The book: every page and every card, rare and not.
        Play("press GuideOpen\nframes 20");
        for (int page = 1; page <= 4; ++page) {
            Inspect(language + " book page " + std::to_string(page));
            for (std::int32_t id = 1; id <= 53; ++id) {
                const std::string entry = "GuideEntry" + std::to_string(id);
                if (!Reachable(entry)) {
                    continue;
                }
                Play("press " + entry + "\nframes 20");
                Inspect(language + " book card " + std::to_string(id));
                if (Reachable("DetailRareOff")) {
                    Play("press DetailRareOff\nframes 5");
                    Inspect(language + " book card " + std::to_string(id) + " rare");
                }
                Play("press DetailExit\nframes 20");
            }
            if (page < 4) {
                Play("press arrow_next" + std::to_string(page) + "\nframes 30");
            }
        }
        Play("press GuideExit\nframes 20");

        // The profile with the widest name, every rail and every ticket, and its settings.
        GameManager& wallet = *GameManager::Instance();
        for (std::int32_t level = 0; level < 10; ++level) {
            wallet.SetRailState(static_cast<eRailState>(static_cast<std::int32_t>(eRailState::ONE) + level));
            wallet.SetDisCount(static_cast<eDisCount>(static_cast<std::int32_t>(eDisCount::ONE) + level));
            Play("press ProfileOpen\nframes 30");
            Inspect(language + " profile with item " + std::to_string(level + 1));
            Play("press ProfileClose\nframes 30");
        }
        Play("press ProfileOpen\nframes 30\npress ProfileName\nframes 2");
        Inspect(language + " profile, typing the name");
        Play("press NameDone\nframes 2\npress TabConfig\nframes 5");
        Inspect(language + " profile settings");
        Play("press ProfileClose\nframes 30");

        // The offline income, the drone's prizes, double speed and the medal exchange.
        scenes.OfflineProfit(std::numeric_limits<std::uint64_t>::max());
        Frames(30);
        Inspect(language + " offline income");
        Play("press OfflineVideo\nframes 30");
        Inspect(language + " video card");
        Play("ads watch\nframes 30");
        CloseWindows();
        for (eBonusKind kind : {eBonusKind::BOX, eBonusKind::COIN_UP}) {
            scenes.Bonus(kind);
            Frames(30);
            Inspect(language + " drone prize " + std::to_string(static_cast<int>(kind)));
            Play("press DroneExit\nframes 30");
        }
        Play("press SpeedUpOpen\nframes 30");
        Inspect(language + " double speed");
        Play("press SpeedUpExit\nframes 60");
        scenes.MedalExchange();
        Frames(30);
        Inspect(language + " medal exchange");
        Play("press MedalMax\nframes 2");
        Inspect(language + " medal exchange at most");
        Play("press MedalOff\nframes 30");
    }

    void VisitTutorial(const std::string& language) {
        mWithTutorial = true;
        BootWithSave([] { SaveData::Clear(); }, language); // a new player
        Frames(20);
        for (int step = 1; step <= 7; ++step) {
            Frames(10);
            Inspect(language + " tutorial step " + std::to_string(step));
            Play("press TutorialNext");
        }
        Frames(25);
        // The rare-train lesson: the box lands, opens and is revealed; then her two lines and
        // the panel.
        Frames(3600 - static_cast<int>(Engine().FrameCount()));
        Frames(300);
        for (int step = 11; step <= 13; ++step) {
            Frames(20);
            Inspect(language + " rare lesson step " + std::to_string(step));
            Play("press TutorialNext");
        }
        Frames(30);
        mWithTutorial = false;
    }

    std::set<std::string> mFindings;
    int mScreens = 0;
    int mTexts = 0;
};

TEST_F(WindowTextTest, EveryTextOfEveryWindowFitsItsBoxAndNoneCoversAnotherInBothLanguages) {
    for (const char* language : {"en", "ja"}) {
        VisitAnnouncements(language);
        VisitRichGame(language);
        VisitTutorial(language);
    }
    EXPECT_GT(mScreens, 300);
    EXPECT_GT(mTexts, 5000) << "the windows and the HUD were drawn";
    std::string all;
    for (const std::string& line : mFindings) {
        all += line + '\n';
    }
    EXPECT_TRUE(mFindings.empty()) << mFindings.size() << " texts do not fit:\n" << all;
}

} // namespace
