// Tests of the art generator: the polygon helpers the train bodies are cut with, the catalogue, and the
// written sprite set (every file present at its canvas size, only features the game's SVG renderer
// draws, gradients resolvable, output identical from run to run).
#include "ArtWriter.h"
#include "Geometry.h"
#include "NavigatorArtist.h"
#include "SpriteSet.h"
#include "TrainArtist.h"
#include "TrainCatalogue.h"
#include "TutorialArtist.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// Reads a whole file as raw bytes. Binary mode keeps line endings untouched, which the
// byte-for-byte comparison of two runs relies on. A file that can't be opened gives an empty
// string rather than an error, so callers need a check of their own that fails on empty text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The result is indexed as left, top, right, bottom: the least x and y first, then the greatest.
std::vector<double> BoundsOf(const Poly& poly) { return geom::Bounds(poly); }

// Builds an axis-aligned square from its top-left corner. With y growing downwards, as in SVG, the
// listed order of corners runs clockwise on screen; the flag lets a test feed the same shape in
// either winding.
Poly Square(double x, double y, double size, bool clockwise) {
    Poly p{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    if (!clockwise) {
        // The braces build the reversed list in full before the assignment, so each corner is read
        // before p is overwritten.
        p = {p[3], p[2], p[1], p[0]};
    }
    return p;
}

} // namespace

TEST(Geometry, ClipBandKeepsOnlyTheSlab) {
    // The band limits are y values: a 10 by 10 square cut to 2..5 keeps its full width, 0 to 10,
    // and is left 3 high.
    const auto b = BoundsOf(geom::ClipBand(Square(0, 0, 10, true), 2, 5));
    // Has to be an ASSERT, since the lines below index four elements and must not run on a shorter
    // vector.
    ASSERT_EQ(b.size(), 4u);
    EXPECT_DOUBLE_EQ(b[0], 0);
    EXPECT_DOUBLE_EQ(b[1], 2);
    EXPECT_DOUBLE_EQ(b[2], 10);
    EXPECT_DOUBLE_EQ(b[3], 5);
}

TEST(Geometry, ClipConvexOfDisjointShapesIsEmpty) {
    // The squares cover 0..10 and 20..25 on both axes, so nothing overlaps. The second is wound
    // the other way, so this also expects an empty result when the two windings differ.
    EXPECT_TRUE(geom::ClipConvex(Square(0, 0, 10, true), Square(20, 20, 5, false)).empty());
    // The band starts at 12, below the square's lower edge at 10. The clip has to come back as an
    // empty polygon, not as a flat sliver on the edge.
    EXPECT_TRUE(geom::ClipBand(Square(0, 0, 10, true), 12, 14).empty());
}

TEST(Geometry, InsetShrinksEitherWinding) {
    // An inset moves edges along their normals, and which side is inward depends on the winding.
    // If that were ignored, one of the two squares would grow to -2..12 instead of shrinking to
    // 2..8.
    for (bool clockwise : {true, false}) {
        const auto b = BoundsOf(geom::Inset(Square(0, 0, 10, clockwise), 2));
        EXPECT_NEAR(b[0], 2, 1e-9) << "clockwise=" << clockwise;
        EXPECT_NEAR(b[1], 2, 1e-9);
        EXPECT_NEAR(b[2], 8, 1e-9);
        EXPECT_NEAR(b[3], 8, 1e-9);
    }
}

TEST(Geometry, TopAtFindsTheRoofLine) {
    // A gable with its peak at (10, 0). At x = 5 the left slope is halfway between y 10 and y 0,
    // so the top is 5. At x = 30 the polygon has no point above or below, and the third argument,
    // -1, comes back instead.
    const Poly roof{{0, 10}, {10, 0}, {20, 10}};
    EXPECT_NEAR(geom::TopAt(roof, 5, -1), 5, 1e-9);
    EXPECT_NEAR(geom::TopAt(roof, 30, -1), -1, 1e-9);
}

