#pragma once

/// The resource paths and sound names of the drone bonus, double speed and the stage announcement, each written once
/// and byte for byte as the data has it; ResourceNamesTest checks that every one resolves.
namespace BoostsAssets {

// Templates.
inline constexpr const char* cUFOTemplate = "Prefabs/BonusUFO";  ///< the drone
inline constexpr const char* cDroneBonusTemplate = "SceneBonus"; ///< the drone bonus window
inline constexpr const char* cSpeedUpTemplate = "speedup"; ///< the double-speed window (instance "speedup(Clone)")
inline constexpr const char* cSpeedUpCutinTemplate = "speedup_cut"; ///< the double-speed cut-in

// Animations.
inline constexpr const char* cCutinClip = "animations/speedup_cut";
inline constexpr const char* cCutinBandClip = "animations/speedup_cut_band";

// Sprites.
inline constexpr const char* cDroneFirstSprite = "sprites/drone_1"; ///< the drone's two pictures
inline constexpr const char* cDroneSecondSprite = "sprites/drone_2";
inline constexpr const char* cBoxPrizeSprite = "sprites/bonus/train_box_bonus";
inline constexpr const char* cCoinPrizeSprite = "sprites/bonus/coinyama";
inline constexpr const char* cBonusPanelSprite = "sprites/window/bonus_panel";
inline constexpr const char* cBonusLightSprite = "sprites/bonus/bonus_light";
inline constexpr const char* cGoldGlowSprite = "sprites/effect/gold_glow";
inline constexpr const char* cSparkSprite = "sprites/effect/spark";
inline constexpr const char* cMedalIconSprite = "sprites/icon_medal";
inline constexpr const char* cDroneVideoButtonSprite = "sprites/ui_buttonKoukoku"; ///< the drone window's video button
inline constexpr const char* cVideoButtonEnglishSprite = "sprites/movie_eng"; ///< both windows' video button in English
inline constexpr const char* cSpeedUpVideoButtonSprite = "sprites/UI/movie"; ///< the double-speed window's video button
/// The double-speed button while the trains run boosted.
inline constexpr const char* cSpeedUpOnSprite = "sprites/UI/btn_speedx2_on";
inline constexpr const char* cSpeedUpOnEnglishSprite = "sprites/UI/btn_speedx2_on_eng";
inline constexpr const char* cSpeedUpOffSprite = "sprites/UI/btn_speedx2";
inline constexpr const char* cSpeedUpOffEnglishSprite = "sprites/UI/btn_speedx2_eng";
/// The double-speed window's sparkle, two pictures.
inline constexpr const char* cEmoteFirstSprite = "sprites/speedup/kouka_1";
inline constexpr const char* cEmoteSecondSprite = "sprites/speedup/kouka_2";
inline constexpr const char* cSpeedUpPanelSprite = "sprites/window/speedup_panel";
inline constexpr const char* cSpeedUpTimerSprite = "sprites/window/speedup_timer";
inline constexpr const char* cGaugeFrameSprite = "sprites/window/gauge_frame";
inline constexpr const char* cSpeedGaugeSprite = "sprites/window/gauge_fill_speed";
inline constexpr const char* cCutinBandSprite = "sprites/speedup/cutin_band";
inline constexpr const char* cLabelPlateSprite = "sprites/ui/label_plate";
inline constexpr const char* cCloseButtonSprite = "sprites/ui/button_close";
inline constexpr const char* cBlueButtonSprite = "sprites/ui/button_blue";

// Sounds, by name under HudAssets::cSoundFolder.
inline constexpr const char* cOpenSound = "train_se05";  ///< a window opens
inline constexpr const char* cCloseSound = "train_se06"; ///< a window closes

/// Every name above by kind, for the test.
inline constexpr const char* cTemplates[] = {cUFOTemplate, cDroneBonusTemplate, cSpeedUpTemplate,
                                             cSpeedUpCutinTemplate};
inline constexpr const char* cSprites[] = {
    cDroneFirstSprite,  cDroneSecondSprite,      cBoxPrizeSprite,           cCoinPrizeSprite,
    cBonusPanelSprite,  cBonusLightSprite,       cGoldGlowSprite,           cSparkSprite,
    cMedalIconSprite,   cDroneVideoButtonSprite, cVideoButtonEnglishSprite, cSpeedUpVideoButtonSprite,
    cSpeedUpOnSprite,   cSpeedUpOnEnglishSprite, cSpeedUpOffSprite,         cSpeedUpOffEnglishSprite,
    cEmoteFirstSprite,  cEmoteSecondSprite,      cSpeedUpPanelSprite,       cSpeedUpTimerSprite,
    cGaugeFrameSprite,  cSpeedGaugeSprite,       cCutinBandSprite,          cLabelPlateSprite,
    cCloseButtonSprite, cBlueButtonSprite};
inline constexpr const char* cSounds[] = {cOpenSound, cCloseSound};
inline constexpr const char* cAnimations[] = {cCutinClip, cCutinBandClip};

} // namespace BoostsAssets
