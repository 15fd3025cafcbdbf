#include "economy/SaveCheck.h"

#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/TextAsset.h"
#include "foundation/CSVReader.h"
#include "foundation/FoundationAssets.h"
#include "foundation/SaveData.h"

#include <charconv>

namespace {

template <class Number> bool IsWhole(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

/// A decimal integer of any size: an optional "-" and digits.
bool IsDecimal(const std::string& text) {
    const std::size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

/// The last rank of the shipped rank table (its ranks run 1 to it), or nothing when the table
/// cannot be read here (no engine yet) or breaks its rules: a save is never judged against a
/// damaged table, so the ranks that can be reached stand in.
std::optional<std::int32_t> TableLastRank() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (engine == nullptr) {
        return std::nullopt;
    }
    const auto asset =
        engine->GetResources().LoadText(std::string(FoundationAssets::cTableFolder) + UserData::cRankTable);
    if (!asset) {
        return std::nullopt;
    }
    const CSVReader::Table rows = CSVReader::SplitRows(asset->mText);
    try {
        UserData::CheckRankTable(rows);
    } catch (const TableError&) {
        return std::nullopt; // the program refuses to start with such a table
    }
    return static_cast<std::int32_t>(rows.size() - 1); // row 0 is the header
}

} // namespace

std::optional<std::string> SaveCheck::Check(const SaveDataBase::Map& data) {
    auto value = [&data](const char* key) -> const std::string* {
        const auto found = data.find(key);
        return found == data.end() ? nullptr : &found->second;
    };
    if (const std::string* rank = value("mRank")) {
        if (!IsWhole<std::int32_t>(*rank)) {
            return "mRank \"" + *rank + "\" is not a rank";
        }
        const std::int32_t number = std::stoi(*rank);
        const bool known = number >= 1 && number <= TableLastRank().value_or(UserData::cTopRank);
        if (!known) {
            return "mRank " + *rank + " is not a rank of the rank table";
        }
    }
    for (const char* key : {"mExp", "mCoin", "mTotalProfit", "mOfflineProfit"}) {
        if (const std::string* amount = value(key); amount != nullptr && !IsWhole<std::uint64_t>(*amount)) {
            return std::string(key) + " \"" + *amount + "\" is not an amount";
        }
    }
    if (const std::string* medal = value("mMedal"); medal != nullptr && !IsDecimal(*medal)) {
        return "mMedal \"" + *medal + "\" is not a number";
    }
    // A list that does not read would load as an empty one: the yard, its counters or the
    // buffs would be lost without a word.
    for (const char* key : {"haveTrainID", "haveTrainState", "haveTrainPosition", "rareTrain", "trainID", "trainCount",
                            "rareTrainCount", "buffKind", "buffTime", "waitingBonusBoxID"}) {
        if (const std::string* list = value(key); list != nullptr && !SaveData::ListFromText<std::int32_t>(*list)) {
            return std::string(key) + " is not a list of integers";
        }
    }
    if (const std::string* list = value("haveTrainAnimTime");
        list != nullptr && !SaveData::ListFromText<float>(*list)) {
        return "haveTrainAnimTime is not a list of numbers";
    }
    return std::nullopt;
}

void SaveCheck::Register() { SaveData::SetValidator(&SaveCheck::Check); }