TEST(Geometry, NumberFormatting) {
    // Pins the text that numbers take in the SVG: values very close to zero become a plain 0
    // without a minus sign, and unneeded decimals go (2.0 gives 2), while the zero that belongs to
    // 1080 stays.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"}, {0.004, "0"}, {-0.001, "0"}, {1.5, "1.5"}, {2.0, "2"}, {-3.25, "-3.25"}, {1080, "1080"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(geom::Num(value), text) << value;
    }
}

// Checks the ids twice over. The set comparison finds a missing or foreign id but is blind to
// duplicates, as a set swallows them; the size check of 28 + 4 = 32 catches those.
TEST(Catalogue, HoldsLevelsOneToTwentyEightAndTheFourSpecials) {
    std::set<int> ids;
    for (const TrainLook& look : TrainCatalogue::All()) {
        ids.insert(look.mId);
        char expected[16];
        // The id is padded to two digits, so 1 must be named train01 and 50 train50. The sprite
        // paths in Expected are built from this name.
        std::snprintf(expected, sizeof expected, "train%02d", look.mId);
        EXPECT_EQ(look.mFileName, expected);
    }
    std::set<int> wanted;
    for (int i = 1; i <= 28; ++i) {
        wanted.insert(i);
    }
    wanted.insert({50, 51, 52, 53});
    EXPECT_EQ(TrainCatalogue::All().size(), 32u);
    EXPECT_EQ(ids, wanted);
}

