#pragma once

/// The resource paths and sound names of the tutorial and the cut-ins, each written once and byte for byte as the data
/// has it; ResourceNamesTest checks that every one resolves.
namespace TutorialAssets {

// Templates.
inline constexpr const char* cTutorialTemplate = "tutorial"; ///< the navigator's window (instance "tutorial(Clone)")
inline constexpr const char* cStageCutinTemplate = "prefabs/cutin"; ///< the stage cut-in

// Folders and prefixes.
/// The stage cut-in's picture: + the stage, 2 to 4.
inline constexpr const char* cStageSpriteFolder = "sprites/cutin/stage0";

// Sprites.
inline constexpr const char* cSpeedCutinSprite = "sprites/speedup/ui_cutin_speedx2_pic"; ///< the double-speed cut-in
inline constexpr const char* cSpeedCutinEnglishSprite = "sprites/speedup/ui_cutin_speedx2_pic_eng";
inline constexpr const char* cNaviA1Sprite = "sprites/tutorial/navi_a1"; ///< the navigator's faces
inline constexpr const char* cNaviA2Sprite = "sprites/tutorial/navi_a2";
inline constexpr const char* cNaviB1Sprite = "sprites/tutorial/navi_b1";
inline constexpr const char* cNaviB2Sprite = "sprites/tutorial/navi_b2";
inline constexpr const char* cBalloonSprite = "sprites/tutorial/balloon";
inline constexpr const char* cEmoteFirstSprite = "sprites/speedup/kouka_1"; ///< the navigator's sparkle, two pictures
inline constexpr const char* cEmoteSecondSprite = "sprites/speedup/kouka_2";
/// The lessons' panels, Japanese and English.
inline constexpr const char* cBoxesPanelSprite = "sprites/tutorial/description1";
inline constexpr const char* cBoxesPanelEnglishSprite = "sprites/tutorial/tutorial_01_eng";
inline constexpr const char* cMergePanelSprite = "sprites/tutorial/description2";
inline constexpr const char* cMergePanelEnglishSprite = "sprites/tutorial/tutorial_02_eng";
inline constexpr const char* cRunPanelSprite = "sprites/tutorial/description3";
inline constexpr const char* cRunPanelEnglishSprite = "sprites/tutorial/tutorial_03_eng";
inline constexpr const char* cShopPanelSprite = "sprites/tutorial/description4";
inline constexpr const char* cShopPanelEnglishSprite = "sprites/tutorial/tutorial_04_eng";
inline constexpr const char* cRarePanelSprite = "sprites/tutorial/description5";
inline constexpr const char* cRarePanelEnglishSprite = "sprites/tutorial/tutorial_05_eng";

// Sounds, by name under HudAssets::cSoundFolder.
inline constexpr const char* cCutinSound = "train_se12"; ///< a cut-in comes in

/// Every name above by kind, for the test.
inline constexpr const char* cTemplates[] = {cTutorialTemplate, cStageCutinTemplate};
inline constexpr const char* cSprites[] = {cSpeedCutinSprite,
                                           cSpeedCutinEnglishSprite,
                                           cNaviA1Sprite,
                                           cNaviA2Sprite,
                                           cNaviB1Sprite,
                                           cNaviB2Sprite,
                                           cBalloonSprite,
                                           cEmoteFirstSprite,
                                           cEmoteSecondSprite,
                                           cBoxesPanelSprite,
                                           cBoxesPanelEnglishSprite,
                                           cMergePanelSprite,
                                           cMergePanelEnglishSprite,
                                           cRunPanelSprite,
                                           cRunPanelEnglishSprite,
                                           cShopPanelSprite,
                                           cShopPanelEnglishSprite,
                                           cRarePanelSprite,
                                           cRarePanelEnglishSprite};
inline constexpr const char* cSounds[] = {cCutinSound};
inline constexpr const char* cPrefixes[] = {cStageSpriteFolder};

} // namespace TutorialAssets
