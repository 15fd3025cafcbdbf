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
/// The file is read once, when the store is created. Save keeps the previous file as a backup
/// ("<file>.bak"); loading falls back to it when the main file is damaged, and sets damaged
/// files aside under new names so that nothing of a player's game is ever deleted. A missing
/// main file is a new game: the backup is for a damaged file, not for one deleted on purpose.
class SaveDataBase {
public:
    using Map = std::map<std::string, std::string>;
    /// Checks a map read from a file that decrypted and parsed: the reason it cannot be a save,
    /// or nothing when it can. A map refused is a damaged file, like one that does not decrypt.
    using Validator = std::function<std::optional<std::string>(const Map&)>;

    /// A store kept in `folder`, loaded from its file there, each file read checked with
    /// `validator` when there is one. An empty folder gives a store that lives in memory only:
    /// it loads nothing and cannot Save.
    explicit SaveDataBase(std::filesystem::path folder, Validator validator = {});

    /// The data folder followed by "/" (empty for a store in memory only).
    std::string Path() const;
    /// Company name + "." + product name + ".savedata.json".
    static std::string FileName();
    std::filesystem::path FilePath() const { return Path() + FileName(); }
    std::filesystem::path BackupPath() const { return FilePath().string() + ".bak"; }

    Map& Data() { return mData; }
    const Map& Data() const { return mData; }

    /// Writes the whole map to the file, crash-safely (engine::DurableFile::Replace). Returns
    /// false with an error line when the file could not be written; the previous file and its
    /// backup then stay as they were, and the map stays in memory for the next try. The reason
    /// goes to `why` as well, when given.
    bool Save(std::string* why = nullptr);

    /// The map held by the whole text of a save file, or nothing when the text is not a save
    /// file. A byte-order mark and one line terminator at the end are allowed, as an editor
    /// would leave them. Never throws and never crashes, whatever the bytes. When `problem` is
    /// given, it receives why the text was refused.
    static std::optional<Map> ParseFileText(std::string_view wholeFileText, std::string* problem = nullptr);
    /// The whole text of a save file holding `data`.
    static std::string MakeFileText(const Map& data);

private:
    void Load();

    std::filesystem::path mFolder;
    Validator mValidator;
    Map mData;
};