// Writes the sprite set once for the whole suite and lets the tests inspect the files. Tests treat
// the folder a under sRoot as read-only, so their order doesn't matter; the repeat run goes to its
// own folder, b.
class SpriteSetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Ids get reused, so leftovers of an earlier process are removed before writing; a
        // stale file could otherwise hide one that is no longer produced.
        sRoot = fs::temp_directory_path() / ("artgen_tests_" + std::to_string(::getpid()));
        fs::remove_all(sRoot);
        ArtWriter writer(sRoot / "a");
        SpriteSet::WriteAll(writer);
        // Kept for the comparison with the size of the expected table, because the writer itself
        // is gone once this function returns.
        sCount = writer.Count();
    }
    static void TearDownTestSuite() { fs::remove_all(sRoot); }

    // The table of sprites the generator must write: path under the output folder, then canvas
    // width and height in pixels. Adding, renaming or resizing a sprite means changing this table
    // too. It is a map, so a path assigned twice still counts as one file.
    static std::map<std::string, std::pair<int, int>> Expected() {
        std::map<std::string, std::pair<int, int>> files;
        for (const TrainLook& look : TrainCatalogue::All()) {
            // The pose is appended straight to the file name, so train16 with pose 1 is
            // train161.svg, the file the preview's reveal screen loads. Five poses for 32 trains
            // make 160 files.
            for (const char* pose : {"1", "2", "1r", "2r", "3"}) {
                files["sprites/train/" + look.mFileName + pose + ".svg"] = {200, 140};
            }
        }
        for (const char* box :
             {"sprites/train/train_box.svg", "sprites/train/train_box_shop.svg", "sprites/train/train_box_bonus.svg",
              "sprites/bonus/train_box_bonus.svg", "sprites/trash.svg"}) {
            files[box] = {160, 160};
        }
        for (const char* bg : {"sprites/background/bg01.svg", "sprites/background/bg02.svg",
                               "sprites/background/bg03.svg", "sprites/background/bg04.svg", "sprites/track.svg",
                               "sprites/track_rail.svg", "sprites/title/title_bg.svg"}) {
            files[bg] = {1080, 1920};
        }
        for (const char* stage : {"stage02", "stage03", "stage04"}) {
            files[std::string("sprites/cutin/") + stage + ".svg"] = {1080, 620};
        }
        files["sprites/zabuton.svg"] = {210, 70};
        files["sprites/train/train_shadow.svg"] = {220, 80};
        files["sprites/train/train_out.svg"] = {200, 140};
        files["sprites/start_area.svg"] = {300, 150};
        files["sprites/icon_arrow_on.svg"] = {48, 40};
        files["sprites/icon_arrow_off.svg"] = {48, 40};
        files["sprites/ui/label_plate.svg"] = {120, 48};
        files["sprites/ui/button_start.svg"] = {560, 170};
        files["sprites/ui/window_panel.svg"] = {900, 1000};
        files["sprites/ui/button_blue.svg"] = {360, 120};
        files["sprites/ui/button_red.svg"] = {360, 120};
        files["sprites/ui/button_close.svg"] = {100, 100};
        files["sprites/ui/button_green.svg"] = {360, 120};
        files["sprites/ui/button_share.svg"] = {120, 120};
        files["sprites/ui/share_notice.svg"] = {820, 150};
        files["sprites/ui/share_failed.svg"] = {820, 150};
        files["sprites/ui_buttonKoukoku.svg"] = {360, 120};
        files["sprites/movie_eng.svg"] = {360, 120};
        files["sprites/ui/veil.svg"] = {16, 16};
        files["sprites/ui/toast.svg"] = {720, 100};
        files["sprites/hud/coin_plate.svg"] = {480, 104};
        files["sprites/hud/income_plate.svg"] = {360, 64};
        files["sprites/hud/medal_plate.svg"] = {280, 90};
        files["sprites/hud/rank_badge.svg"] = {150, 150};
        files["sprites/hud/gauge_frame.svg"] = {340, 40};
        files["sprites/hud/gauge_fill.svg"] = {340, 40};
        files["sprites/hud/buff_badge.svg"] = {170, 74};
        files["sprites/icon_medal.svg"] = {64, 64};
        files["sprites/icon_coin.svg"] = {64, 64};
        files["sprites/icon_hand.svg"] = {200, 200};
        for (const char* icon : {"icon_run", "icon_have", "icon_coins"}) {
            files[std::string("sprites/window/") + icon + ".svg"] = {220, 220};
        }
        files["sprites/window/rankup_panel.svg"] = {900, 900};
        files["sprites/window/newtrain_rays.svg"] = {900, 900};
        files["sprites/window/newtrain_bolt.svg"] = {600, 300};
        files["sprites/window/newtrain_panel.svg"] = {960, 1200};
        // The frame and its two fills must keep the same canvas size, since a fill is laid over
        // its frame. The gauge test takes the fill's size from this table.
        files["sprites/window/gauge_frame.svg"] = {520, 44};
        files["sprites/window/gauge_fill_speed.svg"] = {520, 44};
        files["sprites/window/gauge_fill_income.svg"] = {520, 44};
        files["sprites/window/caution_panel.svg"] = {800, 560};
        files["sprites/window/card_panel.svg"] = {800, 900};
        files["sprites/window/offline_panel.svg"] = {880, 900};
        files["sprites/video/promo_bg.svg"] = {1080, 1920};
        files["sprites/effect/star.svg"] = {64, 64};
        files["sprites/effect/spark.svg"] = {48, 48};
        files["sprites/effect/glow.svg"] = {128, 128};
        files["sprites/effect/puff.svg"] = {96, 96};
        files["sprites/effect/dust.svg"] = {96, 96};
        files["sprites/effect/confetti.svg"] = {24, 14};
        files["sprites/effect/coin.svg"] = {64, 64};
        files["sprites/effect/ring.svg"] = {128, 128};
        files["sprites/title/logo_base.svg"] = {900, 360};
        files["sprites/NavChar/navi_a1.svg"] = {560, 800};
        files["sprites/NavChar/navi_a2.svg"] = {560, 800};
        files["sprites/NavChar/navi_eye.svg"] = {560, 800};
        for (const char* pose : {"navi_a1", "navi_a2", "navi_b1", "navi_b2"}) {
            files[std::string("sprites/tutorial/") + pose + ".svg"] = {560, 800};
        }
        files["sprites/tutorial/balloon.svg"] = {900, 460};
        // Pages stop at 5, so the fixed 0 in the tutorial name is enough to make two digits.
        for (int page = 1; page <= 5; ++page) {
            files["sprites/tutorial/description" + std::to_string(page) + ".svg"] = {940, 1300};
            files["sprites/tutorial/tutorial_0" + std::to_string(page) + "_eng.svg"] = {940, 1300};
        }
        // The rewarded-video art.
        files["sprites/ui_buttonKoukoku.svg"] = {360, 120};
        files["sprites/movie_eng.svg"] = {360, 120};
        files["sprites/video/promo_bg.svg"] = {1080, 1920};
        files["sprites/window/offline_panel.svg"] = {880, 900};
        const std::pair<const char*, std::pair<int, int>> shop[] = {
            {"shop_panel", {1000, 1720}}, {"buyother_panel", {820, 960}}, {"row_plate", {900, 200}},
            {"lock_plate", {300, 150}},   {"lock", {100, 100}},           {"renew", {120, 76}},
            {"btn_buy", {280, 110}},      {"btn_shop", {150, 150}},       {"price_tag", {230, 58}},
        };
        for (const auto& [name, size] : shop) {
            files[std::string("sprites/shop/") + name + ".svg"] = size;
        }
        // Both variants of a picture must have the same canvas, so that one can stand in for the
        // other without a change of layout.
        for (const char* suffix : {"", "_eng"}) {
            const std::string s = suffix;
            files["sprites/shop/movie" + s + ".svg"] = {230, 60};
            files["sprites/shop/syoyuuzumibtn" + s + ".svg"] = {260, 110};
            files["sprites/shop/btn_uketori" + s + ".svg"] = {360, 120};
            for (const char* tab : {"train_on", "train_off", "sonota_on", "sonota_off"}) {
                files["sprites/shop/" + std::string(tab) + s + ".svg"] = {430, 120};
            }
            // The folder UI is a different key from ui above. On a file system that tells case
            // apart, a sprite written under the wrong one fails the existence check.
            files["sprites/UI/btn_buytrain" + s + ".svg"] = {250, 150};
        }
        // The profile window.
        const std::pair<const char*, std::pair<int, int>> profile[] = {
            {"profile_panel", {940, 1400}}, {"name_field", {800, 120}},  {"row_plate", {800, 130}},
            {"switch_frame", {300, 100}},   {"switch_fill", {300, 100}}, {"icon_edit", {72, 72}},
            {"icon_clear", {72, 72}},       {"icon_bgm", {110, 110}},    {"icon_se", {110, 110}},
        };
        for (const auto& [name, size] : profile) {
            files[std::string("sprites/profile/") + name + ".svg"] = size;
        }
        for (const char* suffix : {"", "_eng"}) {
            for (const char* tab : {"main_on", "main_off", "settei_on", "settei_off"}) {
                files["sprites/profile/" + std::string(tab) + suffix + ".svg"] = {420, 110};
            }
        }
        files["sprites/UI/soubimaru.svg"] = {116, 116};
        for (int step = 1; step <= 10; ++step) {
            // Pads to two digits: step 1 gives 01 and step 10 gives 10.
            const std::string n = (step < 10 ? "0" : "") + std::to_string(step);
            files["sprites/shop/ticket" + n + ".svg"] = {160, 160};
            files["sprites/shop/rail" + n + ".svg"] = {160, 160};
        }
        files["sprites/drone_1.svg"] = {240, 170};
        files["sprites/drone_2.svg"] = {240, 170};
        files["sprites/window/bonus_panel.svg"] = {880, 1040};
        files["sprites/bonus/bonus_light.svg"] = {600, 600};
        files["sprites/bonus/coinyama.svg"] = {220, 220};
        files["sprites/effect/gold_glow.svg"] = {200, 200};
        for (const char* face : {"btn_speedx2", "btn_speedx2_on", "btn_speedx2_eng", "btn_speedx2_on_eng"}) {
            files[std::string("sprites/UI/") + face + ".svg"] = {150, 150};
        }
        files["sprites/UI/movie.svg"] = {360, 120};
        files["sprites/window/speedup_panel.svg"] = {900, 1000};
        files["sprites/window/speedup_timer.svg"] = {460, 150};
        files["sprites/speedup/kouka_1.svg"] = {520, 260};
        files["sprites/speedup/kouka_2.svg"] = {520, 260};
        files["sprites/speedup/cutin_band.svg"] = {1080, 520};
        files["sprites/speedup/ui_cutin_speedx2_pic.svg"] = {1000, 440};
        files["sprites/speedup/ui_cutin_speedx2_pic_eng.svg"] = {1000, 440};
        const std::pair<const char*, std::pair<int, int>> book[] = {{"zukan", {150, 150}},
                                                                    {"zukan_eng", {150, 150}},
                                                                    {"zukan_new", {96, 54}},
                                                                    {"book_panel", {1040, 1840}},
                                                                    {"header", {760, 150}},
                                                                    {"page", {960, 1400}},
                                                                    {"page_plate", {420, 90}},
                                                                    {"page_rail", {880, 30}},
                                                                    {"arrow_next", {150, 100}},
                                                                    {"arrow_back", {150, 100}},
                                                                    {"zukan_sitajiki", {380, 240}},
                                                                    {"zukan_sitajiki_rare", {380, 240}},
                                                                    {"zukan_rareget_icon", {160, 160}},
                                                                    {"zukan_rareget_icon_eng", {160, 160}},
                                                                    {"zukan_sikaku", {780, 500}},
                                                                    {"zukan_sikaku_rare", {780, 500}},
                                                                    {"zukan_rare_memo", {820, 380}},
                                                                    {"zukan_rare_memo_eng", {820, 380}},
                                                                    {"detail_panel", {920, 1500}},
                                                                    {"rare_button", {470, 124}},
                                                                    {"rare_icon", {90, 90}},
                                                                    {"sun_1", {150, 150}},
                                                                    {"sun_2", {150, 150}},
                                                                    {"sun_3", {150, 150}},
                                                                    {"train_1", {200, 130}},
                                                                    {"train_2", {200, 130}},
                                                                    {"train_3", {200, 130}},
                                                                    {"train_4", {200, 130}}};
        for (const auto& [name, size] : book) {
            files[std::string("sprites/guide/") + name + ".svg"] = size;
        }
        files["sprites/debug/debug_panel.svg"] = {940, 1360};
        files["sprites/debug/btn_debug.svg"] = {110, 110};
        files["sprites/debug/field.svg"] = {400, 104};
        files["sprites/debug/dropdown.svg"] = {40, 40};
        return files;
    }

    // Static because googletest makes a new fixture object for each test, while the folder and
    // count from the suite's set-up must outlive them all.
    static inline fs::path sRoot;
    static inline int sCount = 0;
};

