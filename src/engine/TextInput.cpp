#include "engine/TextInput.h"

#include <algorithm>

namespace engine {

namespace {

/// The code point of the UTF-8 sequence at `at` and its length; length 0 for a broken one
/// (bad lead byte, missing continuation, overlong form, surrogate, beyond U+10FFFF).
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return {0, 0};
    }
    if (at + length > text.size()) {
        return {0, 0};
    }
    for (std::size_t i = at + 1; i < at + length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return {0, 0};
        }
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return {0, 0};
    }
    return {code, length};
}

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
        const auto [code, length] = Decode(text, at);
        if (length == 0) {
            ++at; // a broken byte goes, the rest is read on
            continue;
        }
        if (!IsHidden(code)) {
            clean.append(text.substr(at, length));
            ++chars;
        }
        at += length;
    }
    return clean;
}

std::size_t TextInput::CountChars(std::string_view utf8) {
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
