/*
 * Checks the licence notices the game carries, first as data and then as its window shows them.
 * The plain tests read the index and the notice files from the data directory and run the window
 * class's static text functions on fixed strings, with no game booted. The window tests boot in
 * developer mode, open the window through the scene manager and walk the rows of its list. Both
 * halves compare with the same list of headings, so an entry added, dropped or moved in the index
 * fails until that list agrees.
 */
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/TextInput.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_LicenseSC.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadData(const std::string& path) {
    std::ifstream file(std::string(RAILYARD_DATA_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// What the game is built with and ships, by the heading of its notice: the libraries it links
/// (CMakeLists.txt: SDL2 with SDL_image, SDL_ttf and SDL_mixer, Fontconfig, OpenSSL's crypto,
/// nlohmann-json, fmt, CLI11, ICU) and the font families it draws its texts with, fallbacks included.
const std::vector<std::string> cShipped = {"SDL2",
                                           "SDL2_image",
                                           "SDL2_ttf",
                                           "SDL2_mixer",
                                           "Fontconfig",
                                           "OpenSSL",
                                           "JSON for Modern C++ (nlohmann-json)",
                                           "{fmt}",
                                           "CLI11",
                                           "ICU",
                                           "M+ FONTS (M PLUS)",
                                           "IPA Fonts",
                                           "Noto Sans CJK",
                                           "Noto Color Emoji",
                                           "Symbola"};

TEST(LicenseNotices, EveryShippedComponentHasItsNotice) {
    const std::vector<Scene_LicenseSC::Component> index = Scene_LicenseSC::ParseIndex(ReadData("licenses/index.txt"));
    std::vector<std::string> headings;
    std::set<std::string> files;
    for (const Scene_LicenseSC::Component& component : index) {
        headings.push_back(component.mHeading);
        // insert() gives false in its second member when the name is already in the set, which is
        // how a component listed twice is caught.
        EXPECT_TRUE(files.insert(component.mName).second) << "listed twice: " << component.mName;
        const std::string notice = ReadData("licenses/" + component.mName + ".txt");
        EXPECT_GT(notice.size(), 500u) << component.mName << ": a real notice, not a placeholder";
        EXPECT_NE(notice.find("Copyright"), std::string::npos) << component.mName;
        // The first letter is left off so that "License" and "license", or "Permission" and
        // "permission", both match.
        EXPECT_TRUE(notice.find("icense") != std::string::npos || notice.find("ermission") != std::string::npos)
            << component.mName << ": the terms themselves";
    }
    // Vectors compare element by element, so the index must hold the same headings in the same
    // order, with none extra.
    EXPECT_EQ(headings, cShipped);
    // A notice that only points at a licence elsewhere carries that licence's text: a phone has no
    // /usr/share/common-licenses.
    EXPECT_NE(ReadData("licenses/openssl.txt").find("TERMS AND CONDITIONS FOR USE, REPRODUCTION"), std::string::npos);
    EXPECT_NE(ReadData("licenses/ipafont.txt").find("IPA Font License Agreement"), std::string::npos);
}

TEST(LicenseNotices, TheIndexSkipsCommentsBlankAndHeadlessLines) {
    // Six lines go in and two entries come out. "lonely" has no heading, and " name" begins with a
    // space and so has no name before it. The carriage return after "SDL2" is dropped, and a
    // heading runs to the end of its line, inner spaces included.
    const auto index = Scene_LicenseSC::ParseIndex("# a comment\n\nsdl2 SDL2\r\nlonely\n name\nfmt {fmt} library\n");
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].mName, "sdl2");
    EXPECT_EQ(index[0].mHeading, "SDL2");
    EXPECT_EQ(index[1].mHeading, "{fmt} library");
}

TEST(LicenseNotices, NoticesLoseTheirTabsCarriageReturnsAndTrailingBreaks) {
    // The tab becomes four spaces and each "\r\n" a plain "\n". The break between the two lines
    // stays; only those at the very end go.
    EXPECT_EQ(Scene_LicenseSC::Prepare("\tPermission is hereby granted,\r\nfree of charge\r\n\n\n"),
              "    Permission is hereby granted,\nfree of charge");
}

class LicenseWindowTest : public GameFixture {
protected:
    void SetUp() override {
        // Set before the base set-up, because without developer mode License() only logs an error
        // and opens nothing.
        mDeveloperMode = true;
        GameFixture::SetUp();
        Frames(1);
        SceneManagers::Instance()->License();
        Frames(1);
        engine::SceneObject* object = Engine().FindObject("Scene_LicenseSC(Clone)");
        ASSERT_NE(object, nullptr);
        mWindow = object->GetComponent<Scene_LicenseSC>();
    }
    // Borrowed from the scene object found in SetUp. Pressing LicenseClose removes that object, so
    // the pointer must not be used afterwards.
    Scene_LicenseSC* mWindow = nullptr;
};

TEST_F(LicenseWindowTest, ListsEveryNoticeUnderItsHeading) {
    const nlohmann::json state = nlohmann::json::parse(StateLine());
    EXPECT_EQ(state["notices"].get<std::vector<std::string>>(), cShipped);
    EXPECT_EQ(state["sceneState"], "Main");

    // Under each heading the whole notice, in blocks of lines, none of them wider than the window.
    const engine::RectTransform* content = mWindow->Transform().Find("Panel/Notices/Content");
    ASSERT_NE(content, nullptr);
    std::string current;
    std::string shown;
    std::vector<std::string> missing;
    // Judges the notice gathered so far. It runs when the next heading turns up and once more
    // after the loop for the last notice; with no heading seen yet it does nothing.
    auto check = [&] {
        if (!current.empty()) {
            const std::string notice = ReadData("licenses/" + current + ".txt");
            EXPECT_NE(shown.find("Copyright"), std::string::npos) << current;
            // Nine tenths and not equality, so that a text which lost carriage returns or line
            // breaks on its way to the screen still passes. A file of 1000 bytes needs more than
            // 900 shown.
            EXPECT_GT(shown.size(), notice.size() * 9 / 10) << current << ": the whole notice is shown";
        }
    };
    for (const engine::RectTransform* row : content->Children()) {
        const std::string& name = row->Object().Name();
        const std::string& text = row->Object().GetComponent<engine::Label>()->mText;
        if (name.starts_with("Heading_")) {
            check();
            // "Heading_" is eight characters long, so what remains is the component's name, the
            // same one its file has.
            current = name.substr(8);
            shown.clear();
        } else {
            // Ties each block to the heading above it; a block under the wrong heading, or before
            // the first one, stops the test here.
            ASSERT_TRUE(name.starts_with("Notice_" + current + "_")) << name;
            const auto* label = row->Object().GetComponent<engine::Label>();
            engine::DrawText probe;
            probe.fontSize = label->mFontSize;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                probe.text = line;
                // Each line is measured alone at the label's own font size. A measurement that
                // returns nothing counts as width zero.
                const auto size = mPlatform->GetTextMeasurer()->Measure(probe);
                EXPECT_LE(size ? size->x : 0.0f, row->Size().x) << name << ": " << line;
            }
            shown += text;
        }
    }
    check();

    // The list scrolls: its last notice can be brought into view, and the window closes.
    const auto* view = mWindow->Transform().Find("Panel/Notices")->Object().GetComponent<engine::ScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->MaxScrollOffset(), 10000.0f);
    // Nine frames let the opening finish before the close button is pressed.
    Play("frames 9\npress LicenseClose\nframes 1");
    EXPECT_EQ(Engine().FindObject("Scene_LicenseSC(Clone)"), nullptr);
}

TEST_F(LicenseWindowTest, OpensWithThePopUpAndOpenReplaysIt) {
    engine::RectTransform& panel = *mWindow->Transform().Find("Panel");
    // SetUp has already run one frame since the window opened, and it is still opening; nine more
    // bring it to PLAY, ten in all.
    EXPECT_EQ(mWindow->WindowState(), SceneBase::eWindowState::OPEN_NOW);
    Frames(9);
    EXPECT_EQ(mWindow->WindowState(), SceneBase::eWindowState::PLAY);
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f);
    // Counted before the replay, so the sound of the first opening cannot satisfy the check below.
    const std::size_t sounds = PlayedSounds().size();
    mWindow->Open();
    EXPECT_EQ(mWindow->WindowState(), SceneBase::eWindowState::OPEN_NOW);
    // Open() puts the panel back to its small starting scale at once, before another frame runs.
    EXPECT_FLOAT_EQ(panel.LocalScale().y, 0.03f);
    Frames(1);
    ASSERT_GT(PlayedSounds().size(), sounds);
    EXPECT_EQ(PlayedSounds().back(), "train_se05");
}

} // namespace