TEST_F(SpriteSetTest, WritesEveryFileAtItsCanvasSize) {
    const auto expected = Expected();
    // The loop below can only notice files that are missing. Comparing the totals also fails when
    // the writer counted more than the table lists.
    EXPECT_EQ(sCount, static_cast<int>(expected.size()));
    // The raw string needs its re delimiter: the pattern contains a bracket followed by a quote,
    // which would end a plain raw string early.
    const std::regex root(
        R"re(^<svg xmlns="http://www.w3.org/2000/svg" width="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)">)re");
    for (const auto& [file, size] : expected) {
        const fs::path path = sRoot / "a" / file;
        ASSERT_TRUE(fs::exists(path)) << file;
        // Must be a named string that lives as long as m, because the match results point into it.
        const std::string text = ReadFile(path);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, root)) << file;
        EXPECT_EQ(std::stoi(m[1]), size.first) << file;
        EXPECT_EQ(std::stoi(m[2]), size.second) << file;
        // The viewBox must equal the pixel size, so one drawing unit is one pixel and coordinates
        // in the artists' code can be read as pixels.
        EXPECT_EQ(std::stoi(m[3]), size.first) << file;
        EXPECT_EQ(std::stoi(m[4]), size.second) << file;
    }
}

TEST_F(SpriteSetTest, UsesOnlyWhatTheGameRendererDraws) {
    // Elements that must not appear in any sprite. The word boundary makes the whole tag name
    // match, so a longer name that merely begins with one of these is not caught.
    const std::regex banned(R"(<(text|filter|mask|pattern|clipPath|image|use)\b)");
    const std::regex url(R"(url\(#(\w+)\))");
    const std::regex id(R"re(id="(\w+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(sRoot / "a")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string text = ReadFile(entry.path());
        EXPECT_FALSE(std::regex_search(text, banned)) << entry.path();
        EXPECT_EQ(text.find("objectBoundingBox"), std::string::npos) << entry.path();
        // Every gradient reference is defined, and defined before the shapes (defs come first).
        std::set<std::string> defined;
        // A default-constructed regex iterator marks the end of the matches. All ids are gathered
        // before any reference is looked up.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it) {
            defined.insert((*it)[1]);
        }
        // Without a defs block this is npos, the largest size_t, so the order check below fails
        // for any reference found. A file with plain colours only has no references and passes.
        const size_t defsEnd = text.find("</defs>");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), url); it != std::sregex_iterator(); ++it) {
            EXPECT_TRUE(defined.count((*it)[1])) << entry.path() << " uses undefined " << (*it)[1];
            EXPECT_LT(defsEnd, static_cast<size_t>(it->position())) << entry.path();
        }
    }
}

