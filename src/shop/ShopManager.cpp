/*
 * Loads the shop's item catalogue and answers lookups in it, opens the item-received window and
 * saves purchases. Activation parses the table into a map by item id, which the lookups then read;
 * CheckCatalogue applies stricter rules to the same columns and reports through TableCheck.
 * Receiving stores an id and a pending flag, and CutIn uses up that flag to open the window.
 */
#include "shop/ShopManager.h"

#include "economy/GameManager.h"
#include "engine/Log.h"
#include "foundation/SaveData.h"
#include "foundation/TableCheck.h"
#include "shop/ShopRules.h"
#include "windows/SceneManagers.h"

void ShopManager::OnActivate() {
    SceneSingleton::OnActivate();
    // Cleared before reading, so a failed read leaves no items from an earlier activation, and no
    // pending window either.
    mItemDataDic.clear();
    mCutin = false;
    mOtherID = 0;
    std::optional<CSVReader::Table> table = CSVReader::Instance()->ReadCSV(cCatalogue);
    if (!table) {
        return; // the reader has logged the missing table; every lookup now fails
    }
    if (!table->empty()) {
        table->erase(table->begin()); // the header
    }
    std::string error;
    mItemDataDic = ParseCatalogue(*table, error);
    if (!error.empty()) {
        engine::Log::Error(error);
    }
}

// Parsing stops at the first bad row but keeps the items before it: if the fifth row fails, four
// items are returned and error holds the reason. The caller has to look at error, since a partial
// map looks like any other.
std::map<std::int32_t, ShopManager::ItemData> ShopManager::ParseCatalogue(const CSVReader::Table& rows,
                                                                          std::string& error) {
    std::map<std::int32_t, ItemData> items;
    error.clear();
    try {
        for (const CSVReader::Row& cells : rows) {
            const TableRow row(CatalogueTable(), cells);
            ItemData item;
            item.mType = row.Int("Type");
            item.mID = row.Int("ID");
            item.mFileName = row.Text("FileName");
            item.mItemName = row.Text("ItemName");
            item.mEffect = row.Float("Effect");
            item.mPrice = row.U64("Price");
            item.mExp = row.U64("Exp");
            item.mItemNameEng = row.Text("ItemNameEng");
            // emplace does not overwrite, so with a repeated id the first row stays in the map and
            // the rows after the repeat are not read.
            if (!items.emplace(item.mID, item).second) {
                throw TableError(std::string(cCatalogue) + ": item " + std::to_string(item.mID) + " appears twice");
            }
        }
    } catch (const TableError& e) {
        error = e.what();
    }
    return items;
}

const TableDesc& ShopManager::CatalogueTable() {
    static const TableDesc table{cCatalogue,
                                 {"Type", "ID", "FileName", "ItemName", "Effect", "Price", "Exp", "ItemNameEng"}};
    return table;
}

void ShopManager::CheckCatalogue(const CSVReader::Table& rows) {
    const TableCheck table(CatalogueTable(), rows);
    table.Require(table.Keys("ID", "item"), ShopRules::cFirstItem, ShopRules::cLastItem, "ID", "item");
    for (std::size_t row = 0; row < table.Count(); ++row) {
        const std::int32_t type = table.IntIn(row, "Type", cTicketType, cRailType, "an item kind");
        const std::int32_t id = table.Int(row, "ID");
        // Ids outside the range skip the kind rule, as it is defined only for 1 to 20. Item 10
        // must be a ticket, item 11 a rail.
        if (id >= ShopRules::cFirstItem && id <= ShopRules::cLastItem) {
            const std::int32_t needed = id <= ShopRules::cLastTicket ? cTicketType : cRailType;
            if (type != needed) {
                table.Fail(row, "Type",
                           "item " + std::to_string(id) + " is of type " + std::to_string(type) +
                               ": items 1 to 10 are tickets (1), 11 to 20 rails (2)");
            }
        }
        const float effect = table.Float(row, "Effect");
        // Written as a negated range so that NaN, which fails every comparison, is rejected too.
        if (type == cTicketType && !(effect > 0.0f && effect < 1.0f)) {
            table.Fail(row, "Effect",
                       table.Text(row, "Effect") + " is not a ticket's price factor (above 0 and below 1)");
        }
        if (type == cRailType && !(effect > 0.0f)) {
            table.Fail(row, "Effect", table.Text(row, "Effect") + " is not what a rail adds to the income (above 0)");
        }
        // The values are dropped; reading them is what checks that both cells hold unsigned
        // numbers.
        table.U64(row, "Price");
        table.U64(row, "Exp");
    }
}

// The pointer leads into the map, so it must not be kept across another activation, which clears
// the items.
const ShopManager::ItemData* ShopManager::FindItemData(std::int32_t target) const {
    const auto found = mItemDataDic.find(target);
    return found == mItemDataDic.end() ? nullptr : &found->second;
}

// For callers that cannot go on without the item: a missing id throws TableError instead of giving
// null.
const ShopManager::ItemData& ShopManager::GetItemData(std::int32_t target) const {
    if (const ItemData* item = FindItemData(target)) {
        return *item;
    }
    throw TableError(std::string(cCatalogue) + ": no item " + std::to_string(target));
}

// The wallet's discount value is the id of the ticket in use, with 0 for none. An id that is
// missing or belongs to a rail, such as 11, also gives no effect, so the price factor comes only
// from a ticket.
std::optional<float> ShopManager::TicketEffect() const {
    const auto discount = static_cast<std::int32_t>(GameManager::Instance()->DisCount());
    if (discount == 0) {
        return std::nullopt;
    }
    if (const ItemData* ticket = FindItemData(discount); ticket != nullptr && ticket->mType == cTicketType) {
        return ticket->mEffect;
    }
    return std::nullopt;
}

void ShopManager::Receiving(std::int32_t ID) {
    mOtherID = ID;
    mCutin = true;
    CutIn();
}

// A second call without a new Receiving returns at once, so one item opens the window at most
// once.
void ShopManager::CutIn() {
    if (!mCutin) {
        return;
    }
    mCutin = false; // consumed whether or not a window opens
    SceneManagers::Instance()->Buyother(mOtherID);
}

// Only sets the value in the save store; it does not call Save itself.
void ShopManager::guide_new(std::int32_t ID) { SaveData::SetInt(cNewTrainKey + std::to_string(ID), 1); }

void ShopManager::SavePurchase() {
    if (GameManager* wallet = GameManager::Instance()) {
        wallet->Save();
    } else if (!SaveData::Save()) {
        engine::Log::Error("could not write the save file");
    }
}
