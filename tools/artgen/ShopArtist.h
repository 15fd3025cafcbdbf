#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// The shop: its window and list rows, the tabs, buy, owned and receive buttons, the lock, the
/// "newest" mark and the video offer, the item icons (ten tickets, ten rails) and the main
/// screen's shop and buy buttons. Like every interface sprite they carry no words: the engine
/// writes the texts of both languages on top, so the "_eng" files share the drawing.
class ShopArtist {
public:
    static void WriteAll(ArtWriter& writer);

    static std::string ShopPanel();
    static std::string BuyOtherPanel();
    static std::string RowPlate();
    static std::string LockPlate();
    static std::string Lock();
    static std::string Renew();
    static std::string Movie();
    static std::string BuyButton();
    static std::string OwnedMark();
    static std::string ReceiveButton();
    /// A tab of the window; `on` is the tab of the page shown, `trains` picks the page's emblem.
    static std::string Tab(bool on, bool trains);
    static std::string ShopButton();
    static std::string PriceTag();
    static std::string HomeBuyButton();
    /// Ticket 1 to 10: bronze, silver, gold, then ever brighter cards.
    static std::string Ticket(int step);
    /// Rail 1 to 10: from wood to a starlit rail.
    static std::string Rail(int step);
};

} // namespace artgen
