#pragma once

#include "foundation/CSVReader.h"
#include "foundation/SceneSingleton.h"
#include "foundation/TableDesc.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

/// One row of the rank table: what a rank needs and what it allows.
struct UserDataInfo {
    std::int32_t mRank = 0;
    std::uint64_t mExp = 0;         ///< total experience at which this rank is reached
    std::int32_t mRunTrainNum = 0;  ///< trains allowed to run at once
    std::int32_t mHaveTrainNum = 0; ///< number of yard slots
    std::int32_t mBoxTarget = 0;    ///< kept for the layout; not used by the rules
    std::int32_t mBonusBoxTarget = 0;
    std::string mBGFile; ///< background picture of this rank

    std::int32_t Rank() const { return mRank; }
    std::uint64_t Exp() const { return mExp; }
    std::int32_t RunTrainNum() const { return mRunTrainNum; }
    std::int32_t HaveTrainNum() const { return mHaveTrainNum; }
    const std::string& BGFile() const { return mBGFile; }
};

/// One row of the rank-up reward table.
struct UserRankupReward {
    std::int32_t mRank = 0;
    std::uint64_t mCoin = 0;     ///< coins paid on reaching this rank
    std::int32_t mRunTrain = 0;  ///< run slots this rank adds (shown by the rank-up window)
    std::int32_t mHaveTrain = 0; ///< yard slots this rank adds
};

/// One row of the box table: what boxes hold at a stage of progress.
struct TrainBoxInfo {
    std::int32_t mHighestID = 0; ///< the highest train level reached
    std::int32_t mNormalID = 0;  ///< the level an automatic box holds then
    std::int32_t mBonusID = 0;   ///< the level a drone bonus box holds then
};

/// The player record of the game scene: name, rank, experience, coins, medals and all coins ever
/// earned, with the rank, reward and box tables. It does its loading in its activation call, so
/// everything is ready before any first-frame call; it does not register itself and is found on
/// first use.

class UserData : public SceneSingleton<UserData> {
public:
    static constexpr const char* cRankTable = "user_data_info";
    static constexpr const char* cRewardTable = "user_rankup_reward";
    static constexpr const char* cBoxTable = "train_box";
    /// The three tables as the record reads them, by their columns' names.
    static const TableDesc& RankTable();
    static const TableDesc& RewardTable();
    static const TableDesc& BoxTable();
    static constexpr const char* cNewPlayerName = "NewFace"; ///< the name of a player never saved
    static constexpr const char* cFirstName = "NewComer";    ///< what a new player is called
    /// Longest name, in characters (as the keyboard counts them): what the profile's name field
    /// shows in one line at its font size.
    static constexpr std::size_t cMaxNameChars = 16;

    const std::string& UserName() const { return mUserName; }
    void SetUserName(std::string name) { mUserName = std::move(name); }
    std::int32_t Rank() const { return mRank; }
    /// Writes the rank as it is; the current row follows it.
    void SetRank(std::int32_t rank);
    std::uint64_t Exp() const { return mExp; }
    void SetExp(std::uint64_t exp) { mExp = exp; }
    std::uint64_t Coin() const { return mCoin; }
    void SetCoin(std::uint64_t coin) { mCoin = coin; }
    std::uint64_t TotalProfit() const { return mTotalProfit; }
    /// Adds to the total of all coins earned, saturating at the largest amount.
    void AddTotalProfit(std::uint64_t value);
    std::int32_t Medal() const { return mMedal; }
    void SetMedal(std::int32_t medal) { mMedal = medal; }

    /// The rank table row of `rank`; null when the rank lies beyond the table's last row.
    const UserDataInfo* GetUserDataInfo(std::int32_t rank) const;
    /// The row of the current rank.
    const UserDataInfo& GetNowUserData() const { return *mUserData; }
    const UserRankupReward& GetUserRankupRewardData(std::int32_t rank) const;
    const TrainBoxInfo& GetBoxData(std::int32_t id) const;

    /// Adds experience and performs every rank-up it reaches, in order: each pays its reward,
    /// is announced, and grows the yard. Ranks stop rising at 29; experience keeps adding up.
    bool AddExp(std::uint64_t value);
    static constexpr std::int32_t cTopRank = 29;

    /// The rules the game relies on in its three tables, checked before any save is read (the
    /// program runs them at start); each throws TableError naming the first row and column that
    /// breaks one. All three: a header, the cells the record reads, whole numbers, each key once.
    /// Ranks: every rank from 1 up to the last without a gap (a rank is looked up among the first
    /// rows) and at least 1 to 30 (the gauge at the top rank reads the next row), experience that
    /// never falls from one rank to the next, 1 to 15 trains allowed to run and 1 to 15 yard slots
    /// (the yard's five rows of three), slots that never fall (the yard is rebuilt for the saved
    /// rank's count).
    static void CheckRankTable(const CSVReader::Table& rows);
    /// Rewards: a row for every rank from 2 to 29, coins an unsigned amount.
    static void CheckRewardTable(const CSVReader::Table& rows);
    /// Boxes: a row for every highest level 1 to 28, each box a train level 1 to 28.
    static void CheckBoxTable(const CSVReader::Table& rows);

    /// Writes the six saved values, once Load has read them (before, nothing). A medal balance
    /// that is negative or beyond 32 bits loads clamped, with an error line.
    void Save() const;
    void Load();
    bool IsLoaded() const { return mLoaded; }

protected:
    void OnActivate() override;
    void OnFirstFrame() override;

private:
    void LoadRankTable();
    void LoadRewardTable();
    void LoadBoxTable();

    std::string mUserName = cNewPlayerName;
    std::int32_t mRank = 1;
    std::uint64_t mExp = 0;         ///< all experience ever gained
    std::uint64_t mCoin = 0;        ///< coin balance
    std::uint64_t mTotalProfit = 0; ///< all coins ever earned through the wallet
    std::int32_t mMedal = 0;
    bool mLoaded = false; ///< set at the end of Load
    std::map<std::int32_t, UserDataInfo> mUserDataInfo;
    const UserDataInfo* mUserData = nullptr;
    std::map<std::int32_t, UserRankupReward> mRankupRewardData;
    std::map<std::int32_t, TrainBoxInfo> mTrainBoxData;
};
