/*
 * Holds the player's record (name, rank, experience, coins, medals) and the three tables behind
 * it: ranks, rank-up rewards and box levels. On activation the rank table is read first, then the
 * save, whose rank selects the current row mUserData; the first frame passes the values to the
 * HUD. AddExp turns gained experience into ranks, pays the rewards through GameManager and tells
 * the yard. The static Check methods test raw table rows for what the lookups later rely on, such
 * as ranks without gaps.
 */
#include "economy/UserData.h"

#include "economy/Amount.h"
#include "economy/CoreEvents.h"
#include "economy/GameManager.h"
#include "engine/Log.h"
#include "engine/TextInput.h"
#include "foundation/CSVReader.h"
#include "foundation/SaveData.h"
#include "foundation/TableCheck.h"
#include "hud/UI_CoinInfo.h"
#include "hud/UI_LevelInfo.h"
#include "yard/TrainManager.h"

#include <charconv>
#include <limits>

namespace {

/// A saved amount: decimal text of an unsigned 64-bit number; anything else is a damaged save.
std::uint64_t ReadAmount(const char* key) {
    const std::string text = SaveData::GetString(key, "0");
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached because from_chars stops at the first character that does not fit:
    // "12x" would otherwise load as 12. A number beyond 64 bits sets the error and is refused too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(std::string("saved ") + key + " is not an amount: \"" + text + "\"");
    }
    return value;
}

/// The saved medal balance. Medals cannot be negative, and a balance beyond what 32 bits hold
/// (a file written by hand or by a wrapping counter) keeps the most it can rather than 0; both
/// with an error line. Text that is not a decimal number is refused by the save check before.
std::int32_t ReadMedal() {
    const std::string text = SaveData::GetString("mMedal", "0");
    // Read in 64 bits so that a balance just beyond 32 bits can still be told from unreadable
    // text.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = !text.empty() && end == text.data() + text.size();
    std::int32_t medal = 0;
    if (whole && error == std::errc() && value >= 0 && value <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(value);
    }
    // from_chars consumes all the digits even when the number overflows, so `whole` still holds
    // for a huge balance. "3000000000" therefore becomes 2147483647, while "-5" stays at 0.
    if (whole && (error == std::errc::result_out_of_range || error == std::errc()) && text.front() != '-') {
        medal = std::numeric_limits<std::int32_t>::max();
    }
    engine::Log::Error("saved mMedal \"" + text + "\" is not a medal balance; it is now " + std::to_string(medal));
    return medal;
}

} // namespace

void UserData::OnActivate() {
    // Deliberately no base call: the record is found on first use rather than registered.
    LoadRankTable();
    // Needs the rank table, because it looks up the row of the saved rank.
    Load();
    if (mUserName == cNewPlayerName) {
        engine::Log::Info("新規ユーザー");
        CoreEvents::Of(GetEngine()).mNewPlayer.Emit(); // the navigator greets a new player
        mUserName = cFirstName;
    }
    LoadRewardTable();
    LoadBoxTable();
}

void UserData::OnFirstFrame() {
    UI_LevelInfo* level = UI_LevelInfo::Instance();
    level->SetRankValue(mRank);
    // Beyond the last row there is no next rank, so the current row serves as both ends of the
    // gauge.
    const UserDataInfo* next = GetUserDataInfo(mRank + 1);
    level->SetExpValue(mExp, (next != nullptr ? next : mUserData)->Exp(), mUserData->Exp());
    UI_CoinInfo::Instance()->ShowCoin(mCoin); // the saved balance from the start, not counted up to
    GameManager::Instance()->SetBG(GetNowUserData().BGFile());
}

