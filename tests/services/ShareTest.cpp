/*
 * Checks that sharing saves the screen and a text with the store link as a numbered pair in the
 * share folder under the data folder. A share is asked for through the reveal window or the
 * controller and finishes in a later frame, so the tests run frames before they look at the files
 * and at the share entry of the state line. Existing files must stay as they are, and links must
 * not lead a write elsewhere. The last test calls the share sheet directly, without an engine.
 */
#include "engine/Engine.h"
#include "engine/FolderShareSheet.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "services/ShareController.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_NewTrain.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    // A missing file reads as an empty string and two missing files would compare equal, so an
    // existence check has to come first where that matters.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr LoadPng(const fs::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()), &SDL_FreeSurface);
    if (!loaded) {
        return {nullptr, &SDL_FreeSurface};
    }
    // RGBA32 fixes the byte order to red, green, blue, alpha on every machine, which Brightness
    // relies on. The first surface is freed on return; the result is null if the conversion fails.
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
}

/// The mean brightness (0..255) of a block of pixels.
double Brightness(const SDL_Surface& surface, int x0, int y0, int size) {
    double sum = 0.0;
    for (int y = y0; y < y0 + size; ++y) {
        // Rows are pitch bytes apart, which can exceed the width times 4. The caller has to keep
        // the block inside the surface.
        const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
        for (int x = x0; x < x0 + size; ++x) {
            sum += (row[x * 4] + row[x * 4 + 1] + row[x * 4 + 2]) / 3.0;
        }
    }
    return sum / (size * size);
}

class ShareTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    void OpenReveal() {
        SceneManagers::Instance()->ReleaseTrain(7, 6);
        Frames(90); // the reveal is over and the new train shown
    }
    fs::path Shared(const std::string& name) { return DataFolder() / "share" / name; }
    // The link is appended directly, so it is the text's own final newline that puts it on a
    // separate line.
    std::string Expected(const std::string& text) { return text + RAILYARD_STORE_URL + "\n"; }
    // The member is copied out before the parsed document is destroyed; a missing key would give
    // null.
    nlohmann::json Share() { return nlohmann::json::parse(StateLine())["share"]; }
};

TEST_F(ShareTest, TheRevealSharesAPictureOfItselfWithTheTextAndTheLink) {
    OpenReveal();
    Play("press NewTrainShare\nframes 1");
    ASSERT_TRUE(fs::exists(Shared("share-00001.png")));
    ASSERT_TRUE(fs::exists(Shared("share-00001.txt")));
    EXPECT_EQ(ReadBytes(Shared("share-00001.txt")), Expected("Today's Train!!\n#Lokomora\n"));
    EXPECT_EQ(ReadBytes(Shared("share-00001.png")), ReadBytes(DataFolder() / "image.png"));

    const nlohmann::json share = Share();
    EXPECT_EQ(share["shares"], 1);
    EXPECT_EQ(share["files"], (nlohmann::json{"share/share-00001.txt", "share/share-00001.png"}));
    EXPECT_EQ(share["notice"], "Saved to the share folder");
    for (const char* drawn : {ShareController::cNoticeName, "NewTrainShare"}) {
        const auto* picture = Engine().FindObject(drawn)->GetComponent<engine::Image>();
        EXPECT_NE(picture->GetSprite(), nullptr) << drawn << " has its picture";
    }

    // The picture is the screen with the window: its veil darkens the yard around the card.
    Play("press NewTrainClose\nframes 200");
    ASSERT_EQ(Engine().FindObject("Scene_NewTrain(Clone)"), nullptr);
    // This second picture shows the yard without the window. A 70 % veil leaves 0.3 of the
    // brightness, so a block of 100 drops to about 30, under the limit of 45 that the factor below
    // sets.
    ASSERT_TRUE(Engine().SaveScreenshot((DataFolder() / "plain.png").string()));
    const SurfacePtr shot = LoadPng(Shared("share-00001.png"));
    const SurfacePtr plain = LoadPng(DataFolder() / "plain.png");
    ASSERT_TRUE(shot && plain);
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 1920);
    // Beside the card, above the track: the yard's grass, under a 70 % black veil in the shot.
    EXPECT_LT(Brightness(*shot, 0, 400, 40), Brightness(*plain, 0, 400, 40) * 0.45);
    // The card's centre differs from the yard there.
    EXPECT_GT(std::abs(Brightness(*shot, 520, 1300, 40) - Brightness(*plain, 520, 1300, 40)), 20.0);
    EXPECT_EQ(Share()["notice"], nullptr) << "the confirmation went after a few seconds";
}

TEST_F(ShareTest, TheTextAndTheConfirmationFollowTheLanguage) {
    const struct {
        const char* mLanguage;
        const char* mText;
        const char* mNotice;
    } cases[] = {{"ja", "きょうの電車\n#ろこもら\n", "シェアフォルダに保存しました"},
                 {"en-US", "Today's Train!!\n#Lokomora\n", "Saved to the share folder"}};
    for (const auto& language : cases) {
        SCOPED_TRACE(language.mLanguage);
        // Both rounds read share-00001, so the files of the round before must be gone or the
        // number would be taken.
        fs::remove_all(DataFolder() / "share");
        Boot("SampleScene", 7, language.mLanguage);
        Frames(1);
        OpenReveal();
        Play("press NewTrainShare\nframes 1");
        EXPECT_EQ(ReadBytes(Shared("share-00001.txt")), Expected(language.mText));
        EXPECT_EQ(Share()["notice"], language.mNotice);
    }
}