TEST_F(SpriteSetTest, BackgroundsAreOpaqueFromTheFirstShape) {
    for (const char* file :
         {"sprites/background/bg01.svg", "sprites/background/bg02.svg", "sprites/background/bg03.svg",
          "sprites/background/bg04.svg", "sprites/title/title_bg.svg", "sprites/video/promo_bg.svg"}) {
        const std::string text = ReadFile(sRoot / "a" / file);
        // The search text is 8 characters with its newline, hence body + 8 as the start of the
        // first shape's line. The test depends on the writer putting each shape on a line of its
        // own.
        const size_t body = text.find("</defs>\n");
        ASSERT_NE(body, std::string::npos) << file;
        const std::string first = text.substr(body + 8, text.find('\n', body + 8) - body - 8);
        // rfind with position 0 is a prefix test: the line must begin with a rectangle over the
        // full 1080 by 1920 canvas. What follows, such as the fill, is left open.
        EXPECT_EQ(first.rfind("<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\"", 0), 0u) << file << ": " << first;
        // Also rules out fill-opacity and stroke-opacity, as both contain the word.
        EXPECT_EQ(first.find("opacity"), std::string::npos) << file;
    }
}

// Pose 3 is the silhouette: whatever the train, each fill and stroke must be none or the one slate
// colour, with no opacity anywhere, so no detail of the train shows through.
TEST_F(SpriteSetTest, SilhouettesAreOneFlatSlate) {
    // The equals sign directly after the name keeps attributes such as stroke-width out of the
    // matches. Group 2 is the colour.
    const std::regex paint(R"re((fill|stroke)="([^"]+)")re");
    for (const TrainLook& look : TrainCatalogue::All()) {
        const std::string text = ReadFile(sRoot / "a" / ("sprites/train/" + look.mFileName + "3.svg"));
        EXPECT_EQ(text.find("opacity"), std::string::npos) << look.mFileName;
        int painted = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), paint); it != std::sregex_iterator(); ++it) {
            const std::string value = (*it)[2];
            if (value != "none") {
                EXPECT_EQ(value, "#3b4252") << look.mFileName;
                ++painted;
            }
        }
        // Guards against passing on nothing. A missing file reads as empty text, which has no
        // wrong colour and no opacity, but also no painted shapes.
        EXPECT_GT(painted, 5) << look.mFileName;
    }
}

