#pragma once

/// The resource paths and sound names of the wallet and the player record, each written once and byte for byte as the
/// data has it; ResourceNamesTest checks that every one resolves.
namespace EconomyAssets {

// Folders and prefixes.
/// The pictures of the shop's items: + an item's FileName.
inline constexpr const char* cItemSpriteFolder = "sprites/shop/";
/// The yard's backgrounds: + one of cBackgrounds.
inline constexpr const char* cBackgroundFolder = "sprites/background/";

/// The backgrounds of the four stages, first to last (the rank table names them too).
inline constexpr const char* cBackgrounds[] = {"bg01", "bg02", "bg03", "bg04"};

/// Every name above by kind, for the test.
inline constexpr const char* cPrefixes[] = {cItemSpriteFolder, cBackgroundFolder};

} // namespace EconomyAssets
