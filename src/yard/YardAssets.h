#pragma once

/// The resource paths and sound names of the yard, each written once and byte for byte as the data has it;
/// ResourceNamesTest checks that every one resolves.
namespace YardAssets {

// Templates.
inline constexpr const char* cTrainTemplate = "Prefabs/Train";             ///< a train
inline constexpr const char* cTrainShadowTemplate = "Prefabs/TrainShadow"; ///< the shadow under a held train
inline constexpr const char* cDummyTemplate = "Prefabs/trainDammy1"; ///< the dummy a running train leaves on its slot
inline constexpr const char* cZabutonTemplate = "Prefabs/Zabuton";   ///< a slot's marker
inline constexpr const char* cArrowTemplate = "Prefabs/Arrow";       ///< a run marker
inline constexpr const char* cArrowTextTemplate = "Prefabs/ArrowText_2";        ///< the run markers' label
inline constexpr const char* cGoldBoxTemplate = "Prefabs/Effect_GoldBox";       ///< the glow of a bonus box
inline constexpr const char* cCoinBurstTemplate = "Prefabs/Effect_AddCoin";     ///< the coins a lap's pay bursts into
inline constexpr const char* cRunEffectTemplate = "prefabs/Effect_RunTrain";    ///< a train sets off
inline constexpr const char* cBoxOpenEffectTemplate = "prefabs/Effect_BoxOpen"; ///< a box opens
inline constexpr const char* cRareEffectTemplate = "prefabs/Effect_RareTrain";  ///< a box opens on a rare train
inline constexpr const char* cDustEffectTemplate = "prefabs/Effect_TrainDust";  ///< a train goes into the trash
inline constexpr const char* cMergeEffectTemplate = "prefabs/Effect_Merge";     ///< two trains merge

// Animations.
inline constexpr const char* cLapAnimation = "animations/train"; ///< the lap along the track

// Materials.
inline constexpr const char* cTrailMaterial = "Effect/hikari_wh"; ///< the trail of a boosted train

// Folders and prefixes.
inline constexpr const char* cEffectFolder = "prefabs/"; ///< the effects EffectManager plays by name: + the name
/// A train's pictures: + its FileName + one of the poses below.
inline constexpr const char* cTrainSpriteFolder = "sprites/train/";

// Poses.
inline constexpr const char* cStandingPose = "1"; ///< standing on its slot (and in the windows)
inline constexpr const char* cRunningPose = "2";  ///< running its laps
inline constexpr const char* cRareStandingPose = "1r";
inline constexpr const char* cRareRunningPose = "2r";
inline constexpr const char* cUnknownPose = "3"; ///< the dark outline of a train not reached yet

// Sprites.
inline constexpr const char* cBoxSprite = "sprites/train/train_box";            ///< an automatic box
inline constexpr const char* cShopBoxSprite = "sprites/train/train_box_shop";   ///< a box bought in the shop
inline constexpr const char* cBonusBoxSprite = "sprites/train/train_box_bonus"; ///< a box of the drone
inline constexpr const char* cTrainShadowSprite = "sprites/train/train_shadow";
inline constexpr const char* cZabutonSprite = "sprites/zabuton";
inline constexpr const char* cLabelPlateSprite = "sprites/ui/label_plate";
inline constexpr const char* cArrowOnSprite = "sprites/icon_arrow_on";
inline constexpr const char* cArrowOffSprite = "sprites/icon_arrow_off";
inline constexpr const char* cHandSprite = "sprites/icon_hand"; ///< the idle hint's hand
inline constexpr const char* cSparkSprite = "sprites/effect/spark";
inline constexpr const char* cPuffSprite = "sprites/effect/puff";
inline constexpr const char* cStarSprite = "sprites/effect/star";
inline constexpr const char* cConfettiSprite = "sprites/effect/confetti";
inline constexpr const char* cGlowSprite = "sprites/effect/glow";
inline constexpr const char* cDustSprite = "sprites/effect/dust";
inline constexpr const char* cCoinSprite = "sprites/effect/coin";
inline constexpr const char* cRingSprite = "sprites/effect/ring";

/// What a slot shows while its train is out on the track.
inline constexpr const char* cTrainOutSprite = "sprites/train/train_out";

// Sounds, by name under HudAssets::cSoundFolder.
inline constexpr const char* cRunSound = "train_se01";          ///< a train sets off
inline constexpr const char* cPaySound = "train_se02";          ///< a lap is paid at the start area
inline constexpr const char* cBoxOpenSound = "train_se03";      ///< a box opens
inline constexpr const char* cMergeSound = "train_se04";        ///< two trains merge
inline constexpr const char* cSlotsAddedSound = "train_se09";   ///< the yard gains slots at a new rank
inline constexpr const char* cStopSound = "train_se14";         ///< a running train is back on its slot
inline constexpr const char* cBoxRockSound = "train_se15";      ///< an opening box rocks
inline constexpr const char* cRefusedSound = "train_se_refuse"; ///< a release that does nothing
inline constexpr const char* cScrapSound = "train_se_scrap";    ///< a train dropped into the trash
inline constexpr const char* cPrizeDropSound = "train_se_drop"; ///< a drone's prize box lands

/// Every name above by kind, for the test.
inline constexpr const char* cTemplates[] = {
    cTrainTemplate,      cTrainShadowTemplate, cDummyTemplate,      cZabutonTemplate,   cArrowTemplate,
    cArrowTextTemplate,  cGoldBoxTemplate,     cCoinBurstTemplate,  cRunEffectTemplate, cBoxOpenEffectTemplate,
    cRareEffectTemplate, cDustEffectTemplate,  cMergeEffectTemplate};
inline constexpr const char* cSprites[] = {
    cBoxSprite,      cShopBoxSprite,  cBonusBoxSprite, cTrainShadowSprite, cZabutonSprite, cLabelPlateSprite,
    cArrowOnSprite,  cArrowOffSprite, cHandSprite,     cSparkSprite,       cPuffSprite,    cStarSprite,
    cConfettiSprite, cGlowSprite,     cDustSprite,     cCoinSprite,        cRingSprite,    cTrainOutSprite};
inline constexpr const char* cSounds[] = {cRunSound,  cPaySound,     cBoxOpenSound, cMergeSound, cSlotsAddedSound,
                                          cStopSound, cBoxRockSound, cRefusedSound, cScrapSound, cPrizeDropSound};
inline constexpr const char* cAnimations[] = {cLapAnimation};
inline constexpr const char* cMaterials[] = {cTrailMaterial};
inline constexpr const char* cPrefixes[] = {cEffectFolder, cTrainSpriteFolder};
inline constexpr const char* cTrainPoses[] = {cStandingPose, cRunningPose, cRareStandingPose, cRareRunningPose,
                                              cUnknownPose};

} // namespace YardAssets