// Experience is a running total: a rank-up takes nothing off it, and the table's Exp values are
// compared with the whole sum. Returns true when at least one rank was gained.
bool UserData::AddExp(std::uint64_t value) {
    mExp = SaturatingAdd(mExp, value);
    UI_LevelInfo* level = UI_LevelInfo::Instance();
    // The gauge of the top rank reads the table's last row; past it the current row stands in.
    auto nextExp = [this] {
        const UserDataInfo* next = GetUserDataInfo(mRank + 1);
        return (next != nullptr ? next : mUserData)->Exp();
    };
    level->SetExpValue(mExp, nextExp(), mUserData->Exp());
    // Experience still grows at the top and the gauge has just been updated, but no rank follows.
    // A saved rank may lie above cTopRank when the table has more rows, hence the comparison with
    // >=.
    if (mRank >= cTopRank) {
        return false;
    }
    bool rose = false;
    // One gain can bring several ranks. If ranks 2 and 3 needed 100 and 300, going from 50 to 350
    // at rank 1 would run the loop twice, each pass with its own reward and event.
    while (mExp >= nextExp()) {
        // Keeps hold of the old row before mUserData moves on, since the event below reports the
        // difference between the two.
        const UserDataInfo& previous = *mUserData;
        mRank += 1;
        mUserData = GetUserDataInfo(mRank);
        if (mUserData == nullptr) {
            throw TableError(std::string(cRankTable) + ": no row for rank " + std::to_string(mRank));
        }
        // The reward goes through AddCoin like other payments, so the payment factor in force
        // multiplies it and it counts towards the total income.
        GameManager::Instance()->AddCoin(GetUserRankupRewardData(mRank).mCoin);
        // Listeners get how many more trains may run and be kept, not the new limits.
        CoreEvents::Of(GetEngine())
            .mRankUp.Emit(mUserData->RunTrainNum() - previous.RunTrainNum(),
                          mUserData->HaveTrainNum() - previous.HaveTrainNum());
        TrainManager::Instance()->RankUpProcess();
        level->SetRankValue(mRank);
        level->SetExpValue(mExp, nextExp(), mUserData->Exp());
        rose = true;
        // True once cTopRank is reached. The gauge already shows the new rank, so the loop can be
        // left here, whatever experience remains.
        if (mRank > cTopRank - 1) {
            return rose;
        }
    }
    level->SetExpValue(mExp, nextExp(), mUserData->Exp());
    return rose;
}

void UserData::Load() {
    mUserName = SaveData::GetString("mUserName", cNewPlayerName);
    // The name is cleaned as the keyboard cleans what is typed: at most its characters, and no
    // control or invisible direction characters.
    if (std::string clean = engine::TextInput::Clean(mUserName, cMaxNameChars); clean != mUserName) {
        engine::Log::Error("saved mUserName (" + std::to_string(mUserName.size()) +
                           " bytes) holds what a name cannot; it is now \"" + clean + "\"");
        mUserName = std::move(clean);
    }
    // Without a saved value a new player starts at rank 1, with the amounts below at 0.
    mRank = SaveData::GetInt("mRank", 1);
    mExp = ReadAmount("mExp");
    mCoin = ReadAmount("mCoin");
    mTotalProfit = ReadAmount("mTotalProfit");
    mMedal = ReadMedal();
    mUserData = GetUserDataInfo(mRank);
    if (mUserData == nullptr) {
        throw TableError(std::string(cRankTable) + ": no row for rank " + std::to_string(mRank));
    }
    // Set last: if a value above is refused with an exception, the flag stays false and Save
    // leaves the file's record alone.
    mLoaded = true;
}

void UserData::Save() const {
    if (!mLoaded) {
        return; // nothing of the saved record was read: the file keeps it
    }
    // The three amounts are written as decimal text, the form ReadAmount parses, because they use
    // the full unsigned 64-bit range.
    SaveData::SetString("mUserName", mUserName);
    SaveData::SetInt("mRank", mRank);
    SaveData::SetString("mExp", std::to_string(mExp));
    SaveData::SetString("mCoin", std::to_string(mCoin));
    SaveData::SetString("mTotalProfit", std::to_string(mTotalProfit));
    SaveData::SetInt("mMedal", mMedal);
}

