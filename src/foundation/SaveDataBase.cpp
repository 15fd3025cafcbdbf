#include "foundation/SaveDataBase.h"

#include "engine/DurableFile.h"
#include "engine/Log.h"
#include "foundation/Crypt.h"
#include "foundation/Serialization.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#ifndef RAILYARD_COMPANY_NAME
#define RAILYARD_COMPANY_NAME "RailyardWorks"
#endif
#ifndef RAILYARD_PRODUCT_NAME
#define RAILYARD_PRODUCT_NAME "Railyard"
#endif

namespace {

namespace fs = std::filesystem;
using engine::DurableFile;
using SaveSerialization = Serialization<std::string, std::string>;

constexpr std::string_view cByteOrderMark = "\xEF\xBB\xBF";

void SetProblem(std::string* problem, std::string text) {
    if (problem != nullptr) {
        *problem = std::move(text);
    }
}

/// One save file as found on disk.
struct Found {
    enum class eState { MISSING, GOOD, DAMAGED, UNREADABLE } mState = eState::MISSING;
    SaveDataBase::Map mData;
    std::string mBytes; ///< the whole file, when GOOD
    std::string mProblem;
};

Found Examine(const fs::path& file, const SaveDataBase::Validator& validator) {
    Found found;
    DurableFile::ReadResult read = DurableFile::Read(file);
    switch (read.mState) {
    case DurableFile::eRead::MISSING:
        return found;
    case DurableFile::eRead::FAILED:
        // Its content is unknown: it may well be the player's newest game.
        found.mState = Found::eState::UNREADABLE;
        found.mProblem = read.mError;
        return found;
    case DurableFile::eRead::TOO_LARGE:
        found.mState = Found::eState::DAMAGED;
        found.mProblem = read.mError;
        return found;
    case DurableFile::eRead::READ:
        break;
    }
    auto data = SaveDataBase::ParseFileText(read.mBytes, &found.mProblem);
    if (data && validator) {
        if (auto problem = validator(*data)) {
            found.mProblem = std::move(*problem);
            data.reset();
        }
    }
    if (data) {
        found.mState = Found::eState::GOOD;
        found.mData = std::move(*data);
        found.mBytes = std::move(read.mBytes);
    } else {
        found.mState = Found::eState::DAMAGED;
    }
    return found;
}

/// Sets a damaged file aside and says where it went, for the error line.
std::string SetAside(const fs::path& file) {
    std::string error;
    const fs::path aside = DurableFile::MoveAside(file, error);
    return aside.empty() ? "it could not be set aside (" + error + ")" : "it is kept as " + aside.string();
}

} // namespace

SaveDataBase::SaveDataBase(fs::path folder, Validator validator)
    : mFolder(std::move(folder)), mValidator(std::move(validator)) {
    Load();
}

std::string SaveDataBase::Path() const { return mFolder.empty() ? std::string() : (mFolder / "").string(); }

std::string SaveDataBase::FileName() {
    return std::string(RAILYARD_COMPANY_NAME) + "." + RAILYARD_PRODUCT_NAME + ".savedata.json";
}

std::string SaveDataBase::LockFileName() {
    return std::string(RAILYARD_COMPANY_NAME) + "." + RAILYARD_PRODUCT_NAME + ".lock";
}

fs::path SaveDataBase::BackupPath(int generation) const {
    return FilePath().string() + ".bak" + (generation > 1 ? std::to_string(generation) : std::string());
}

