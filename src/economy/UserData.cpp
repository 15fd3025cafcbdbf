#include "economy/UserData.h"

#include "foundation/CSVReader.h"

void UserData::OnActivate() {
    // Deliberately no base call: the record is found on first use rather than registered.
    LoadRankTable();
    mUserData = GetUserDataInfo(mRank);
    if (mUserData == nullptr) {
        throw TableError(std::string(cRankTable) + ": no row for rank " + std::to_string(mRank));
    }
}

void UserData::LoadRankTable() {
    const auto table = CSVReader::Instance()->ReadCSV(cRankTable);
    if (!table) {
        throw TableError(std::string(cRankTable) + ": table missing");
    }
    for (std::size_t i = 1; i < table->size(); ++i) {
        const CSVReader::Row& row = (*table)[i];
        UserDataInfo info;
        info.mRank = CSVReader::ToInt(row, 0, cRankTable);
        info.mExp = CSVReader::ToU64(row, 1, cRankTable);
        info.mRunTrainNum = CSVReader::ToInt(row, 2, cRankTable);
        info.mHaveTrainNum = CSVReader::ToInt(row, 3, cRankTable);
        info.mBoxTarget = CSVReader::ToInt(row, 4, cRankTable);
        info.mBonusBoxTarget = CSVReader::ToInt(row, 5, cRankTable);
        info.mBGFile = CSVReader::ToText(row, 6, cRankTable);
        if (!mUserDataInfo.emplace(info.mRank, info).second) {
            throw TableError(std::string(cRankTable) + ": rank " + std::to_string(info.mRank) + " appears twice");
        }
    }
}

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

void UserData::SetRank(std::int32_t rank) {
    mRank = rank;
    if (const UserDataInfo* row = GetUserDataInfo(rank)) {
        mUserData = row;
    }
}
