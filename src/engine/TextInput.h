#pragma once

#include "engine/Math.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The platform's text keyboard: one editing session at a time, opened by the game with a
/// starting text and ended by the player with done or cancel. The SDL backend feeds it from the
/// physical keyboard and the input method (whose unfinished composition is kept apart from the
/// text, for the field to show); the headless backend from the script commands `type` and
/// `enter`.
///
/// The text is bounded and clean whatever arrives: at most the session's number of characters,
/// counted as a person counts them (grapheme clusters: an emoji family joined by zero-width
/// joiners, a flag, a letter with its combining accent are one character each), and no control
/// characters, broken UTF-8, zero-width spaces or invisible direction marks, which are dropped as
/// they arrive. The joiners, variation selectors and marks inside a character are kept; one with
/// nothing to attach to is dropped. Text beyond the bound is dropped, as a phone's field stops
/// taking letters. Everything runs on the main thread.
class TextInput {
public:
    /// Where a session stands. Idle: none was opened, or its owner released it.
    enum class Status { Idle, Editing, Done, Cancelled };

    static constexpr std::size_t cDefaultMaxChars = 16;
    /// Most characters an unfinished composition keeps; input methods send a few dozen at most.
    static constexpr std::size_t cMaxCompositionChars = 64;
    /// Most bytes one character keeps: the longest emoji sequences (a family of four with skin
    /// tones) take 41; a letter under a pile of combining marks is cut there.
    static constexpr std::size_t cMaxCharBytes = 64;

    virtual ~TextInput() = default;

    /// Opens a session on `initialText` (cleaned and cut to `maxChars`, at least 1) and returns
    /// its number; an open session of someone else is cancelled first.
    int Begin(std::string_view initialText, std::size_t maxChars = cDefaultMaxChars);
    /// Appends typed text while editing; nothing otherwise.
    void Insert(std::string_view utf8);
    /// The input method's unfinished text (replaces the previous one; empty clears it).
    void SetComposition(std::string_view utf8);
    /// Removes the last character (grapheme cluster) while editing.
    void Backspace();
    /// Empties the typed text while editing (a field's clear button).
    void Clear();
    /// The player confirms: the session reports Done with its text.
    void Finish();
    /// The player backs out: the session reports Cancelled; its text is to be ignored.
    void Cancel();
    /// The owner of session `session` is finished with it (it read the result, or its window
    /// went away): still editing, it is cancelled; either way the keyboard goes idle. Another
    /// session's number changes nothing.
    void Release(int session);

    Status GetStatus() const { return mStatus; }
    bool IsEditing() const { return mStatus == Status::Editing; }
    /// The number of the current (or last) session; 0 before the first.
    int Session() const { return mSession; }
    const std::string& Text() const { return mText; }
    const std::string& Composition() const { return mComposition; }
    std::size_t MaxChars() const { return mMaxChars; }
    /// Where the field being typed into lies on the screen (reference units), for a platform
    /// that puts a text box of its own over it; a new session forgets it.
    void SetArea(const Rect& area) { mArea = area; }
    const std::optional<Rect>& Area() const { return mArea; }

    /// `text` with every code point that is not allowed in a field removed and cut after
    /// `maxChars` characters (grapheme clusters).
    static std::string Clean(std::string_view text, std::size_t maxChars);
    /// Characters (grapheme clusters) of valid UTF-8 text.
    static std::size_t CountChars(std::string_view utf8);

protected:
    /// The platform shows its keyboard (starts taking text).
    virtual void OnOpen() {}
    /// The platform hides its keyboard.
    virtual void OnClose() {}

private:
    void End(Status status);

    Status mStatus = Status::Idle;
    int mSession = 0;
    std::size_t mMaxChars = cDefaultMaxChars;
    std::string mText;
    std::string mComposition;
    std::optional<Rect> mArea;
};

} // namespace engine
