#pragma once

/// The resource paths and sound names of the train book, each written once and byte for byte as the data has it;
/// ResourceNamesTest checks that every one resolves.
namespace BookAssets {

// Templates.
inline constexpr const char* cGuideTemplate = "prefabs/guide";            ///< the book
inline constexpr const char* cPageTemplate = "prefabs/guidechildren";     ///< a page
inline constexpr const char* cEntryTemplate = "prefabs/guide_train_data"; ///< an entry of a page
inline constexpr const char* cDetailTemplate = "prefabs/DetailCase";      ///< an entry's card

// Folders and prefixes.
inline constexpr const char* cHeaderSunFolder = "sprites/guide/sun_"; ///< the header's sun: + 1 to cHeaderSunPictures
/// The header's train: + 1 to cHeaderTrainPictures.
inline constexpr const char* cHeaderTrainFolder = "sprites/guide/train_";
inline constexpr int cHeaderSunPictures = 3;
inline constexpr int cHeaderTrainPictures = 4;

// Sprites.
inline constexpr const char* cBookPanelSprite = "sprites/guide/book_panel";
inline constexpr const char* cHeaderSprite = "sprites/guide/header";
inline constexpr const char* cHeaderSunFirstSprite = "sprites/guide/sun_1";
inline constexpr const char* cHeaderTrainFirstSprite = "sprites/guide/train_1";
inline constexpr const char* cPageSprite = "sprites/guide/page";
inline constexpr const char* cPagePlateSprite = "sprites/guide/page_plate";
inline constexpr const char* cPageRailSprite = "sprites/guide/page_rail";
inline constexpr const char* cArrowBackSprite = "sprites/guide/arrow_back";
inline constexpr const char* cArrowNextSprite = "sprites/guide/arrow_next";
inline constexpr const char* cEntryUnderlaySprite = "sprites/guide/zukan_sitajiki";
inline constexpr const char* cRareEntryUnderlaySprite = "sprites/guide/zukan_sitajiki_rare";
inline constexpr const char* cNewMarkSprite = "sprites/guide/zukan_new";
inline constexpr const char* cRareBadgeSprite = "sprites/guide/zukan_rareget_icon";
inline constexpr const char* cRareBadgeEnglishSprite = "sprites/guide/zukan_rareget_icon_eng";
inline constexpr const char* cDetailPanelSprite = "sprites/guide/detail_panel";
inline constexpr const char* cTrainCaseSprite = "sprites/guide/zukan_sikaku";
inline constexpr const char* cRareTrainCaseSprite = "sprites/guide/zukan_sikaku_rare";
inline constexpr const char* cRareMemoSprite = "sprites/guide/zukan_rare_memo";
inline constexpr const char* cRareMemoEnglishSprite = "sprites/guide/zukan_rare_memo_eng";
inline constexpr const char* cRareButtonSprite = "sprites/guide/rare_button";
inline constexpr const char* cRareIconSprite = "sprites/guide/rare_icon";
inline constexpr const char* cBookButtonSprite = "sprites/guide/zukan"; ///< the book button on the main screen
inline constexpr const char* cBookButtonEnglishSprite = "sprites/guide/zukan_eng";
inline constexpr const char* cCloseButtonSprite = "sprites/ui/button_close";
inline constexpr const char* cBlueButtonSprite = "sprites/ui/button_blue";

// Sounds, by name under HudAssets::cSoundFolder.
inline constexpr const char* cOpenSound = "train_se05";  ///< the book or a card opens
inline constexpr const char* cCloseSound = "train_se06"; ///< the book or a card closes
inline constexpr const char* cPageSound = "train_se13";  ///< a page turns

/// Every name above by kind, for the test.
inline constexpr const char* cTemplates[] = {cGuideTemplate, cPageTemplate, cEntryTemplate, cDetailTemplate};
inline constexpr const char* cSprites[] = {
    cBookPanelSprite,     cHeaderSprite,           cHeaderSunFirstSprite,    cHeaderTrainFirstSprite,
    cPageSprite,          cPagePlateSprite,        cPageRailSprite,          cArrowBackSprite,
    cArrowNextSprite,     cEntryUnderlaySprite,    cRareEntryUnderlaySprite, cNewMarkSprite,
    cRareBadgeSprite,     cRareBadgeEnglishSprite, cDetailPanelSprite,       cTrainCaseSprite,
    cRareTrainCaseSprite, cRareMemoSprite,         cRareMemoEnglishSprite,   cRareButtonSprite,
    cRareIconSprite,      cBookButtonSprite,       cBookButtonEnglishSprite, cCloseButtonSprite,
    cBlueButtonSprite};
inline constexpr const char* cSounds[] = {cOpenSound, cCloseSound, cPageSound};
inline constexpr const char* cPrefixes[] = {cHeaderSunFolder, cHeaderTrainFolder};

} // namespace BookAssets
