/*
 * Opens the profile window with scripted presses and checks its texts, pictures, name entry and
 * sound switches. What the window shows is read from the "profile" section of the state line,
 * while the player data, the saved values and the audio history are read directly to see whether a
 * change went further than the screen. Tests of saving restart the game and look again. The static
 * text functions are tested first, without a game, and a second fixture boots with and without a
 * keyboard to check the name field's hint.
 */
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextInput.h"
#include "foundation/SaveData.h"
#include "hud/SoundManager.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_PlayerProfile.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace {

using engine::TextInput;

// The pure pieces ---------------------------------------------------------------------------

TEST(ProfileTextTest, UpgradeTextsFollowTheirItemsRounding) {
    // The effect is a multiplier, not a percentage; the id is passed along with it and also labels
    // a failure.
    struct Case {
        std::int32_t id;
        float effect;
        const char* japanese;
        const char* english;
    };
    // A rail's gain is (effect - 1) * 100, so 1.5 reads 50% and 3.0 reads 200%. For 1.05 the
    // single-precision result falls just under 5, and cutting off the fraction would show 4%.
    const Case rails[] = {
        {15, 1.5f, "収益50%アップ", "Income 50% UP!"},
        {11, 1.05f, "収益5%アップ", "Income 5% UP!"}, // 4.999992 in single precision
        {12, 1.05f, "収益5%アップ", "Income 5% UP!"},
        {20, 3.0f, "収益200%アップ", "Income 200% UP!"},
    };
    for (const Case& c : rails) {
        EXPECT_EQ(Scene_PlayerProfile::RailText(c.id, c.effect, true), c.japanese) << c.id;
        EXPECT_EQ(Scene_PlayerProfile::RailText(c.id, c.effect, false), c.english) << c.id;
    }
    // A ticket's factor is applied to the price, so the text shows (1 - effect) * 100: 0.95 reads
    // 5% and 0.5 reads 50%.
    const Case tickets[] = {
        {1, 0.95f, "全電車5%オフ", "Train 5% OFF"},
        {2, 0.9f, "全電車10%オフ", "Train 10% OFF"},
        {10, 0.5f, "全電車50%オフ", "Train 50% OFF"},
    };
    for (const Case& c : tickets) {
        EXPECT_EQ(Scene_PlayerProfile::TicketText(c.id, c.effect, true), c.japanese) << c.id;
        EXPECT_EQ(Scene_PlayerProfile::TicketText(c.id, c.effect, false), c.english) << c.id;
    }
    // Only the two ends read as words; a volume in between reads as a percentage.
    EXPECT_EQ(Scene_PlayerProfile::VolumeText(1.0f), "ON");
    EXPECT_EQ(Scene_PlayerProfile::VolumeText(0.0f), "OFF");
    EXPECT_EQ(Scene_PlayerProfile::VolumeText(0.3f), "30%");
}

// The window in the game ----------------------------------------------------------------------

class ProfileTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    engine::SceneObject* Window() { return Engine().FindObject("Scene_PlayerProfile(Clone)"); }
    // Dereferences the window without a check, so it may be called only while the window is open.
    Scene_PlayerProfile& Profile() { return *Window()->GetComponent<Scene_PlayerProfile>(); }
    /// Opens the window from the main screen and lets it finish growing.
    void Open() {
        // Ten frames outlast the nine-frame opening. A test that looks at the opening itself has
        // to press the button directly instead.
        Play("press ProfileOpen\nframes 10");
        ASSERT_NE(Window(), nullptr);
    }
    // Parses a new state line on each call, so a stored result is a snapshot that later frames do
    // not change. With the window closed the result is null.
    nlohmann::json Section() { return nlohmann::json::parse(StateLine())["profile"]; }
    TextInput& Keyboard() { return *mPlatform->GetTextInput(); }
    /// The volume the music voice plays at now, and the volume it was started with.
    std::pair<float, float> Music() {
        // The two volumes differ once a switch is used: the record keeps the volume the voice
        // started with, while VolumeOf follows the voice. The first looping record of the music
        // file is the one reported.
        const auto& audio = mPlatform->GetHeadlessAudio();
        for (const auto& record : audio.History()) {
            if (record.mLoop && record.mFile.find("train01_bgm01") != std::string::npos) {
                return {audio.VolumeOf(record.mVoice), record.mVolume};
            }
        }
        ADD_FAILURE() << "the music never started";
        return {-1.0f, -1.0f};
    }
    /// The volume of the most recent sound effect.
    float LastEffectVolume() {
        const auto& history = mPlatform->GetHeadlessAudio().History();
        // Searched from the back because the newest sound stands last in the history.
        for (auto it = history.rbegin(); it != history.rend(); ++it) {
            if (it->mFile.find("/Sound/SE/") != std::string::npos) {
                return it->mVolume;
            }
        }
        ADD_FAILURE() << "no effect played";
        return -1.0f;
    }
    /// Runs the lines and returns the error line, empty when they all ran.
    std::string Refused(const std::string& script) {
        std::istringstream in(script);
        testing::internal::CaptureStderr();
        const int status = mRunner->Run(in);
        // Fetching the text also ends the capture, so it is done on success too; googletest allows
        // only one stderr capture at a time.
        const std::string errors = testing::internal::GetCapturedStderr();
        return status == 0 ? std::string() : errors;
    }
};

TEST_F(ProfileTest, ShowsTheRecordWithEmptySlotsAndPausesTheYardUntilClosed) {
    Open();
    const auto profile = Section();
    EXPECT_EQ(profile["title"], "Profile");
    EXPECT_EQ(profile["tab"], "main");
    EXPECT_EQ(profile["name"], "NewComer");
    EXPECT_EQ(profile["rank"], "1");
    EXPECT_EQ(profile["rail"], "");
    EXPECT_EQ(profile["ticket"], "");
    EXPECT_EQ(profile["railImage"], "sprites/UI/soubimaru");
    EXPECT_EQ(profile["ticketImage"], "sprites/UI/soubimaru");
    EXPECT_EQ(profile["tabImages"],
              nlohmann::json::array({"sprites/profile/main_on_eng", "sprites/profile/settei_off_eng"}));
    EXPECT_FALSE(Yard().IsActive());
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Main) << "the profile leaves the scene state alone";
    // The search below starts at this count, so the same effect played before the close cannot
    // satisfy it.
    const auto before = PlayedSounds().size();
    Play("press ProfileClose");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(Yard().IsActive());
    const auto sounds = PlayedSounds();
    EXPECT_NE(std::find(sounds.begin() + static_cast<std::ptrdiff_t>(before), sounds.end(), "train_se06"),
              sounds.end());
    EXPECT_TRUE(Section().is_null());
}

TEST_F(ProfileTest, ShowsTheUpgradesInForceInBothLanguages) {
    for (const char* language : {"en", "ja"}) {
        // Replaces the game that SetUp started, so each language begins from its own boot and no
        // window is left from the round before.
        Boot("SampleScene", 7, language);
        Frames(1);
        // Both upgrades are set before the window opens, so this covers what it shows on opening,
        // not a change while it is open.
        GameManager::Instance()->SetRailState(eRailState::FIVE); // item 15
        GameManager::Instance()->SetDisCount(eDisCount::ONE);
        Open();
        const auto profile = Section();
        const bool japanese = std::string(language) == "ja";
        EXPECT_EQ(profile["title"], japanese ? "プロフィール" : "Profile");
        EXPECT_EQ(profile["rail"], japanese ? "収益30%アップ" : "Income 30% UP!");
        EXPECT_EQ(profile["ticket"], japanese ? "全電車5%オフ" : "Train 5% OFF");
        EXPECT_EQ(profile["railImage"], "sprites/shop/rail05");
        EXPECT_EQ(profile["ticketImage"], "sprites/shop/ticket01");
        Play("press TabConfig");
        EXPECT_EQ(Section()["tabImages"],
                  japanese ? nlohmann::json::array({"sprites/profile/main_off", "sprites/profile/settei_on"})
                           : nlohmann::json::array({"sprites/profile/main_off_eng", "sprites/profile/settei_on_eng"}));
        EXPECT_EQ(Section()["tab"], "config");
    }
}

