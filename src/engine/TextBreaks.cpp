#include "engine/TextBreaks.h"

#include "engine/Log.h"
#include "engine/Utf8.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <algorithm>
#include <map>
#include <memory>

namespace engine {

namespace {

using IteratorPtr = std::unique_ptr<icu::BreakIterator>;

/// Opening an iterator reads its rules from ICU's data: one of each kind (and language) is kept
/// for the thread and given each new text.
icu::BreakIterator* CharacterIterator() {
    thread_local IteratorPtr iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        IteratorPtr made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return iterator.get();
}

icu::BreakIterator* LineIterator(std::string_view language) {
    thread_local std::map<std::string, IteratorPtr, std::less<>> iterators;
    const auto found = iterators.find(language);
    if (found != iterators.end()) {
        return found->second.get();
    }
    // Only the language itself ("ja" of "ja-JP" or "ja_JP.UTF-8") chooses the rules; "lb=strict":
    // Japanese text otherwise may start a line with a small kana or "ー".
    const std::string_view subtag = language.substr(0, language.find_first_of("-_.@"));
    const std::string tag = std::string(subtag.empty() ? "und" : subtag) + "@lb=strict";
    UErrorCode status = U_ZERO_ERROR;
    IteratorPtr made(icu::BreakIterator::createLineInstance(icu::Locale::createCanonical(tag.c_str()), status));
    if (U_FAILURE(status)) {
        made.reset();
    }
    return iterators.emplace(std::string(language), std::move(made)).first->second.get();
}

void ReportMissingData() {
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Error("ICU's break rules cannot be loaded: every character is taken alone");
    }
}

/// The iterator's boundaries over the text, from the first after 0 to the end.
std::vector<std::size_t> Boundaries(icu::BreakIterator* iterator, std::string_view utf8) {
    std::vector<std::size_t> ends;
    if (utf8.empty()) {
        return ends;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (iterator != nullptr && U_SUCCESS(status)) {
        iterator->setText(text, status);
    }
    if (iterator == nullptr || U_FAILURE(status)) {
        // Without ICU's data the rules are unknown: every code point stands alone (a broken byte
        // too), so that text can still be set in its faces and broken into lines somewhere.
        utext_close(text);
        ReportMissingData();
        for (std::size_t at = 0; at < utf8.size();) {
            at += std::max<std::size_t>(DecodeUtf8(utf8, at).second, 1);
            ends.push_back(at);
        }
        return ends;
    }
    for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next()) {
        ends.push_back(static_cast<std::size_t>(at));
    }
    // The iterator must not keep a text that is closed here.
    UErrorCode reset = U_ZERO_ERROR;
    UText* empty = utext_openUTF8(nullptr, "", 0, &reset);
    iterator->setText(empty, reset);
    utext_close(text);
    utext_close(empty);
    if (ends.empty() || ends.back() != utf8.size()) {
        ends.push_back(utf8.size());
    }
    return ends;
}

} // namespace

std::vector<std::size_t> TextBreaks::Graphemes(std::string_view utf8) {
    std::vector<std::size_t> bounds{0};
    const std::vector<std::size_t> ends = Boundaries(CharacterIterator(), utf8);
    bounds.insert(bounds.end(), ends.begin(), ends.end());
    return bounds;
}

std::size_t TextBreaks::CountGraphemes(std::string_view utf8) { return Boundaries(CharacterIterator(), utf8).size(); }

std::vector<std::size_t> TextBreaks::LineEnds(std::string_view utf8, std::string_view language) {
    return Boundaries(LineIterator(language), utf8);
}

} // namespace engine
