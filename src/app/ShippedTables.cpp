/*
 * Runs each balance table through the check its owning class supplies and reports the first
 * failure as text. The cOwners array drives both methods, so a table added there is named and
 * checked without further code, and its position sets when it is checked.
 */
#include "app/ShippedTables.h"

#include "economy/UserData.h"
#include "engine/Resources.h"
#include "foundation/CSVReader.h"
#include "foundation/FoundationAssets.h"
#include "shop/ShopManager.h"
#include "yard/TrainManager.h"

namespace {

struct Owner {
    const char* mTable;
    void (*mCheck)(const CSVReader::Table& rows);
};

/// In the order the game reads them: the player record's three, the shop's, the yard's.
constexpr Owner cOwners[] = {
    {UserData::cRankTable, &UserData::CheckRankTable},         {UserData::cRewardTable, &UserData::CheckRewardTable},
    {UserData::cBoxTable, &UserData::CheckBoxTable},           {ShopManager::cCatalogue, &ShopManager::CheckCatalogue},
    {TrainManager::cCatalogue, &TrainManager::CheckCatalogue},
};

} // namespace

std::vector<std::string> ShippedTables::Names() {
    std::vector<std::string> names;
    for (const Owner& owner : cOwners) {
        names.emplace_back(owner.mTable);
    }
    return names;
}

std::optional<std::string> ShippedTables::Check(const std::vector<std::filesystem::path>& resourceRoots) {
    engine::Resources resources(resourceRoots);
    for (const Owner& owner : cOwners) {
        // The resource path has no extension; ".csv" appears only in the message.
        const std::string path = std::string(FoundationAssets::cTableFolder) + owner.mTable;
        const auto asset = resources.LoadText(path);
        if (!asset) {
            return std::string("table ") + owner.mTable + ": missing (no " + path + ".csv in the resources)";
        }
        try {
            // The check returns nothing and reports a broken rule by throwing TableError, whose
            // text becomes the result. Other exceptions pass through to the caller.
            owner.mCheck(CSVReader::SplitRows(asset->mText));
        } catch (const TableError& error) {
            return error.what();
        }
    }
    return std::nullopt;
}