// The engine lays a gauge's fill over its frame at the same place and size and crops it by width, so both
// must start with the same outer shape, and that shape must span the canvas.
TEST_F(SpriteSetTest, GaugeFillsLineUpWithTheirFrames) {
    // Captures x, y, width, height and corner radius, in that order, of the first rectangle that
    // has its attributes in this sequence.
    const std::regex firstRect(
        R"re(<rect x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)" rx="([\d.]+)")re");
    const std::vector<std::pair<std::string, std::string>> pairs = {{"hud/gauge_frame", "hud/gauge_fill"},
                                                                    {"window/gauge_frame", "window/gauge_fill_speed"},
                                                                    {"window/gauge_frame", "window/gauge_fill_income"}};
    for (const auto& [frame, fill] : pairs) {
        const std::string frameText = ReadFile(sRoot / "a" / ("sprites/" + frame + ".svg"));
        const std::string fillText = ReadFile(sRoot / "a" / ("sprites/" + fill + ".svg"));
        std::smatch a;
        std::smatch b;
        ASSERT_TRUE(std::regex_search(frameText, a, firstRect)) << frame;
        ASSERT_TRUE(std::regex_search(fillText, b, firstRect)) << fill;
        // Compares the matched text, not the numbers, so position, size and radius have to be
        // written identically in both files.
        EXPECT_EQ(a.str(0), b.str(0)) << fill;
        // Copies the pair on purpose: the map is a temporary that is gone after this statement,
        // and a reference into it would dangle.
        const auto size = Expected().at("sprites/" + fill + ".svg");
        // Twice the left margin plus the width must fit the canvas, which leaves at least as much
        // room at the right as at the left. The 0.01 allows for rounded decimals.
        EXPECT_LE(std::stod(b[1]) * 2 + std::stod(b[3]), size.first + 0.01) << fill;
        // Cropping by width counts from the canvas edge, so wide margins would falsify the
        // reading. On a 520 px gauge the shape must be at least 516 wide, leaving at most about 2
        // px at each end.
        EXPECT_GE(std::stod(b[3]), size.first - 4.0) << fill << " leaves a gap at its ends";
        // A radius of half the height turns each end into a full half circle.
        EXPECT_NEAR(std::stod(b[5]) * 2, std::stod(b[4]), 0.01) << fill << " ends are not fully round";
    }
}