void UserData::AddTotalProfit(std::uint64_t value) { mTotalProfit = SaturatingAdd(mTotalProfit, value); }

// Sets the rank directly, with no reward, event or yard update as in AddExp. For a rank beyond the
// table the previous row stays, so mUserData does not become null.
void UserData::SetRank(std::int32_t rank) {
    mRank = rank;
    if (const UserDataInfo* row = GetUserDataInfo(rank)) {
        mUserData = row;
    }
}

// One description serves both the loader and the check, so the two agree on the column names. It
// is built on first use and shared afterwards.
const TableDesc& UserData::RankTable() {
    static const TableDesc table{
        cRankTable,
        {"Rank", "Exp", "RunTrainCount", "HaveTrainCount", "BoxTarget", "BonusBoxTarget", "BackgroundFileName"}};
    return table;
}

const TableDesc& UserData::RewardTable() {
    static const TableDesc table{cRewardTable, {"Rank", "Coin", "RunTrain", "HaveTrain"}};
    return table;
}

const TableDesc& UserData::BoxTable() {
    static const TableDesc table{cBoxTable, {"HighestLevel", "NormalBoxLevel", "BonusBoxLevel"}};
    return table;
}

void UserData::LoadRankTable() {
    // mUserData points into this container, so it must be filled before Load looks up the row, and
    // not replaced while that pointer is in use.
    mUserDataInfo = CSVReader::Instance()->ReadKeyed<UserDataInfo>(RankTable(), [](const TableRow& row) {
        UserDataInfo info;
        info.mRank = row.Int("Rank");
        info.mExp = row.U64("Exp");
        info.mRunTrainNum = row.Int("RunTrainCount");
        info.mHaveTrainNum = row.Int("HaveTrainCount");
        info.mBoxTarget = row.Int("BoxTarget");
        info.mBonusBoxTarget = row.Int("BonusBoxTarget");
        info.mBGFile = row.Text("BackgroundFileName");
        return info;
    });
}

void UserData::LoadRewardTable() {
    mRankupRewardData = CSVReader::Instance()->ReadKeyed<UserRankupReward>(RewardTable(), [](const TableRow& row) {
        UserRankupReward reward;
        reward.mRank = row.Int("Rank");
        reward.mCoin = row.U64("Coin");
        reward.mRunTrain = row.Int("RunTrain");
        reward.mHaveTrain = row.Int("HaveTrain");
        return reward;
    });
}

void UserData::LoadBoxTable() {
    mTrainBoxData = CSVReader::Instance()->ReadKeyed<TrainBoxInfo>(BoxTable(), [](const TableRow& row) {
        TrainBoxInfo box;
        box.mHighestID = row.Int("HighestLevel");
        box.mNormalID = row.Int("NormalBoxLevel");
        box.mBonusID = row.Int("BonusBoxLevel");
        return box;
    });
}