TEST_F(ProfileTest, TheIncomeWaitsForTheOpeningThenFollowsEveryFrame) {
    Play("frames 700\ndrag-slot 0 start\nframes 5");
    // With an average of zero the doubling below would change nothing, and the last comparison
    // could not hold.
    ASSERT_GT(GameManager::Instance()->GetProfitAverage(), 0u);
    Play("press ProfileOpen");
    // The press ran two frames of the nine-frame opening.
    EXPECT_EQ(Section()["income"], "");
    // Two frames from the press and these five make seven, still short of nine; the next three
    // make ten, and the window is in PLAY.
    Frames(5);
    EXPECT_EQ(Section()["income"], "") << "still opening";
    Frames(3);
    ASSERT_EQ(Profile().WindowState(), SceneBase::eWindowState::PLAY);
    const std::string shown = Section()["income"];
    EXPECT_EQ(shown, std::to_string(GameManager::Instance()->GetProfitAverage()) + "/sec");
    // A doubling buff shows at once, one frame later.
    GameManager::Instance()->SetBuff();
    Frames(1);
    EXPECT_EQ(Section()["income"], std::to_string(GameManager::Instance()->GetProfitAverage()) + "/sec");
    // Needed beside the check above, which would also pass if the buff had left the average as it
    // was.
    EXPECT_NE(Section()["income"], shown);
    EXPECT_EQ(Section()["total"], std::to_string(UserData::Instance()->TotalProfit()));
}

TEST_F(ProfileTest, ANameTypedAndConfirmedIsKeptAndNewFaceStartsAsANewPlayerAgain) {
    // Rank and coins from an earlier game, which the restart must keep.
    UserData::Instance()->SetCoin(4321);
    Open();
    // The field opens with the current name in it, hence the clear. Each type line appends to what
    // is there, so the two give "NewFace".
    Play("press ProfileName\npress NameClear\ntype New\ntype Face");
    EXPECT_EQ(Section()["keyboard"]["text"], "NewFace");
    EXPECT_EQ(UserData::Instance()->UserName(), "NewComer") << "nothing changes before the done key";
    Play("enter");
    EXPECT_TRUE(Section()["keyboard"].is_null());
    EXPECT_EQ(Section()["name"], "NewFace");
    EXPECT_EQ(UserData::Instance()->UserName(), "NewFace");
    Play("press ProfileClose");
    // The baseline for the restart checks: typing the name "NewFace" and closing the window must
    // not log a new player by themselves.
    const int newPlayerLines =
        static_cast<int>(std::count(LogLines().begin(), LogLines().end(), "[info] 新規ユーザー"));
    EXPECT_EQ(newPlayerLines, 1) << "only the fresh game's own start";

    Restart();
    EXPECT_TRUE(Logged("[info] 新規ユーザー")) << "the saved NewFace is a new player at the start";
    EXPECT_EQ(UserData::Instance()->UserName(), "NewComer");
    EXPECT_EQ(UserData::Instance()->Coin(), 4321u);
    // The first restart put "NewComer" back as the name; the second has to find that name saved
    // and leave it alone.
    Frames(1);
    Restart();
    // This also relies on the log starting afresh with each restart, since the restart before it
    // logged the same line.
    EXPECT_FALSE(Logged("[info] 新規ユーザー")) << "once: NewComer was saved";
}