// The veil is tinted by the engine, which only darkens: anything but plain opaque black would show.
TEST_F(SpriteSetTest, VeilIsOnePlainBlackSquare) {
    const std::string text = ReadFile(sRoot / "a" / "sprites/ui/veil.svg");
    // The first tag followed by a newline is the root element, so the body starts right after it.
    // Comparing all the rest of the file rules out a second shape, a gradient or any transparency.
    const size_t body = text.find(">\n") + 2;
    EXPECT_EQ(text.substr(body), "<rect x=\"0\" y=\"0\" width=\"16\" height=\"16\" fill=\"#000000\"/>\n</svg>\n");
}

// Both runs share one process, so anything the first leaves behind, such as a counter that is not
// reset, would show up as a difference here.
TEST_F(SpriteSetTest, SecondRunIsByteIdentical) {
    ArtWriter writer(sRoot / "b");
    SpriteSet::WriteAll(writer);
    for (const auto& entry : fs::recursive_directory_iterator(sRoot / "a")) {
        if (entry.is_regular_file()) {
            // Maps each file to the same relative path in the second folder. If the second run
            // failed to write it, ReadFile gives empty text and the comparison fails.
            const fs::path other = sRoot / "b" / fs::relative(entry.path(), sRoot / "a");
            EXPECT_EQ(ReadFile(entry.path()), ReadFile(other)) << entry.path();
        }
    }
}

