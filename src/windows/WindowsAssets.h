/*
 * Holds the strings by which window and title code asks for its prefabs, pictures, texts and
 * sounds, together with tables that list the same strings by kind. Code that shows something uses
 * a single constant, while a check walks a table, and both read the same literal, so a corrected
 * path reaches them together. Template, sprite and text names are complete resource paths, whereas
 * sounds and the notices folder need a second part joined on before they name anything. The tables
 * are filled by hand from the constants above them, so a new name takes two edits: its own
 * constant and an entry in the table of its kind.
 */
#pragma once

/// The resource paths and sound names of the scene manager's own windows and the title screen, each written once and
/// byte for byte as the data has it; ResourceNamesTest checks that every one resolves.
namespace WindowsAssets {

// Templates.
inline constexpr const char* cRankUpTemplate = "prefabs/Scene_RankUp";
// The constants are inline so that each source file including this header shares one definition of
// them. They are plain pointers to string literals, which live as long as the program, so a caller
// may keep one without copying it or freeing it.
inline constexpr const char* cNewTrainTemplate = "prefabs/Scene_NewTrain";      ///< the reveal of a new train
inline constexpr const char* cOmedetouTemplate = "prefabs/Scene_OmedetouTrain"; ///< the congratulation card
inline constexpr const char* cCautionTemplate = "prefabs/Scene_Caution";
inline constexpr const char* cOfflineProfitTemplate = "prefabs/Scene_OfflineProfit";
// The constant's name is no guide to the path: this one ends in Scene_PlayerProfile, and
// cLicenseTemplate ends in Scene_LicenseSC. Take the path from the data, not from the pattern of
// its neighbours.
inline constexpr const char* cProfileTemplate = "prefabs/Scene_PlayerProfile";
inline constexpr const char* cDebugTemplate = "prefabs/Scene_DebugWindow";
inline constexpr const char* cLicenseTemplate = "prefabs/Scene_LicenseSC"; ///< the notices window

// Texts.
inline constexpr const char* cLicenseIndex = "licenses/index"; ///< the list of the notices

// Folders and prefixes.
inline constexpr const char* cLicenseFolder = "licenses/"; ///< each notice: + its name in the list

// Sprites.
inline constexpr const char* cCloseButtonSprite = "sprites/ui/button_close";
inline constexpr const char* cGreenButtonSprite = "sprites/ui/button_green";
inline constexpr const char* cBlueButtonSprite = "sprites/ui/button_blue";
inline constexpr const char* cRedButtonSprite = "sprites/ui/button_red";
inline constexpr const char* cShareButtonSprite = "sprites/ui/button_share";
inline constexpr const char* cLabelPlateSprite = "sprites/ui/label_plate";
// This path sits directly under sprites/, not in one of its folders. It is also a different
// picture from cCoinsIconSprite, whose path is sprites/window/icon_coins: the two constants differ
// by a single letter, and swapping them still compiles.
inline constexpr const char* cCoinIconSprite = "sprites/icon_coin";
inline constexpr const char* cRankBadgeSprite = "sprites/hud/rank_badge";
inline constexpr const char* cStarSprite = "sprites/effect/star";
// The underscore belongs to the file name: this is sprites/ui_buttonKoukoku, not a picture inside
// sprites/ui/. The English variant follows no suffix rule either, as its path is
// sprites/movie_eng, so code has to choose between the two constants and cannot build one path
// from the other.
inline constexpr const char* cVideoButtonSprite = "sprites/ui_buttonKoukoku"; ///< the video button, Japanese
inline constexpr const char* cVideoButtonEnglishSprite = "sprites/movie_eng";
inline constexpr const char* cGaugeFrameSprite = "sprites/window/gauge_frame";
inline constexpr const char* cSpeedGaugeSprite = "sprites/window/gauge_fill_speed";
inline constexpr const char* cIncomeGaugeSprite = "sprites/window/gauge_fill_income";
inline constexpr const char* cRankUpPanelSprite = "sprites/window/rankup_panel";
inline constexpr const char* cRunIconSprite = "sprites/window/icon_run"; ///< the rank-up reward: trains allowed to run
inline constexpr const char* cHaveIconSprite = "sprites/window/icon_have"; ///< the rank-up reward: slots
/// The rank-up reward and the offline income: coins.
inline constexpr const char* cCoinsIconSprite = "sprites/window/icon_coins";
// The pictures from here to the bolt share the newtrain_ stem in sprites/window/, the folder that
// also holds the gauges and the panels of the other windows.
inline constexpr const char* cNewTrainPanelSprite = "sprites/window/newtrain_panel";
inline constexpr const char* cNewTrainRaysSprite = "sprites/window/newtrain_rays";
inline constexpr const char* cNewTrainBoltSprite = "sprites/window/newtrain_bolt";
inline constexpr const char* cCardPanelSprite = "sprites/window/card_panel";
inline constexpr const char* cCautionPanelSprite = "sprites/window/caution_panel";
inline constexpr const char* cOfflinePanelSprite = "sprites/window/offline_panel";
inline constexpr const char* cPromotionSprite = "sprites/video/promo_bg";
inline constexpr const char* cLogoSprite = "sprites/title/logo_base";
// The digit in the constant's name is only its place among the three; the path has its own
// three-digit, zero-padded number. Train 1 is train051, not train001.
inline constexpr const char* cPromotionTrain1Sprite = "sprites/train/train051"; ///< the trains rolling over the card
inline constexpr const char* cPromotionTrain2Sprite = "sprites/train/train121";
inline constexpr const char* cPromotionTrain3Sprite = "sprites/train/train201";
// The folder here is written UI in capitals, while the button paths above use ui. Where resource
// names are matched by case these are two different folders, so bringing the spelling into line
// with the others would lose the picture.
inline constexpr const char* cEmptySlotSprite = "sprites/UI/soubimaru"; ///< no upgrade in force
inline constexpr const char* cProfilePanelSprite = "sprites/profile/profile_panel";
inline constexpr const char* cProfileRowSprite = "sprites/profile/row_plate";
inline constexpr const char* cSwitchFrameSprite = "sprites/profile/switch_frame";
inline constexpr const char* cSwitchFillSprite = "sprites/profile/switch_fill";
inline constexpr const char* cNameFieldSprite = "sprites/profile/name_field";
inline constexpr const char* cEditIconSprite = "sprites/profile/icon_edit";
inline constexpr const char* cClearIconSprite = "sprites/profile/icon_clear";
inline constexpr const char* cMusicIconSprite = "sprites/profile/icon_bgm";
inline constexpr const char* cEffectsIconSprite = "sprites/profile/icon_se";
// Each tab has four pictures, chosen by two independent questions: whether the tab is selected,
// and whether the text is English. A selected main tab in English is main_on_eng, and the same tab
// unselected in the other language is main_off. The language is part of the picture, so a change
// of language has to swap the sprite as well as any text.
inline constexpr const char* cMainTabOnSprite = "sprites/profile/main_on";
inline constexpr const char* cMainTabOnEnglishSprite = "sprites/profile/main_on_eng";
inline constexpr const char* cMainTabOffSprite = "sprites/profile/main_off";
inline constexpr const char* cMainTabOffEnglishSprite = "sprites/profile/main_off_eng";
// The same four-way choice for the second tab. Its files use the stem settei where the constants
// say Config, so a search for one word does not find the other.
inline constexpr const char* cConfigTabOnSprite = "sprites/profile/settei_on";
inline constexpr const char* cConfigTabOnEnglishSprite = "sprites/profile/settei_on_eng";
inline constexpr const char* cConfigTabOffSprite = "sprites/profile/settei_off";
inline constexpr const char* cConfigTabOffEnglishSprite = "sprites/profile/settei_off_eng";
inline constexpr const char* cDebugPanelSprite = "sprites/debug/debug_panel";
inline constexpr const char* cDebugFieldSprite = "sprites/debug/field";
inline constexpr const char* cDropdownSprite = "sprites/debug/dropdown";
inline constexpr const char* cDebugButtonSprite = "sprites/debug/btn_debug";
// The folder is spelled NavChar with capitals, and the spelling must stay as it is for the lookup
// to match.
inline constexpr const char* cNaviEyesShutSprite = "sprites/NavChar/navi_a2"; ///< the navigator blinking

// Sounds, by name under HudAssets::cSoundFolder.
inline constexpr const char* cOpenSound = "train_se05";     ///< a window opens
// Sound names carry no folder, unlike the sprite and template paths: train_se06 only becomes a
// path once the sound folder has been put in front of it.
inline constexpr const char* cCloseSound = "train_se06";    ///< a window closes
inline constexpr const char* cNewTrainSound = "train_se07"; ///< the reveal of a new train
inline constexpr const char* cRankUpSound = "train_se11";
inline constexpr const char* cStartSound = "train_se01"; ///< the title's start button

/// Every name above by kind, for the test.
inline constexpr const char* cTemplates[] = {cRankUpTemplate,  cNewTrainTemplate,      cOmedetouTemplate,
                                             cCautionTemplate, cOfflineProfitTemplate, cProfileTemplate,
                                             cDebugTemplate,   cLicenseTemplate};
// The length comes from the initializer, so adding an entry needs no count to be changed. Nothing
// ties the table to the constants, however: a sprite declared above but left out here still
// compiles and works in the game, yet a loop over this table never sees it. Entries have to be
// declared earlier in the header than the table that uses them.
inline constexpr const char* cSprites[] = {cCloseButtonSprite,
                                           cGreenButtonSprite,
                                           cBlueButtonSprite,
                                           cRedButtonSprite,
                                           cShareButtonSprite,
                                           cLabelPlateSprite,
                                           cCoinIconSprite,
                                           cRankBadgeSprite,
                                           cStarSprite,
                                           cVideoButtonSprite,
                                           cVideoButtonEnglishSprite,
                                           cGaugeFrameSprite,
                                           cSpeedGaugeSprite,
                                           cIncomeGaugeSprite,
                                           cRankUpPanelSprite,
                                           cRunIconSprite,
                                           cHaveIconSprite,
                                           cCoinsIconSprite,
                                           cNewTrainPanelSprite,
                                           cNewTrainRaysSprite,
                                           cNewTrainBoltSprite,
                                           cCardPanelSprite,
                                           cCautionPanelSprite,
                                           cOfflinePanelSprite,
                                           cPromotionSprite,
                                           cLogoSprite,
                                           cPromotionTrain1Sprite,
                                           cPromotionTrain2Sprite,
                                           cPromotionTrain3Sprite,
                                           cEmptySlotSprite,
                                           cProfilePanelSprite,
                                           cProfileRowSprite,
                                           cSwitchFrameSprite,
                                           cSwitchFillSprite,
                                           cNameFieldSprite,
                                           cEditIconSprite,
                                           cClearIconSprite,
                                           cMusicIconSprite,
                                           cEffectsIconSprite,
                                           cMainTabOnSprite,
                                           cMainTabOnEnglishSprite,
                                           cMainTabOffSprite,
                                           cMainTabOffEnglishSprite,
                                           cConfigTabOnSprite,
                                           cConfigTabOnEnglishSprite,
                                           cConfigTabOffSprite,
                                           cConfigTabOffEnglishSprite,
                                           cDebugPanelSprite,
                                           cDebugFieldSprite,
                                           cDropdownSprite,
                                           cDebugButtonSprite,
                                           cNaviEyesShutSprite};
// These are bare names, so whoever resolves them has to add the sound folder first, which is why
// they cannot share a table with the complete paths.
inline constexpr const char* cSounds[] = {cOpenSound, cCloseSound, cNewTrainSound, cRankUpSound, cStartSound};
// The list of notices is a complete path that happens to lie in the notices folder. A notice named
// index would therefore get the same path as the list itself.
inline constexpr const char* cTexts[] = {cLicenseIndex};
// A prefix is not a resource and cannot be looked up alone. It is joined with a name from the
// list, so an entry abc gives licenses/abc; the closing slash is part of the constant and must not
// be added again.
inline constexpr const char* cPrefixes[] = {cLicenseFolder};

} // namespace WindowsAssets
