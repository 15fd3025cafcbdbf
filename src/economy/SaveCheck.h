#pragma once

#include "foundation/SaveDataBase.h"

#include <optional>
#include <string>

/// What a save of this game must hold to be loaded at all. A file that decrypts but fails the
/// check is as damaged as one that does not decrypt: the store falls back to the backup. Values
/// whose meaning stays clear when they are out of range (a medal balance, an upgrade level, a
/// slot) are not refused here; their owners put them right as they load them.
class SaveCheck {
public:
    /// The reason `data` cannot be loaded, or nothing. The player record must load: "mRank" a
    /// rank the rank table has (among its rows 1, 2, 3 ... without a gap), "mExp", "mCoin" and "mTotalProfit" decimal
    /// unsigned 64-bit amounts, "mMedal" a decimal integer; every saved list must read as a list.
    static std::optional<std::string> Check(const SaveDataBase::Map& data);
    /// Makes the save store check every file it reads from now on.
    static void Register();
};
