#pragma once

#include "economy/ItemData.h"

#include "economy/EconomyAssets.h"
#include "foundation/CSVReader.h"
#include "foundation/SceneSingleton.h"
#include "foundation/TableDesc.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

/// The shop's item catalogue (table "item_data": ten discount tickets 1 to 10, ten rail upgrades
/// 11 to 20), the pending item-received window, and the book's "new" marks.
class ShopManager : public SceneSingleton<ShopManager> {
public:
    /// One catalogue row.
    using ItemData = ::ItemData; ///< one row of the catalogue (declared with the wallet, which reads upgrades)

    static constexpr const char* cCatalogue = "item_data";
    /// The catalogue as the shop reads it, by its columns' names.
    static const TableDesc& CatalogueTable();
    static constexpr const char* cNewTrainKey = "newtrain";
    static constexpr std::int32_t cTicketType = ItemData::cTicketType;
    static constexpr std::int32_t cRailType = ItemData::cRailType;

    /// The catalogue row with that identifier; a missing one throws TableError (a caller error).
    const ItemData& GetItemData(std::int32_t target) const;
    /// The row, or null.
    const ItemData* FindItemData(std::int32_t target) const;
    const std::map<std::int32_t, ItemData>& Items() const { return mItemDataDic; }

    /// An upgrade was bought: opens the item-received window for it at once.
    void Receiving(std::int32_t ID);
    /// Opens the pending item-received window, if any.
    void CutIn();
    /// Marks a train as new for the train book.
    void guide_new(std::int32_t ID);

    /// Writes the save file after a purchase: the whole game, so that the file never holds the
    /// shop's counts without the coins paid and the box or upgrade received.
    static void SavePurchase();

    /// The effect factor of the ticket in force (none when no ticket, or when the level names no
    /// catalogue row, which a damaged save could do).
    std::optional<float> TicketEffect() const;

    /// Reads catalogue rows (header already removed) in file order. A row that does not parse or
    /// repeats an identifier stops the reading there: `error` says why, the rows before stay.
    static std::map<std::int32_t, ItemData> ParseCatalogue(const CSVReader::Table& rows, std::string& error);

    /// Checks the shipped catalogue before any save is read (the program runs it at start): a
    /// header and eight cells a row, whole numbers, each identifier once and every one from 1 to
    /// 20 (the upgrade levels the wallet can reach), tickets 1 to 10 of type 1 and rails 11 to 20
    /// of type 2, no kind but these, and finite effects: a ticket's price factor above 0 and
    /// below 1, a rail's income above 0. A broken rule throws TableError naming the row and the
    /// column.
    static void CheckCatalogue(const CSVReader::Table& rows);

protected:
    void OnActivate() override;

private:
    std::map<std::int32_t, ItemData> mItemDataDic;
    bool mCutin = false;
    std::int32_t mOtherID = 0;
};
