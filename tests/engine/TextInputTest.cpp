/*
 * Checks a text field's editing sessions, first on a bare TextInput and then through SDL's event
 * queue. A session starts with Begin, takes text through Insert and SetComposition, ends as Done
 * or Cancelled, and returns to Idle when its owner hands the id from Begin to Release. The SDL
 * test pushes hand-made events, which reach the session only once PollEvents has run.
 */
#include "engine/TextInput.h"
#include "engine/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using engine::TextInput;

TEST(TextInputTest, KeepsAtMostItsCharactersAndNothingAFieldCannotShow) {
    TextInput keyboard;
    EXPECT_EQ(keyboard.GetStatus(), TextInput::Status::Idle);
    keyboard.Insert("ignored"); // nothing is open
    // The literal is split because a hex escape takes every hex digit after it: in one piece, \x01
    // followed by c would read as \x01c.
    const int session = keyboard.Begin("a\tb\x01"
                                       "c\xff\xfe"
                                       "d\xe2\x80\xae"
                                       "e",
                                       16);
    EXPECT_EQ(keyboard.Text(), "abcde") << "controls, broken bytes and a direction override are dropped";
    keyboard.Insert("新幹線\nの駅");
    EXPECT_EQ(keyboard.Text(), "abcde新幹線の駅");
    keyboard.Insert("0123456789");
    EXPECT_EQ(TextInput::CountChars(keyboard.Text()), 16u) << "typing stops at the bound";
    EXPECT_EQ(keyboard.Text(), "abcde新幹線の駅012345");
    // Seven backspaces take the six digits and then 駅, so the run covers one-byte and three-byte
    // characters.
    keyboard.Backspace();
    keyboard.Backspace();
    keyboard.Backspace();
    keyboard.Backspace();
    keyboard.Backspace();
    keyboard.Backspace();
    keyboard.Backspace();
    EXPECT_EQ(keyboard.Text(), "abcde新幹線の") << "a backspace takes one whole character";
    // A cut inside a character's bytes never leaves half of it.
    EXPECT_EQ(TextInput::Clean("ab\xe6\x96", 16), "ab");
    // The bound counts characters, not bytes: the two that stay take six bytes.
    EXPECT_EQ(TextInput::Clean("新幹線", 2), "新幹");

    keyboard.SetComposition("とうきょう");
    EXPECT_EQ(keyboard.Composition(), "とうきょう");
    EXPECT_EQ(keyboard.Text(), "abcde新幹線の") << "what the input method composes is not yet the text";
    // Committed text replaces the composition, so nothing of とうきょう may remain in either string.
    keyboard.Insert("東京");
    EXPECT_EQ(keyboard.Composition(), "");
    EXPECT_EQ(keyboard.Text(), "abcde新幹線の東京");
    keyboard.Finish();
    EXPECT_EQ(keyboard.GetStatus(), TextInput::Status::Done);
    keyboard.Insert("x");
    EXPECT_EQ(keyboard.Text(), "abcde新幹線の東京") << "a finished session takes no more text";
    keyboard.Release(session);
    EXPECT_EQ(keyboard.GetStatus(), TextInput::Status::Idle);
}

TEST(TextInputTest, ASecondSessionCancelsTheFirstAndOnlyItsOwnerReleasesIt) {
    TextInput keyboard;
    const int first = keyboard.Begin("one");
    // The first session is still open here. Begin takes over with a new id, and the old id can no
    // longer release anything.
    const int second = keyboard.Begin(std::string(100, 'x'));
    EXPECT_NE(first, second);
    EXPECT_EQ(keyboard.Text(), std::string(TextInput::cDefaultMaxChars, 'x')) << "a long starting text is cut";
    keyboard.Release(first);
    EXPECT_TRUE(keyboard.IsEditing()) << "the first owner cannot end the second session";
    keyboard.Release(second);
    EXPECT_EQ(keyboard.GetStatus(), TextInput::Status::Idle);
    keyboard.Begin("");
    keyboard.Cancel();
    EXPECT_EQ(keyboard.GetStatus(), TextInput::Status::Cancelled);
}

/// The window's keyboard on SDL's dummy video driver, fed with the events SDL makes of typing.
class SdlKeyboardTest : public ::testing::Test {
protected:
    // Both variables must be set before Create starts SDL; the last argument 0 keeps a driver the
    // environment already names. The flush drops events left from start-up, which could otherwise
    // turn up in a test's first PollEvents.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        engine::SdlPlatform::Options options;
        options.mTitle = "test";
        mPlatform = engine::SdlPlatform::Create(options, error);
        ASSERT_TRUE(mPlatform) << error;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The zeroed event and a copy of at most one byte less than the buffer keep the text
    // terminated; longer text is cut. SDL_PushEvent copies the event, so the local may go.
    void Text(Uint32 type, const char* text) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_TEXTINPUT) {
            std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        } else {
            std::strncpy(event.edit.text, text, sizeof event.edit.text - 1);
        }
        SDL_PushEvent(&event);
    }
    void Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    std::unique_ptr<engine::SdlPlatform> mPlatform;
};

TEST_F(SdlKeyboardTest, TypingComposingAndTheDoneAndCancelKeysReachTheOpenSession) {
    TextInput& keyboard = *mPlatform->GetTextInput();
    // No session is open, so this text is dropped and not saved for the next one: the text below
    // grows from Ab alone.
    Text(SDL_TEXTINPUT, "lost");
    EXPECT_TRUE(mPlatform->PollEvents().empty());
    keyboard.Begin("Ab");
    Text(SDL_TEXTINPUT, "c");
    Text(SDL_TEXTEDITING, "えき");
    Key(SDLK_BACKSPACE); // the input method's own while it composes
    Key(SDLK_RETURN);
    EXPECT_TRUE(mPlatform->PollEvents().empty()) << "keys typed into the field are no game input";
    EXPECT_EQ(keyboard.Text(), "Abc");
    EXPECT_EQ(keyboard.Composition(), "えき");
    EXPECT_TRUE(keyboard.IsEditing());
    // The commit ends the composition, so the two backspaces queued behind it edit the text again:
    // Abc駅 loses 駅 and then c.
    Text(SDL_TEXTINPUT, "駅");
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);
    mPlatform->PollEvents();
    EXPECT_EQ(keyboard.Text(), "Ab");
    Key(SDLK_RETURN);
    mPlatform->PollEvents();
    EXPECT_EQ(keyboard.GetStatus(), TextInput::Status::Done);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "the system keyboard closes with the session";

    // A new session can begin from Done, without a Release in between.
    const int session = keyboard.Begin("x");
    EXPECT_TRUE(SDL_IsTextInputActive());
    Key(SDLK_ESCAPE);
    mPlatform->PollEvents();
    EXPECT_EQ(keyboard.GetStatus(), TextInput::Status::Cancelled);
    keyboard.Release(session);
}

} // namespace
