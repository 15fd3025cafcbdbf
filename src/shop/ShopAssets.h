#pragma once

/// The resource paths and sound names of the shop, each written once and byte for byte as the data has it;
/// ResourceNamesTest checks that every one resolves.
namespace ShopAssets {

// Templates.
inline constexpr const char* cShopTemplate = "prefabs/shop"; ///< the shop window (instance "shop(Clone)")
/// The item-received window (instance "buyother(Clone)").
inline constexpr const char* cBuyotherTemplate = "prefabs/buyother";
inline constexpr const char* cTrainRowTemplate = "prefabs/shop_train_data"; ///< a row of the train page
inline constexpr const char* cItemRowTemplate = "prefabs/shop_other_data";  ///< a row of the items page
inline constexpr const char* cMedalExchangeTemplate = "prefabs/MedalExchange";

// Sprites.
inline constexpr const char* cShopPanelSprite = "sprites/shop/shop_panel";
inline constexpr const char* cRowPlateSprite = "sprites/shop/row_plate";
inline constexpr const char* cBuyButtonSprite = "sprites/shop/btn_buy";
inline constexpr const char* cLockPlateSprite = "sprites/shop/lock_plate";
inline constexpr const char* cLockSprite = "sprites/shop/lock";
inline constexpr const char* cRenewSprite = "sprites/shop/renew"; ///< the "newest" mark of a train row
inline constexpr const char* cMovieSprite = "sprites/shop/movie"; ///< the video offer's button
inline constexpr const char* cMovieEnglishSprite = "sprites/shop/movie_eng";
inline constexpr const char* cOwnedSprite = "sprites/shop/syoyuuzumibtn"; ///< an item row's "owned" mark
inline constexpr const char* cOwnedEnglishSprite = "sprites/shop/syoyuuzumibtn_eng";
inline constexpr const char* cTrainTabOnSprite = "sprites/shop/train_on"; ///< the tabs
inline constexpr const char* cTrainTabOnEnglishSprite = "sprites/shop/train_on_eng";
inline constexpr const char* cTrainTabOffSprite = "sprites/shop/train_off";
inline constexpr const char* cTrainTabOffEnglishSprite = "sprites/shop/train_off_eng";
inline constexpr const char* cOtherTabOnSprite = "sprites/shop/sonota_on";
inline constexpr const char* cOtherTabOnEnglishSprite = "sprites/shop/sonota_on_eng";
inline constexpr const char* cOtherTabOffSprite = "sprites/shop/sonota_off";
inline constexpr const char* cOtherTabOffEnglishSprite = "sprites/shop/sonota_off_eng";
inline constexpr const char* cBuyotherPanelSprite = "sprites/shop/buyother_panel";
inline constexpr const char* cReceiveButtonSprite = "sprites/shop/btn_uketori"; ///< the item-received window's button
inline constexpr const char* cReceiveButtonEnglishSprite = "sprites/shop/btn_uketori_eng";
inline constexpr const char* cRaysSprite = "sprites/window/newtrain_rays";
inline constexpr const char* cShopButtonSprite = "sprites/shop/btn_shop"; ///< the main screen's shop button
inline constexpr const char* cHomeBuySprite = "sprites/UI/btn_buytrain";  ///< the main screen's buy button
inline constexpr const char* cHomeBuyEnglishSprite = "sprites/UI/btn_buytrain_eng";
inline constexpr const char* cPriceTagSprite = "sprites/shop/price_tag";
inline constexpr const char* cCoinIconSprite = "sprites/icon_coin";
inline constexpr const char* cMedalIconSprite = "sprites/icon_medal";
inline constexpr const char* cWindowPanelSprite = "sprites/ui/window_panel";
inline constexpr const char* cCloseButtonSprite = "sprites/ui/button_close";
inline constexpr const char* cGreenButtonSprite = "sprites/ui/button_green";
inline constexpr const char* cBlueButtonSprite = "sprites/ui/button_blue";
inline constexpr const char* cRedButtonSprite = "sprites/ui/button_red";

// Sounds, by name under HudAssets::cSoundFolder.
inline constexpr const char* cOpenSound = "train_se05";     ///< the shop opens
inline constexpr const char* cCloseSound = "train_se06";    ///< a window of the shop closes
inline constexpr const char* cReceivedSound = "train_se08"; ///< the item-received window opens
inline constexpr const char* cBuySound = "train_se10";      ///< a purchase

/// Every name above by kind, for the test.
inline constexpr const char* cTemplates[] = {cShopTemplate, cBuyotherTemplate, cTrainRowTemplate, cItemRowTemplate,
                                             cMedalExchangeTemplate};
inline constexpr const char* cSprites[] = {cShopPanelSprite,
                                           cRowPlateSprite,
                                           cBuyButtonSprite,
                                           cLockPlateSprite,
                                           cLockSprite,
                                           cRenewSprite,
                                           cMovieSprite,
                                           cMovieEnglishSprite,
                                           cOwnedSprite,
                                           cOwnedEnglishSprite,
                                           cTrainTabOnSprite,
                                           cTrainTabOnEnglishSprite,
                                           cTrainTabOffSprite,
                                           cTrainTabOffEnglishSprite,
                                           cOtherTabOnSprite,
                                           cOtherTabOnEnglishSprite,
                                           cOtherTabOffSprite,
                                           cOtherTabOffEnglishSprite,
                                           cBuyotherPanelSprite,
                                           cReceiveButtonSprite,
                                           cReceiveButtonEnglishSprite,
                                           cRaysSprite,
                                           cShopButtonSprite,
                                           cHomeBuySprite,
                                           cHomeBuyEnglishSprite,
                                           cPriceTagSprite,
                                           cCoinIconSprite,
                                           cMedalIconSprite,
                                           cWindowPanelSprite,
                                           cCloseButtonSprite,
                                           cGreenButtonSprite,
                                           cBlueButtonSprite,
                                           cRedButtonSprite};
inline constexpr const char* cSounds[] = {cOpenSound, cCloseSound, cReceivedSound, cBuySound};

} // namespace ShopAssets
