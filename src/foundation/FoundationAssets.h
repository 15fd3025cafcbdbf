#pragma once

/// The resource paths and sound names of the foundation, each written once and byte for byte as the data has it;
/// ResourceNamesTest checks that every one resolves.
namespace FoundationAssets {

// Texts.
inline constexpr const char* cJapaneseTexts = "text/ja"; ///< the catalogue of the Japanese texts
inline constexpr const char* cEnglishTexts = "text/en";  ///< the catalogue of the English texts

// Folders and prefixes.
inline constexpr const char* cTableFolder = "csv/"; ///< the balance tables: + a table's name

/// Every name above by kind, for the test.
inline constexpr const char* cTexts[] = {cJapaneseTexts, cEnglishTexts};
inline constexpr const char* cPrefixes[] = {cTableFolder};

} // namespace FoundationAssets