// Checks what AddExp and GetUserDataInfo depend on: consecutive ranks, and Exp and slot counts
// that do not fall from one rank to the next.
void UserData::CheckRankTable(const CSVReader::Table& rows) {
    const TableCheck table(RankTable(), rows);
    const auto ranks = table.Keys("Rank", "rank");
    const auto last = static_cast<std::int32_t>(table.Count());
    for (const auto& [rank, row] : ranks) {
        // The row count serves as the highest rank allowed, which exposes a gap: three rows ranked
        // 1, 2 and 4 fail at 4, since only 1 to 3 are accepted.
        if (rank < 1 || rank > last) {
            table.Fail(row, "Rank",
                       "rank " + std::to_string(rank) + " is not among 1 to " + std::to_string(last) +
                           ": the ranks run 1, 2, 3 ... without a gap");
        }
    }
    // The range goes one past cTopRank because the gauge at the top rank reads the row after it.
    table.Require(ranks, 1, cTopRank + 1, "Rank", "rank");
    std::uint64_t previousExp = 0;
    std::int32_t previousSlots = 0;
    for (std::int32_t rank = 1; rank <= last; ++rank) {
        // Goes by rank and not by position in the file, so each row is compared with the rank
        // below it even when the rows are out of order.
        const std::size_t row = ranks.at(rank);
        const std::uint64_t exp = table.U64(row, "Exp");
        // Equal values pass; AddExp then climbs both ranks in one call.
        if (exp < previousExp) {
            table.Fail(row, "Exp",
                       std::to_string(exp) + " is below rank " + std::to_string(rank - 1) + "'s " +
                           std::to_string(previousExp) + ": a rank is reached after the one below it");
        }
        table.IntIn(row, "RunTrainCount", 1, TrainManager::cMaxSlots, "a number of trains allowed to run");
        const std::int32_t slots =
            table.IntIn(row, "HaveTrainCount", 1, TrainManager::cMaxSlots, "a number of yard slots");
        if (slots < previousSlots) {
            table.Fail(row, "HaveTrainCount",
                       std::to_string(slots) + " slots, fewer than rank " + std::to_string(rank - 1) + "'s " +
                           std::to_string(previousSlots) + ": the yard never shrinks");
        }
        // The box targets have no range here; they only have to read as integers.
        table.Int(row, "BoxTarget");
        table.Int(row, "BonusBoxTarget");
        previousExp = exp;
        previousSlots = slots;
    }
}

void UserData::CheckRewardTable(const CSVReader::Table& rows) {
    const TableCheck table(RewardTable(), rows);
    // Starts at 2 because AddExp pays for the rank just reached, and nobody rises to rank 1. It
    // ends at cTopRank, where the climb stops.
    table.Require(table.Keys("Rank", "rank"), 2, cTopRank, "Rank", "rank");
    for (std::size_t row = 0; row < table.Count(); ++row) {
        table.U64(row, "Coin");
        table.Int(row, "RunTrain");
        table.Int(row, "HaveTrain");
    }
}

void UserData::CheckBoxTable(const CSVReader::Table& rows) {
    const TableCheck table(BoxTable(), rows);
    // Every train level needs its own row, because GetBoxData looks for the exact level and throws
    // when it is missing.
    table.Require(table.Keys("HighestLevel", "level"), 1, TrainManager::cMaxLevel, "HighestLevel", "level");
    for (std::size_t row = 0; row < table.Count(); ++row) {
        table.IntIn(row, "NormalBoxLevel", 1, TrainManager::cMaxLevel, "a train level");
        table.IntIn(row, "BonusBoxLevel", 1, TrainManager::cMaxLevel, "a train level");
    }
}

// A rank beyond the table gives null, which callers take as "no next rank"; any other rank without
// a row throws. Comparing with the size works because the ranks run from 1 without a gap, so the
// row count is also the last rank.
const UserDataInfo* UserData::GetUserDataInfo(std::int32_t rank) const {
    if (rank > static_cast<std::int32_t>(mUserDataInfo.size())) {
        return nullptr;
    }
    const auto found = mUserDataInfo.find(rank);
    if (found == mUserDataInfo.end()) {
        throw TableError(std::string(cRankTable) + ": no row for rank " + std::to_string(rank));
    }
    return &found->second;
}

const UserRankupReward& UserData::GetUserRankupRewardData(std::int32_t rank) const {
    const auto found = mRankupRewardData.find(rank);
    if (found == mRankupRewardData.end()) {
        throw TableError(std::string(cRewardTable) + ": no row for rank " + std::to_string(rank));
    }
    return found->second;
}

// The id is matched against the HighestLevel column. The reference points into the loaded table,
// so it is valid only while that table stays in place.
const TrainBoxInfo& UserData::GetBoxData(std::int32_t id) const {
    const auto found = mTrainBoxData.find(id);
    if (found == mTrainBoxData.end()) {
        throw TableError(std::string(cBoxTable) + ": no row for level " + std::to_string(id));
    }
    return found->second;
}
