#pragma once

/// The resource paths and sound names of the rewarded videos and sharing, each written once and byte for byte as the
/// data has it; ResourceNamesTest checks that every one resolves.
namespace ServicesAssets {

// Templates.
inline constexpr const char* cVideoCardTemplate = "prefabs/VideoCard"; ///< the full-screen card of a rewarded video

// Sprites.
/// The plate of "saved to the share folder".
inline constexpr const char* cShareNoticeSprite = "sprites/ui/share_notice";
inline constexpr const char* cShareFailedSprite = "sprites/ui/share_failed"; ///< the plate of "could not share"

// Sounds, by name under HudAssets::cSoundFolder.
inline constexpr const char* cVideoOpenSound = "train_se05";   ///< the video card comes up
inline constexpr const char* cVideoDepartSound = "train_se01"; ///< the card's trains set off
inline constexpr const char* cVideoRewardSound = "train_se02"; ///< the video was watched to its end
inline constexpr const char* cVideoCloseSound = "train_se06";  ///< the card is closed

/// Every name above by kind, for the test.
inline constexpr const char* cTemplates[] = {cVideoCardTemplate};
inline constexpr const char* cSprites[] = {cShareNoticeSprite, cShareFailedSprite};
inline constexpr const char* cSounds[] = {cVideoOpenSound, cVideoDepartSound, cVideoRewardSound, cVideoCloseSound};

} // namespace ServicesAssets