void SaveDataBase::Load() {
    if (mFolder.empty()) {
        return;
    }
    const fs::path mainFile = FilePath();
    Found main = Examine(mainFile, mValidator);
    if (main.mState == Found::eState::UNREADABLE) {
        mReport = {eLoad::UNREADABLE, mainFile, main.mProblem};
        engine::Log::Error("cannot read the save file: " + main.mProblem + "; it is left as it is");
        return;
    }
    // Whatever a save killed part-way left beside the files; the folder's lock keeps other
    // copies of the game away, so none of them is being written now.
    DurableFile::RemoveLeftovers(mainFile);
    for (int generation = 1; generation <= cBackups; ++generation) {
        DurableFile::RemoveLeftovers(BackupPath(generation));
    }
    if (main.mState == Found::eState::GOOD) {
        mData = std::move(main.mData);
        mReport = {eLoad::LOADED, mainFile, {}};
        mFileGood = true;
        return;
    }

    // The newest good backup, reading no further than needed. A backup that cannot be read
    // stops everything as the save file would: moving the backups on later would drop it.
    Found backup;
    int chosen = 0;
    std::vector<std::pair<int, std::string>> damaged; ///< generation, problem
    bool anyBackup = false;
    for (int generation = 1; generation <= cBackups && chosen == 0; ++generation) {
        backup = Examine(BackupPath(generation), mValidator);
        anyBackup = anyBackup || backup.mState != Found::eState::MISSING;
        if (backup.mState == Found::eState::UNREADABLE) {
            mReport = {eLoad::UNREADABLE, BackupPath(generation), backup.mProblem};
            engine::Log::Error("cannot read the save backup: " + backup.mProblem + "; it is left as it is");
            return;
        }
        if (backup.mState == Found::eState::GOOD) {
            chosen = generation;
        } else if (backup.mState == Found::eState::DAMAGED) {
            damaged.emplace_back(generation, backup.mProblem);
        }
    }
    if (main.mState == Found::eState::MISSING && !anyBackup) {
        return; // a new game
    }
    const std::string mainLine = main.mState == Found::eState::MISSING
                                     ? "there is no save file " + mainFile.string()
                                     : "the save file " + mainFile.string() + " is damaged (" + main.mProblem + ")";
    // A damaged backup goes aside: moved on, it would take the place of a good generation.
    for (const auto& [generation, problem] : damaged) {
        engine::Log::Error("the save backup " + BackupPath(generation).string() + " is damaged (" + problem + "); " +
                           SetAside(BackupPath(generation)));
    }
    if (chosen == 0) {
        if (main.mState == Found::eState::DAMAGED) {
            engine::Log::Error(mainLine + "; " + SetAside(mainFile) + "; no backup is good; starting a new game");
        } else {
            engine::Log::Error(mainLine + " and no backup is good; starting a new game");
        }
        mReport = {eLoad::LOST, mainFile, main.mState == Found::eState::MISSING ? "missing" : main.mProblem};
        return;
    }

    // Restoring: the damaged file's bytes are kept under a name of their own first (a link or a
    // complete copy: the file itself stays), then the backup's bytes go to a new file that is
    // renamed over the save file. A kill at any moment leaves the backup as it was, and the next
    // start restores again.
    mData = std::move(backup.mData);
    mReport = {eLoad::RESTORED, BackupPath(chosen),
               main.mState == Found::eState::MISSING ? std::string("missing") : main.mProblem};
    std::string kept;
    bool damagedKept = true;
    if (main.mState == Found::eState::DAMAGED) {
        std::string error;
        const fs::path aside = DurableFile::KeepAside(mainFile, error);
        damagedKept = !aside.empty();
        kept = damagedKept ? "; it is kept as " + aside.string() : "; it could not be set aside (" + error + ")";
    }
    std::string error = "the damaged file could not be kept";
    const bool restored = damagedKept && DurableFile::Replace(mainFile, backup.mBytes, {}, error);
    mFileGood = restored;
    engine::Log::Error(
        mainLine + kept + "; loading the backup " + BackupPath(chosen).string() +
        (restored ? std::string(", which is the save file again") : " (it could not be copied back: " + error + ")"));
}

bool SaveDataBase::MoveBackupsOn(std::string& error) {
    for (int generation = cBackups; generation > 1; --generation) {
        const fs::path newer = BackupPath(generation - 1);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(newer, ec))) {
            continue;
        }
        // One rename each: at any moment every name holds a complete file, or none.
        fs::rename(newer, BackupPath(generation), ec);
        if (ec) {
            error = "cannot move the backup " + newer.string() + " on: " + ec.message();
            return false;
        }
    }
    return true;
}

