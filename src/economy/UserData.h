#pragma once

#include "foundation/SceneSingleton.h"

#include <cstdint>
#include <map>
#include <string>

/// One row of the rank table: what a rank needs and what it allows.
struct UserDataInfo {
    std::int32_t mRank = 0;
    std::uint64_t mExp = 0;          ///< total experience at which this rank is reached
    std::int32_t mRunTrainNum = 0;   ///< trains allowed to run at once
    std::int32_t mHaveTrainNum = 0;  ///< number of yard slots
    std::int32_t mBoxTarget = 0;     ///< kept for the layout; not used by the rules
    std::int32_t mBonusBoxTarget = 0;
    std::string mBGFile;             ///< background picture of this rank

    std::int32_t Rank() const { return mRank; }
    /// Writes the rank as it is; the current row follows it.
    void SetRank(std::int32_t rank);
    std::uint64_t Exp() const { return mExp; }
    std::int32_t RunTrainNum() const { return mRunTrainNum; }
    std::int32_t HaveTrainNum() const { return mHaveTrainNum; }
    const std::string& BGFile() const { return mBGFile; }
};

/// The player record of the game scene and the rank table. It does its loading in its
/// activation call, so everything is ready before any first-frame call; it does not register
/// itself and is found on first use.
class UserData : public SceneSingleton<UserData> {
public:
    static constexpr const char* cRankTable = "user_data_info";

    std::int32_t Rank() const { return mRank; }
    /// Writes the rank as it is; the current row follows it.
    void SetRank(std::int32_t rank);

    /// The rank table row of `rank`; null when the rank lies beyond the table's last row.
    const UserDataInfo* GetUserDataInfo(std::int32_t rank) const;
    /// The row of the current rank.
    const UserDataInfo& GetNowUserData() const { return *mUserData; }

protected:
    void OnActivate() override;

private:
    void LoadRankTable();

    std::int32_t mRank = 1;
    std::map<std::int32_t, UserDataInfo> mUserDataInfo;
    const UserDataInfo* mUserData = nullptr;
};
