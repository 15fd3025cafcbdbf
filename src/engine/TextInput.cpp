/*
 * Holds the text of one editing session at a time, together with the piece an input method is
 * still composing. Begin opens a session and returns its number, edits count only while it is
 * open, and Finish or Cancel closes it with the text kept. Release then returns the status to
 * idle. Text enters through Clean, so what is stored is valid UTF-8 within the length limit.
 */
#include "engine/TextInput.h"

#include "engine/Utf8.h"

#include <algorithm>

namespace engine {

namespace {

/// Control characters (C0, DEL, C1), line and paragraph separators, zero-width spaces and the
/// marks that turn text around or hide it: nothing a name shows.
bool IsHidden(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x2069) || code == 0xFEFF;
}

} // namespace

std::string TextInput::Clean(std::string_view text, std::size_t maxChars) {
    std::string clean;
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size() && chars < maxChars;) {
        const auto [code, length] = DecodeUtf8(text, at);
        if (length == 0) {
            ++at; // a broken byte goes, the rest is read on
            continue;
        }
        // Hidden characters do not use up the limit: "A", a tab and "B" with room for 2 give "AB".
        if (!IsHidden(code)) {
            clean.append(text.substr(at, length));
            ++chars;
        }
        at += length;
    }
    return clean;
}

std::size_t TextInput::CountChars(std::string_view utf8) {
    // Counts each byte that does not continue a character, so the two bytes of "é" count once.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

int TextInput::Begin(std::string_view initialText, std::size_t maxChars) {
    if (mStatus == Status::Editing) {
        End(Status::Cancelled);
    }
    mMaxChars = std::max<std::size_t>(maxChars, 1);
    mText = Clean(initialText, mMaxChars);
    mComposition.clear();
    mStatus = Status::Editing;
    ++mSession;
    OnOpen();
    return mSession;
}

void TextInput::Insert(std::string_view utf8) {
    if (mStatus != Status::Editing) {
        return;
    }
    // Committed text replaces what the input method was composing.
    mComposition.clear();
    // With a limit of 8 and 6 characters present, only the first 2 of an insertion fit. The inner
    // minimum keeps the unsigned subtraction from wrapping.
    const std::size_t room = mMaxChars - std::min(mMaxChars, CountChars(mText));
    mText += Clean(utf8, room);
}

void TextInput::SetComposition(std::string_view utf8) {
    if (mStatus == Status::Editing) {
        mComposition = Clean(utf8, cMaxCompositionChars);
    }
}

void TextInput::Backspace() {
    if (mStatus != Status::Editing || mText.empty()) {
        return;
    }
    std::size_t at = mText.size() - 1;
    // Steps back over continuation bytes to the start of the last character, so that no half of it
    // stays behind.
    while (at > 0 && (static_cast<unsigned char>(mText[at]) & 0xC0u) == 0x80u) {
        --at;
    }
    mText.erase(at);
}

void TextInput::Clear() {
    if (mStatus == Status::Editing) {
        mText.clear();
    }
}

void TextInput::Finish() {
    if (mStatus == Status::Editing) {
        End(Status::Done);
    }
}

void TextInput::Cancel() {
    if (mStatus == Status::Editing) {
        End(Status::Cancelled);
    }
}

void TextInput::Release(int session) {
    // A caller still holding the number of an earlier session cannot close the one that replaced
    // it.
    if (session != mSession || mStatus == Status::Idle) {
        return;
    }
    if (mStatus == Status::Editing) {
        End(Status::Cancelled);
    }
    mStatus = Status::Idle;
}

void TextInput::End(Status status) {
    mComposition.clear();
    mStatus = status;
    OnClose();
}

} // namespace engine