// The navigator is drawn whole: no part of her fades out. A fade is a linear gradient that ends see-through;
// the glows of her sparkles are radial and may.
TEST(Navigator, EveryPoseIsDrawnWholeWithoutAFade) {
    // The lazy match stops at the first closing tag, so two gradients on one line are not taken as
    // one. The dot does not match a newline, so a gradient has to be written on a single line to
    // be found.
    const std::regex linear(R"(<linearGradient[^>]*>(.*?)</linearGradient>)");
    // The list holds the finished SVG texts until the loop ends, so the regex iterators into pose
    // stay valid.
    for (const std::string& pose : {NavigatorArtist::Normal(), NavigatorArtist::Happy(), NavigatorArtist::Surprised(),
                                    NavigatorArtist::Pointing()}) {
        int gradients = 0;
        for (auto it = std::sregex_iterator(pose.begin(), pose.end(), linear); it != std::sregex_iterator(); ++it) {
            // The closing quote is part of the search text, so only a stop of exactly 0 fails; a
            // partly transparent 0.5 is accepted.
            EXPECT_EQ((*it)[1].str().find("stop-opacity=\"0\""), std::string::npos) << (*it)[0];
            ++gradients;
        }
        // Requires at least four linear gradients, so the test can't pass merely because the
        // pattern stopped matching.
        EXPECT_GT(gradients, 3);
    }
}

// The tutorial's panels show the game's own trains: every shape of the catalogue's picture is in the panel
// (its paint aside, which names gradients by number).
TEST(TutorialPanels, ShowTheTrainsOfTheCatalogue) {
    // Turns an SVG into the set of its shape lines without their paint. It works line by line, so
    // it needs one shape per line, and two shapes count as equal only if their geometry is written
    // with the same text.
    const auto shapes = [](const std::string& svg) {
        const std::regex paint(R"re( (fill|stroke)="[^"]*")re");
        std::set<std::string> found;
        // Starting at the closing defs tag leaves out the gradient definitions. An SVG without
        // that tag makes substr throw, which fails the test.
        std::istringstream lines(svg.substr(svg.find("</defs>")));
        for (std::string line; std::getline(lines, line);) {
            // Group tags and closing tags are skipped: a panel may wrap a train in groups of its
            // own to place or scale it, while the shapes inside keep their coordinates.
            if (line.rfind("<g", 0) != 0 && line.rfind("</", 0) != 0) {
                found.insert(std::regex_replace(line, paint, ""));
            }
        }
        return found;
    };
    // Returns a copy of the catalogue entry. An unknown id gives a default look instead of an
    // error.
    const auto look = [](int id) {
        for (const TrainLook& train : TrainCatalogue::All()) {
            if (train.mId == id) {
                return train;
            }
        }
        return TrainLook{};
    };
    // Which train each panel has to show. Pages 2 and 5 are listed twice, page 2 for two different
    // trains and page 5 for the normal and rare variants of train 1.
    const struct {
        int mPage;
        int mTrain;
        Variant mVariant;
    } cases[] = {{1, 1, Variant::eNormal}, {2, 1, Variant::eNormal}, {2, 2, Variant::eNormal},
                 {4, 1, Variant::eNormal}, {5, 1, Variant::eNormal}, {5, 1, Variant::eRare}};
    for (const auto& c : cases) {
        const std::set<std::string> panel = shapes(TutorialArtist::Panel(c.mPage));
        const std::set<std::string> train = shapes(TrainArtist::Side(look(c.mTrain), c.mVariant));
        // An empty set would be contained in every panel, so the train must first yield at least
        // six distinct shapes.
        ASSERT_GT(train.size(), 5u);
        int missing = 0;
        for (const std::string& shape : train) {
            // Missing shapes are counted rather than reported one by one, so a wrong train gives a
            // single message. Extra shapes in the panel, such as its own decoration, are ignored.
            missing += panel.count(shape) == 0 ? 1 : 0;
        }
        EXPECT_EQ(missing, 0) << "panel " << c.mPage << " lacks shapes of train " << c.mTrain;
    }
}
