#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The save store: every piece of game state that survives a restart, as one flat map from
/// text keys to text values, held in memory and written as a whole to one encrypted file.
///
/// The file, outermost first: UTF-8 text with a byte-order mark, one line without terminator,
/// of Base64; that decodes to AES-128-CBC ciphertext (Crypt) of the zero-padded UTF-8 text of
/// one compact JSON object {"keys":[...],"values":[...]} of strings (Serialization).
///
/// Generations. The file is read once, when the store is created. Each save keeps the previous
/// saves as backups, the newest first: "<file>.bak", "<file>.bak2", "<file>.bak3". They move on
/// by one only when the save file they push back is known to be good (it was loaded, restored,
/// or written and read back), so a damaged file or a new game never pushes a good backup out.
///
/// Loading takes the save file when it is good, else the newest good backup, which becomes the
/// save file again at once (a complete copy is written and renamed into place, so a kill at any
/// moment leaves the backup to restore from next time). A damaged file (its content does not
/// decrypt, parse or pass the check) is first kept aside as "<file>.corrupt-<time>", so nothing of a
/// player's game is ever deleted. A file that cannot be read at all (no permission, an I/O error,
/// something that is not a file under its name) is not damage: the store then loads nothing,
/// touches no file and refuses to save, and the game must not start over it. With no save file
/// and no backup at all, the game is new.
class SaveDataBase {
public:
    using Map = std::map<std::string, std::string>;
    /// Checks a map read from a file that decrypted and parsed: the reason it cannot be a save,
    /// or nothing when it can. A map refused is a damaged file, like one that does not decrypt.
    using Validator = std::function<std::optional<std::string>(const Map&)>;

    static constexpr int cBackups = 3; ///< backup generations kept beside the save file

    /// What loading found.
    enum class eLoad {
        EMPTY,      ///< an empty folder or a store in memory: a new game, nothing to tell
        LOADED,     ///< the save file
        RESTORED,   ///< the save file was damaged or missing; a backup was loaded
        LOST,       ///< the save file and every backup were damaged: a new game
        UNREADABLE, ///< a file could not be read: nothing loaded, and saving is refused
    };
    struct LoadReport {
        eLoad mState = eLoad::EMPTY;
        std::filesystem::path mFrom; ///< the file loaded (RESTORED), or the one that could not be read
        std::string mProblem;        ///< why the save file was not used, or why it could not be read
    };

    /// A store kept in `folder`, loaded from its file there, each file read checked with
    /// `validator` when there is one. An empty folder gives a store that lives in memory only:
    /// it loads nothing and cannot Save.
    explicit SaveDataBase(std::filesystem::path folder, Validator validator = {});

    /// The data folder followed by "/" (empty for a store in memory only).
    std::string Path() const;
    /// Company name + "." + product name + ".savedata.json".
    static std::string FileName();
    /// Company name + "." + product name + ".lock": the file the data folder's lock is held on
    /// (engine::FolderLock) while the game runs.
    static std::string LockFileName();
    std::filesystem::path FilePath() const { return Path() + FileName(); }
    /// Backup generation `generation` (1 to cBackups): "<file>.bak", "<file>.bak2", ...
    std::filesystem::path BackupPath(int generation = 1) const;

    Map& Data() { return mData; }
    const Map& Data() const { return mData; }
    const LoadReport& Report() const { return mReport; }

    /// Writes the whole map to the file, crash-safely (engine::DurableFile::Replace), moving the
    /// backups on when the file it replaces was good, and reads it back. Returns false with an
    /// error line when the file could not be written or did not read back; the previous file
    /// and its backups then stay as they were, and the map stays in memory for the next try. The
    /// reason goes to `why` as well, when given.
    bool Save(std::string* why = nullptr);

    /// The map held by the whole text of a save file, or nothing when the text is not a save
    /// file. A byte-order mark and one line terminator at the end are allowed, as an editor
    /// would leave them. Never throws and never crashes, whatever the bytes. When `problem` is
    /// given, it receives why the text was refused. Lists of keys and values of different
    /// lengths are damage too; the pairs of the shorter length are kept, with one error line.
    static std::optional<Map> ParseFileText(std::string_view wholeFileText, std::string* problem = nullptr);
    /// The whole text of a save file holding `data`.
    static std::string MakeFileText(const Map& data);

private:
    void Load();
    /// Gives every backup the next generation's name, the oldest dropping out.
    bool MoveBackupsOn(std::string& error);

    std::filesystem::path mFolder;
    Validator mValidator;
    Map mData;
    LoadReport mReport;
    /// The save file holds a good save: the next save may push it back into the backups.
    bool mFileGood = false;
};