TEST_F(ProfileTest, EscapeAndClosingKeepTheNameAndAnEmptyNameIsKeptAsTyped) {
    Open();
    Play("press ProfileName\ntype Zed");
    // Cancels on the text input itself, and the frame after it lets the window take notice before
    // the name is read.
    Keyboard().Cancel(); // the player's Escape
    Frames(1);
    EXPECT_EQ(UserData::Instance()->UserName(), "NewComer");
    EXPECT_EQ(Section()["name"], "NewComer");

    Play("press ProfileName\ntype Zed");
    // Closing the window in the middle of typing counts as a cancel: the typed text is dropped,
    // not stored.
    Play("press ProfileClose");
    EXPECT_FALSE(Keyboard().IsEditing()) << "the keyboard goes with its window";
    EXPECT_EQ(UserData::Instance()->UserName(), "NewComer");
    EXPECT_NE(Refused("type more"), "") << "no keyboard is open any more";

    Open();
    // Confirms with the window's own done button, where the test above used the enter command.
    Play("press ProfileName\npress NameClear\npress NameDone");
    EXPECT_EQ(UserData::Instance()->UserName(), "");
    EXPECT_EQ(Section()["name"], "(no name)") << "an empty name shows the field's placeholder";
    Restart();
    EXPECT_EQ(UserData::Instance()->UserName(), "") << "saved as typed; an empty name is no new player";
    EXPECT_FALSE(Logged("[info] 新規ユーザー"));
}

// A name no keyboard could have typed (controls, direction marks, far too long) is damage: it is
// cleaned as the keyboard cleans typed text, with one error line, and saved cleaned.
TEST_F(ProfileTest, ANameFromADamagedSaveIsCleanedAsTheKeyboardWouldWithOneLine) {
    // Holds a line break, a control character and U+202E, a direction override. Without them
    // "Linebreak" has 9 characters, so 7 of the 100000 x's fit below the limit of 16.
    const std::string saved = "Line\nbreak\x01\xE2\x80\xAE" + std::string(100000, 'x');
    BootWithSave([&saved] { SaveData::SetString("mUserName", saved); });
    Frames(1);
    EXPECT_EQ(UserData::Instance()->UserName(), "Linebreakxxxxxxx");
    // The name needs both stripping and cutting, yet the log may carry only one line about it.
    EXPECT_EQ(std::count_if(LogLines().begin(), LogLines().end(),
                            [](const std::string& line) { return line.find("saved mUserName") != std::string::npos; }),
              1);
    Open();
    EXPECT_EQ(Section()["name"], "Linebreakxxxxxxx");
    Play("press ProfileName");
    EXPECT_EQ(Section()["keyboard"]["text"], "Linebreakxxxxxxx");
    Play("press ProfileClose");
    Restart();
    Frames(1);
    EXPECT_EQ(UserData::Instance()->UserName(), "Linebreakxxxxxxx") << "saved cleaned";
}

