#pragma once

/// The resource paths and sound names of the two scenes, each written once and byte for byte as the data has it;
/// ResourceNamesTest checks that every one resolves.
namespace AppAssets {

// Sprites.
inline constexpr const char* cTitleBackgroundSprite = "sprites/title/title_bg";
inline constexpr const char* cTitleLogoSprite = "sprites/title/logo_base";
inline constexpr const char* cNaviSprite = "sprites/NavChar/navi_a1"; ///< the navigator on the title
inline constexpr const char* cNaviEyeSprite = "sprites/NavChar/navi_eye";
inline constexpr const char* cStartButtonSprite = "sprites/ui/button_start";
inline constexpr const char* cStarSprite = "sprites/effect/star";
inline constexpr const char* cRankBadgeSprite = "sprites/hud/rank_badge";
inline constexpr const char* cGaugeFrameSprite = "sprites/hud/gauge_frame";
inline constexpr const char* cGaugeFillSprite = "sprites/hud/gauge_fill";
inline constexpr const char* cCoinPlateSprite = "sprites/hud/coin_plate";
inline constexpr const char* cIncomePlateSprite = "sprites/hud/income_plate";
inline constexpr const char* cMedalPlateSprite = "sprites/hud/medal_plate";
inline constexpr const char* cBuffBadgeSprite = "sprites/hud/buff_badge";
inline constexpr const char* cRailSprite = "sprites/track_rail"; ///< the boosted rail over the track
inline constexpr const char* cFirstBackgroundSprite = "sprites/background/bg01";
inline constexpr const char* cTrackSprite = "sprites/track";
inline constexpr const char* cStartAreaSprite = "sprites/start_area";
inline constexpr const char* cTrashSprite = "sprites/trash";

/// Every name above by kind, for the test.
inline constexpr const char* cSprites[] = {cTitleBackgroundSprite, cTitleLogoSprite,   cNaviSprite,
                                           cNaviEyeSprite,         cStartButtonSprite, cStarSprite,
                                           cRankBadgeSprite,       cGaugeFrameSprite,  cGaugeFillSprite,
                                           cCoinPlateSprite,       cIncomePlateSprite, cMedalPlateSprite,
                                           cBuffBadgeSprite,       cRailSprite,        cFirstBackgroundSprite,
                                           cTrackSprite,           cStartAreaSprite,   cTrashSprite};

} // namespace AppAssets
