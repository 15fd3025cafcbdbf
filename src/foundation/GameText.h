#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

/// The texts the player reads live in one catalogue a language under the data folder,
/// "text/ja" and "text/en": a JSON object of key to text, one entry a line, keys sorted. Code
/// names a text by its key, the subsystem first ("shop.yard_full", "offline.title"). A text with
/// a number inside holds a placeholder, "{0}" for the first value and "{1}" for the second
/// ("報酬まで あと{0}秒"), which the caller fills with the number formatted in code.
///
/// A catalogue is read through the running engine's resources, or straight from the build's data
/// folder when no engine runs (pure functions called on their own). A key missing from the
/// catalogue, or a catalogue that is missing or is not a JSON object of texts, logs one error
/// line (once per key and catalogue) and gives the key itself: the screen shows what is missing
/// and the game goes on.

/// The text of `key` in the device language, "{0}", "{1}"... replaced by `values` in order.
std::string GameText(std::string_view key, std::initializer_list<std::string_view> values = {});
/// The same in the language chosen by the caller: Japanese, or else English.
std::string GameTextIn(std::string_view key, bool japanese, std::initializer_list<std::string_view> values = {});

/// Marks a key kept for a later lookup (in a table of texts, say): it gives the key back, and
/// the catalogue test finds the keys the code uses by this mark and by the two lookups above.
constexpr const char* TextKey(const char* key) { return key; }