TEST_F(ProfileTest, TypeTakesTheRestOfTheLineOrAQuotedTextAndRefusesBadLines) {
    EXPECT_NE(Refused("type abc").find("no keyboard is open"), std::string::npos);
    EXPECT_NE(Refused("enter").find("no keyboard is open"), std::string::npos);
    Open();
    // Two spaces follow the command word: the first ends it and the second belongs to the text, as
    // does the double space in the middle.
    Play("press ProfileName\npress NameClear\ntype  two  spaces");
    EXPECT_EQ(Keyboard().Text(), " two  spaces") << "one space ends the command word, the rest is the text";
    Keyboard().Clear();
    Play("type \"a \\\"q\\\" \\\\ \"");
    EXPECT_EQ(Keyboard().Text(), "a \"q\" \\ ");
    Keyboard().Clear();
    // In order: no text, an unclosed quote, something after the closing quote, an unknown escape,
    // and an argument to enter. The keyboard is open here, so the refusal concerns the form of the
    // line and not a missing keyboard.
    for (const char* bad : {"type", "type \"open", "type \"a\" b", "type \"\\n\"", "enter now"}) {
        EXPECT_NE(Refused(bad).find("usage"), std::string::npos) << bad;
    }
    // Two kanji and the 14 letters A to N make 16. The limit counts characters, not bytes: each
    // kanji alone takes three bytes in UTF-8.
    Play("type 名前ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(Keyboard().Text(), "名前ABCDEFGHIJKLMN") << "at most 16 characters";
    // Text still being composed is reported and drawn apart from the confirmed text; the frame
    // lets the window pick it up.
    Keyboard().SetComposition("えき");
    Frames(1);
    EXPECT_EQ(Section()["keyboard"]["composition"], "えき");
    EXPECT_TRUE(Window()->Transform().Find("Panel/MainPanel/ProfileName/Composition")->Object().IsActiveSelf())
        << "the composition shows in the field";
}

TEST_F(ProfileTest, ANameCountsWhatAPersonSeesAsCharactersAndBackspaceTakesOneWhole) {
    // A family (three emoji joined by zero-width joiners), a flag (two regional indicators), an
    // "e" with a combining acute accent and a heart asked for as a picture: four characters.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::string flag = "\U0001F1EF\U0001F1F5";
    const std::string accented = "e\u0301";
    const std::string heart = "\u2764\uFE0F";
    Open();
    // Four characters and the twelve letters a to l fill the field exactly, although the string
    // has far more code points than 16.
    Play("press ProfileName\npress NameClear\ntype " + family + flag + accented + heart + "abcdefghijkl");
    EXPECT_EQ(Section()["keyboard"]["text"], family + flag + accented + heart + "abcdefghijkl")
        << "sixteen characters, every joiner and mark kept";
    Play("type m");
    EXPECT_EQ(Section()["keyboard"]["text"], family + flag + accented + heart + "abcdefghijkl") << "the field is full";
    // Removes the twelve letters one by one, so the steps below meet each compound character at
    // the end of the text.
    for (int i = 0; i < 12; ++i) {
        Play("key Backspace");
    }
    EXPECT_EQ(Section()["keyboard"]["text"], family + flag + accented + heart);
    Play("key Backspace");
    EXPECT_EQ(Section()["keyboard"]["text"], family + flag + accented) << "the heart with its selector";
    Play("key Backspace");
    EXPECT_EQ(Section()["keyboard"]["text"], family + flag) << "the letter with its accent";
    Play("key Backspace");
    EXPECT_EQ(Section()["keyboard"]["text"], family) << "both halves of the flag";
    // The joiner ties the new emoji to the family already in the field, so the two typed code
    // points extend that character instead of adding one, and a single backspace takes it all.
    Play("type \u200D\U0001F466");
    EXPECT_EQ(Section()["keyboard"]["text"], family + "\u200D\U0001F466") << "a joiner typed after joins on";
    Play("key Backspace");
    EXPECT_EQ(Section()["keyboard"]["text"], "") << "the whole family of four";
    Play("type \u200Dx\u200E");
    EXPECT_EQ(Section()["keyboard"]["text"], "x") << "a joiner with nothing before it and a direction mark go";
    // The "x" from the line before is still in the field, so the family is appended to it.
    Play("type " + family + "\nenter");
    EXPECT_EQ(UserData::Instance()->UserName(), "x" + family);
    EXPECT_EQ(Section()["name"], "x" + family);
}

TEST_F(ProfileTest, ATypedNameOfSymbolsAndWideFormsHasAGlyphForEveryCharacter) {
    const std::string name = "★♪①ｱＡ～＼／→，．\U0001F600";
    Open();
    Play("press ProfileName\npress NameClear\ntype " + name + "\nenter");
    // Guards the loop: if no drawn text equalled the name, the glyph check would never run and the
    // test would pass unnoticed.
    bool found = false;
    for (const engine::DrawText& text : DrawnTexts()) {
        if (text.text == name) {
            found = true;
            // An empty list means that no character of the name was drawn as a box for want of a
            // glyph.
            EXPECT_EQ(BoxedCharacters(text), std::vector<std::string>{});
        }
    }
    EXPECT_TRUE(found) << "the field shows the name as typed";
}

TEST_F(ProfileTest, SoundSwitchesActAtOnceAndSurviveARestart) {
    EXPECT_EQ(Music().first, 1.0f);
    Open();
    Play("press TabConfig");
    EXPECT_EQ(Section()["bgm"], "ON");
    EXPECT_EQ(Section()["se"], "ON");
    Play("press SoundBGM\npress SoundSE");
    EXPECT_EQ(Section()["bgm"], "OFF");
    EXPECT_EQ(Section()["se"], "OFF");
    EXPECT_EQ(Music().first, 0.0f) << "the music is silenced at once";
    Play("press ProfileClose");
    EXPECT_EQ(LastEffectVolume(), 0.0f) << "the closing sound already plays silent";
    // The default given here is 1.0 as well, so this holds whether the key is absent or still
    // stores full volume. The silent values read after the restart must therefore have been saved
    // later than this point.
    EXPECT_EQ(SaveData::GetFloat("mVolumeBGM", 1.0f), 1.0f) << "a toggle alone does not save";

    Restart();
    Frames(1);
    EXPECT_EQ(SoundManager::Instance()->VolumeBGM(), 0.0f);
    EXPECT_EQ(SoundManager::Instance()->VolumeSE(), 0.0f);
    // Looks at the starting volume, not the current one: music started loud and muted a moment
    // later would fail here.
    EXPECT_EQ(Music().second, 0.0f) << "the music starts silent after the restart";
    Open();
    Play("press TabConfig");
    EXPECT_EQ(Section()["bgm"], "OFF");
    Play("press SoundBGM");
    EXPECT_EQ(Music().first, 1.0f);
    EXPECT_EQ(Section()["bgm"], "ON");
}

TEST_F(ProfileTest, AStoredVolumeBetweenOffAndOnShowsAsItPlaysAndTheFirstToggleTurnsItOn) {
    // The value is written before the game boots, so it arrives as a stored setting; the switch
    // itself only moves between off and on.
    BootWithSave([] { SaveData::SetFloat("mVolumeBGM", 0.3f); });
    Frames(1);
    Open();
    Play("press TabConfig");
    EXPECT_EQ(Section()["bgm"], "30%");
    // Anything short of full counts as not on, so 0.3 goes up to 1.0 and not down to 0.
    Play("press SoundBGM");
    EXPECT_EQ(Section()["bgm"], "ON");
    EXPECT_EQ(Music().first, 1.0f);
}

/// The name field's hint names keys (Enter, Esc): it is shown where a keyboard is, and not on a
/// phone, where the done button and the on-screen keyboard's own keys are all there is.
class ProfileKeyboardTest : public GameFixture {
protected:
    // The flag is read when the platform is built, so a test must set it before calling Boot;
    // setting it later has no effect on the running game.
    std::unique_ptr<engine::HeadlessPlatform> MakePlatform() override {
        auto platform = std::make_unique<engine::HeadlessPlatform>();
        platform->SetHasKeyboard(mKeyboard);
        return platform;
    }
    bool mKeyboard = false;
};

TEST_F(ProfileKeyboardTest, TheKeysHintShowsOnlyWhereAKeyboardIs) {
    for (const char* language : {"en", "ja"}) {
        for (bool keyboard : {false, true}) {
            mKeyboard = keyboard;
            Boot("SampleScene", 7, language);
            // The name field has to be open before the drawn texts are searched, since the hint
            // belongs to it.
            Play("frames 2\npress ProfileOpen\nframes 30\npress ProfileName\nframes 2");
            bool hint = false;
            for (const engine::DrawText& text : DrawnTexts()) {
                // "Esc" is searched for because the key's name is written the same way in both
                // languages.
                hint = hint || text.text.find("Esc") != std::string::npos;
            }
            EXPECT_EQ(hint, keyboard) << language << (keyboard ? " with a keyboard" : " on a phone");
            engine::SceneObject* done = Engine().FindObject("NameDone");
            // Existing is not enough: the button must also be reachable by a touch. The null test
            // comes first because ReachOf takes a reference.
            EXPECT_TRUE(done != nullptr && engine::Button::ReachOf(*done).mReachable) << "the done button either way";
        }
    }
}

} // namespace
