#pragma once

/// The resource paths and sound names of the head-up display and the sound player, each written once and byte for byte
/// as the data has it; ResourceNamesTest checks that every one resolves.
namespace HudAssets {

// Templates.
inline constexpr const char* cAddProfitTemplate = "Prefabs/EffectAddProfit"; ///< the floating income of a lap
/// The experience orb flying to the level gauge.
inline constexpr const char* cAddExpTemplate = "prefabs/Effect_AddExp";
/// The sparkle of a lap paid under an income buff.
inline constexpr const char* cBuffSparkleTemplate = "prefabs/EffectBuffProfit";

// Folders and prefixes.
/// The sound effects: + a sound's name (PlaySE takes the name).
inline constexpr const char* cSoundFolder = "Sound/SE/";

// Sprites.
inline constexpr const char* cToastSprite = "sprites/ui/toast"; ///< the plate of a toast
inline constexpr const char* cGlowSprite = "sprites/effect/glow";
inline constexpr const char* cStarSprite = "sprites/effect/star";
inline constexpr const char* cSparkSprite = "sprites/effect/spark";
inline constexpr const char* cCoinSprite = "sprites/icon_coin"; ///< a coin flying to the counter

// Music.
inline constexpr const char* cMusic = "Sound/BGM/train01_bgm01"; ///< a full path

/// Every name above by kind, for the test.
inline constexpr const char* cTemplates[] = {cAddProfitTemplate, cAddExpTemplate, cBuffSparkleTemplate};
inline constexpr const char* cSprites[] = {cToastSprite, cGlowSprite, cStarSprite, cSparkSprite, cCoinSprite};
inline constexpr const char* cMusicPaths[] = {cMusic};
inline constexpr const char* cPrefixes[] = {cSoundFolder};

} // namespace HudAssets