bool SaveDataBase::Save(std::string* why) {
    if (mFolder.empty()) {
        SetProblem(why, "no data folder was chosen");
        engine::Log::Error("cannot save: no data folder was chosen (SaveData::UseFolder)");
        return false;
    }
    if (mReport.mState == eLoad::UNREADABLE) {
        // Writing now would put a game over one that could not be read.
        const std::string error = "the file " + mReport.mFrom.string() + " could not be read at the start";
        engine::Log::Error("cannot save the game: " + error);
        SetProblem(why, error);
        return false;
    }
    std::string error;
    try {
        const std::string text = MakeFileText(mData);
        // Only a good save file is pushed back into the backups: a damaged one, or none, never
        // takes the place of a good generation.
        const bool keep = mFileGood;
        if ((!keep || MoveBackupsOn(error)) &&
            DurableFile::Replace(FilePath(), text, keep ? BackupPath(1) : fs::path(), error)) {
            // Read back: only a file that loads is good enough to become a backup later.
            const DurableFile::ReadResult back = DurableFile::Read(FilePath());
            std::string problem = "it changed under us";
            mFileGood = back.mState == DurableFile::eRead::READ && back.mBytes == text &&
                        ParseFileText(back.mBytes, &problem).has_value();
            if (mFileGood) {
                return true;
            }
            error = "the new save file does not read back (" +
                    (back.mState == DurableFile::eRead::READ ? problem : back.mError) + ")";
        }
    } catch (const SaveError& failure) {
        error = failure.what();
    }
    engine::Log::Error("cannot save the game: " + error);
    SetProblem(why, error);
    return false;
}

std::optional<SaveDataBase::Map> SaveDataBase::ParseFileText(std::string_view text, std::string* problem) {
    if (text.starts_with(cByteOrderMark)) {
        text.remove_prefix(cByteOrderMark.size());
    }
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    } else if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    std::string plain;
    try {
        plain = Crypt::Decrypt(text);
    } catch (const SaveError& failure) {
        SetProblem(problem, failure.what());
        return std::nullopt;
    }
    // Decrypt keeps the zero padding; a JSON text never ends in NUL, so all of them go.
    const std::size_t end = plain.find_last_not_of('\0');
    plain.resize(end == std::string::npos ? 0 : end + 1);
    const nlohmann::json json = nlohmann::json::parse(plain, nullptr, false);
    if (json.is_discarded()) {
        SetProblem(problem, "the decrypted text is not JSON");
        return std::nullopt;
    }
    std::optional<SaveSerialization> lists = SaveSerialization::FromJson(json);
    if (!lists) {
        SetProblem(problem, "the JSON is not an object of \"keys\" and \"values\" text lists");
        return std::nullopt;
    }
    if (lists->mKeys.size() != lists->mValues.size()) {
        engine::Log::Error("the save holds " + std::to_string(lists->mKeys.size()) + " keys and " +
                           std::to_string(lists->mValues.size()) + " values; the " +
                           std::to_string(std::min(lists->mKeys.size(), lists->mValues.size())) +
                           " pairs are kept and the rest is dropped");
    }
    lists->OnAfterDeserialize();
    return lists->ToDictionary();
}

std::string SaveDataBase::MakeFileText(const Map& data) {
    SaveSerialization lists(data);
    lists.OnBeforeSerialize();
    const nlohmann::ordered_json json = lists.ToJson();
    std::string plain;
    try {
        plain = json.dump();
    } catch (const nlohmann::json::type_error&) {
        // Text that is not UTF-8 cannot be JSON. Writing it with replacement characters keeps
        // the rest of the game; refusing would lose every save from now on.
        engine::Log::Error("the save holds text that is not UTF-8; it is written with replacement characters");
        plain = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return std::string(cByteOrderMark) + Crypt::Encrypt(plain);
}