TEST_F(ShareTest, ClosingTheWindowDoesNotStopTheShare) {
    OpenReveal();
    auto* window = Engine().FindComponent<Scene_NewTrain>();
    ASSERT_NE(window, nullptr);
    window->Share();
    // The window is closed in the same frame, before the share has finished, so the rest of the
    // share must not depend on it.
    window->Close();
    Frames(2);
    EXPECT_EQ(Engine().FindObject("Scene_NewTrain(Clone)"), nullptr);
    EXPECT_TRUE(fs::exists(Shared("share-00001.png")));
    EXPECT_EQ(Share()["shares"], 1);
}

TEST_F(ShareTest, AnEarlierScreenshotIsNeverSentAndEveryShareGetsNewNames) {
    OpenReveal();
    // A picture left from before, and a share file the player already has under the first number.
    std::ofstream(DataFolder() / "image.png") << "old picture";
    fs::create_directories(DataFolder() / "share");
    // Only the text name is taken, yet the whole number counts as used, so the next shares start
    // at 00002.
    std::ofstream(Shared("share-00001.txt")) << "mine";

    ShareController& share = *ShareController::Instance();
    share.Share();
    share.Share(); // twice in one frame: two routines, two shares
    Frames(2);
    EXPECT_EQ(ReadBytes(Shared("share-00001.txt")), "mine") << "nothing is overwritten";
    for (const char* name : {"share-00002.png", "share-00003.png"}) {
        const std::string png = ReadBytes(Shared(name));
        // These eight bytes open every PNG file, so the old text left in image.png would fail
        // here.
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << name << " is a fresh screenshot";
    }
    EXPECT_EQ(Share()["shares"], 2);
    Play("press NewTrainShare\nframes 1");
    EXPECT_TRUE(fs::exists(Shared("share-00004.png")));
    // The list grows over the run: three shares of two files make 6, and the player's own file is
    // not counted.
    EXPECT_EQ(Share()["files"].size(), 6u);
}

TEST_F(ShareTest, NothingIsWrittenOutsideTheDataFolder) {
    const fs::path outside = DataFolder().parent_path() / (DataFolder().filename().string() + "-outside");
    fs::remove_all(outside);
    fs::create_directories(outside);
    // "share" is a link out of the data folder: refused, not followed.
    fs::create_directory_symlink(outside, DataFolder() / "share");
    OpenReveal();
    Play("press NewTrainShare\nframes 1");
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(Share()["shares"], 0);
    EXPECT_EQ(Share()["notice"], "Could not share") << "a failure is not reported as success";
    EXPECT_EQ(Engine().FindObject(ShareController::cNoticeName)->GetComponent<engine::Image>()->GetSprite()->mPath,
              "sprites/ui/share_failed");
    EXPECT_TRUE(Logged("[error] シェア失敗: " + (DataFolder() / "share").string() + " is not a folder"));

    // A link where a share file would go is skipped, not written through.
    fs::remove(DataFolder() / "share");
    fs::create_directories(DataFolder() / "share");
    // The link's target does not exist, so a check that follows links would take the name as free.
    // The link itself must count as taken, which moves the share to 00002.
    fs::create_symlink(outside / "taken.png", Shared("share-00001.png"));
    Play("press NewTrainShare\nframes 1");
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(fs::exists(Shared("share-00002.png")));
    EXPECT_FALSE(fs::exists(Shared("share-00001.txt"))) << "the half-taken number is left alone";
    // This folder lies beside the data folder, so the test removes it itself.
    fs::remove_all(outside);
}

TEST_F(ShareTest, TheScreenCaptureTakesOnlyAPlainFileNameInTheDataFolder) {
    for (const char* name : {"../escape.png", "sub/shot.png", "/tmp/shot.png", "..", ""}) {
        Engine().CaptureScreenshot(name);
        EXPECT_TRUE(Logged("[error] screen capture refused: \"" + std::string(name) + "\" is not a plain file name"))
            << name;
    }
    // A refused name must not stay queued either; a capture still waiting would be written in this
    // frame.
    Frames(1);
    EXPECT_FALSE(fs::exists(DataFolder().parent_path() / "escape.png"));
    Engine().CaptureScreenshot("shot.png");
    EXPECT_FALSE(fs::exists(DataFolder() / "shot.png")) << "written once the frame is rendered";
    Frames(1);
    EXPECT_TRUE(fs::exists(DataFolder() / "shot.png"));
}

TEST(FolderShareSheetTest, TextOnlySharesWriteOnlyTheTextAndAMissingPictureIsRefused) {
    // The process id keeps runs at the same time apart, and a leftover from an earlier process
    // with that id is removed first.
    const fs::path data = fs::temp_directory_path() / ("railyard-sheet-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    engine::FolderShareSheet sheet;
    const auto text = sheet.Share(data, "hello\n", "https://x.example/", {});
    ASSERT_TRUE(text.mShared) << text.mError;
    EXPECT_EQ(text.mFiles, (std::vector<std::string>{"share/share-00001.txt"}));
    EXPECT_EQ(ReadBytes(data / "share" / "share-00001.txt"), "hello\nhttps://x.example/\n");

    const auto missing = sheet.Share(data, "hello\n", "https://x.example/", data / "image.png");
    EXPECT_FALSE(missing.mShared);
    EXPECT_EQ(missing.mError, "no picture to share at " + (data / "image.png").string());
    // The refusal must leave no text behind: the one entry is the file of the first share.
    EXPECT_EQ(std::distance(fs::directory_iterator(data / "share"), fs::directory_iterator()), 1);

    EXPECT_FALSE(sheet.Share({}, "hello\n", "u", {}).mShared) << "no data folder, no share";
    fs::remove_all(data);
}

} // namespace
