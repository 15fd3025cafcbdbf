#include "engine/TextInput.h"

#include "engine/TextBreaks.h"
#include "engine/Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

/// Control characters (C0, DEL, C1), line and paragraph separators, zero-width spaces and the
/// marks that turn text around or hide it: nothing a name shows. The zero-width joiner and
/// non-joiner stay: they hold emoji sequences together (or apart).
bool IsHidden(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x200B || code == 0x200E || code == 0x200F ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x2069) || code == 0xFEFF;
}

/// True when every code point of the cluster is invisible by itself (a joiner, a variation
/// selector or a tag with nothing before it to attach to).
bool IsDetached(std::string_view cluster) {
    for (std::size_t at = 0; at < cluster.size();) {
        const auto [code, length] = DecodeUtf8(cluster, at);
        if (!u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
            return false;
        }
        at += length;
    }
    return true;
}

/// The cluster cut to at most TextInput::cMaxCharBytes, on a code point's first byte.
std::string_view Bounded(std::string_view cluster) {
    if (cluster.size() <= TextInput::cMaxCharBytes) {
        return cluster;
    }
    std::size_t end = 0;
    for (std::size_t at = 0; at < cluster.size();) {
        const std::size_t length = DecodeUtf8(cluster, at).second;
        if (at + length > TextInput::cMaxCharBytes) {
            break;
        }
        at += length;
        end = at;
    }
    return cluster.substr(0, end);
}

} // namespace

std::string TextInput::Clean(std::string_view text, std::size_t maxChars) {
    std::string visible;
    visible.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto [code, length] = DecodeUtf8(text, at);
        if (length == 0) {
            ++at; // a broken byte goes, the rest is read on
            continue;
        }
        if (!IsHidden(code)) {
            visible.append(text.substr(at, length));
        }
        at += length;
    }
    std::string clean;
    clean.reserve(visible.size());
    std::size_t chars = 0;
    const std::vector<std::size_t> bounds = TextBreaks::Graphemes(visible);
    for (std::size_t i = 0; i + 1 < bounds.size() && chars < maxChars; ++i) {
        const std::string_view cluster = std::string_view(visible).substr(bounds[i], bounds[i + 1] - bounds[i]);
        if (!IsDetached(cluster)) {
            clean.append(Bounded(cluster));
            ++chars;
        }
    }
    return clean;
}

std::size_t TextInput::CountChars(std::string_view utf8) { return TextBreaks::CountGraphemes(utf8); }

int TextInput::Begin(std::string_view initialText, std::size_t maxChars) {
    if (mStatus == Status::Editing) {
        End(Status::Cancelled);
    }
    mMaxChars = std::max<std::size_t>(maxChars, 1);
    mText = Clean(initialText, mMaxChars);
    mComposition.clear();
    mArea.reset();
    mStatus = Status::Editing;
    ++mSession;
    OnOpen();
    return mSession;
}

void TextInput::Insert(std::string_view utf8) {
    if (mStatus != Status::Editing) {
        return;
    }
    // Committed text replaces what the input method was composing. What arrives may join the
    // last character (a joiner and the next emoji of a sequence, a combining accent), so the
    // bound is counted over the whole text.
    mComposition.clear();
    mText = Clean(mText + std::string(utf8), mMaxChars);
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
    const std::vector<std::size_t> bounds = TextBreaks::Graphemes(mText);
    mText.erase(bounds[bounds.size() - 2]);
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
