#include "foundation/SaveDataBase.h"

#include "engine/DurableFile.h"
#include "engine/Log.h"
#include "foundation/Crypt.h"
#include "foundation/Serialization.h"

#include <nlohmann/json.hpp>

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
    enum class eState { MISSING, GOOD, DAMAGED } mState = eState::MISSING;
    SaveDataBase::Map mData;
    std::string mProblem;
};

Found Examine(const fs::path& file, const SaveDataBase::Validator& validator) {
    Found found;
    const DurableFile::ReadResult read = DurableFile::Read(file);
    if (read.mState == DurableFile::eRead::MISSING) {
        return found;
    }
    if (read.mState == DurableFile::eRead::FAILED) {
        found.mState = Found::eState::DAMAGED;
        found.mProblem = read.mError;
        return found;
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

void SaveDataBase::Load() {
    if (mFolder.empty()) {
        return;
    }
    const fs::path mainFile = FilePath();
    const fs::path backupFile = BackupPath();
    Found main = Examine(mainFile, mValidator);
    if (main.mState == Found::eState::GOOD) {
        mData = std::move(main.mData);
        return;
    }
    if (main.mState == Found::eState::MISSING) {
        // Saving never leaves the main file missing, so the player removed it: a new game. The
        // backup stays as it is; the first save makes a main file beside it.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(backupFile, ec))) {
            engine::Log::Info("no save file " + mainFile.string() + "; starting a new game (the backup " +
                              backupFile.string() + " is left as it is)");
        }
        return;
    }
    // The damaged main file goes aside in any case: left in place, the next save would make it
    // the backup and drop the good one.
    Found backup = Examine(backupFile, mValidator);
    const std::string mainAside = SetAside(mainFile);
    const std::string mainLine =
        "the save file " + mainFile.string() + " is damaged (" + main.mProblem + "); " + mainAside;
    if (backup.mState == Found::eState::GOOD) {
        mData = std::move(backup.mData);
        // The backup becomes the save file again at once: were the game to end before its
        // next save, the next start would otherwise find no save file and begin a new game.
        // Only when the damaged file is out of the way: it is never overwritten.
        std::string error = "the damaged file is still in its place";
        std::error_code ec;
        bool restored = false;
        if (!fs::exists(fs::symlink_status(mainFile, ec))) {
            const DurableFile::ReadResult copy = DurableFile::Read(backupFile);
            restored =
                copy.mState == DurableFile::eRead::READ && DurableFile::Replace(mainFile, copy.mBytes, {}, error);
        }
        engine::Log::Error(mainLine + "; loading its backup" +
                           (restored ? std::string() : " (it could not be copied back: " + error + ")"));
    } else if (backup.mState == Found::eState::DAMAGED) {
        engine::Log::Error(mainLine);
        engine::Log::Error("the save backup " + backupFile.string() + " is damaged too (" + backup.mProblem + "); " +
                           SetAside(backupFile) + "; starting a new game");
    } else {
        engine::Log::Error(mainLine + "; there is no backup; starting a new game");
    }
}

bool SaveDataBase::Save(std::string* why) {
    if (mFolder.empty()) {
        SetProblem(why, "no data folder was chosen");
        engine::Log::Error("cannot save: no data folder was chosen (SaveData::UseFolder)");
        return false;
    }
    std::string error;
    try {
        const std::string text = MakeFileText(mData);
        if (DurableFile::Replace(FilePath(), text, BackupPath(), error)) {
            return true;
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
