#pragma once

#include "foundation/SaveDataBase.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// The element types of the lists the save store keeps.
template <class T>
concept SaveListElement = std::same_as<T, std::int32_t> || std::same_as<T, float>;

/// The game's access to the save store (SaveDataBase): managers put typed values in at any
/// time and read them back with a default; only Save writes the file.
///
/// Values are kept as text: integers in decimal, floats with "." whatever the locale, lists
/// as compact JSON {"target":[...]}. A present value that does not read as the asked type
/// gives 0 (or an empty list), not the default: the default is for "never saved".
///
/// Every operation that takes a key, except ContainsKey, throws std::invalid_argument
/// ("invalid key!!") for an empty key and then changes nothing. Keys are case-sensitive.
/// Not thread-safe: the game saves from its main loop.
class SaveData {
public:
    /// Chooses the persistent data folder. The store open until now is dropped (changes not
    /// saved are lost) and the next operation creates the store there, reading its file once.
    /// Until a folder is chosen the store lives in memory only and Save fails.
    static void UseFolder(std::filesystem::path folder);
    /// The check every file read must pass to be loaded (see SaveDataBase::Validator); it
    /// applies to stores created from now on and stays until replaced (empty: no check).
    static void SetValidator(SaveDataBase::Validator validator);

    /// While a Batch lives, Save only notes that the file is to be written; the outermost batch
    /// writes it once, at Finish; one left without Finish (an exception) writes nothing. One save made of several
    /// owners' writes thus turns the backup over once, and the backup always holds the previous complete save.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        /// Ends the batch. The outermost one writes the file when a Save was asked during it
        /// and returns whether that worked; otherwise true.
        bool Finish();

    private:
        bool mOpen = true;
    };

    /// The list held by a value text as SetList writes it, or nothing when it is not one.
    template <SaveListElement T> static std::optional<std::vector<T>> ListFromText(const std::string& text);

    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& _default = "");

    static void SetInt(const std::string& key, std::int32_t value);
    /// The value as a 32-bit decimal integer ("-3"; no sign "+", spaces or fractions), 0 when
    /// it is not one; `_default` when the key is absent.
    static std::int32_t GetInt(const std::string& key, std::int32_t _default = 0);

    /// Stores at most 7 significant digits ("0.75", "1e+10"): enough for volumes and times.
    static void SetFloat(const std::string& key, float value);
    /// The value as a number with "." (an integer also reads), 0 when it is not one;
    /// `_default` when the key is absent.
    static float GetFloat(const std::string& key, float _default = 0.0f);

    /// Stores {"target":[2,5,9]}; floats are written in their shortest exact form.
    static void SetList(const std::string& key, const std::vector<std::int32_t>& list);
    static void SetList(const std::string& key, const std::vector<float>& list);
    /// The saved list; `_default` (nothing, unless told) when the key is absent, and an empty
    /// list when the value is not such a list (a fraction or an out-of-range number in an
    /// integer list, text in any list). A saved empty list reads back empty, not as absent.
    template <SaveListElement T>
    static std::optional<std::vector<T>> GetList(const std::string& key,
                                                 std::optional<std::vector<T>> _default = std::nullopt);
    static std::optional<std::vector<std::int32_t>> GetListInt(const std::string& key,
                                                               std::optional<std::vector<std::int32_t>> _default = {}) {
        return GetList<std::int32_t>(key, std::move(_default));
    }
    static std::optional<std::vector<float>> GetListFloat(const std::string& key,
                                                          std::optional<std::vector<float>> _default = {}) {
        return GetList<float>(key, std::move(_default));
    }

    /// Moves on with every change of a value (a write, a removal, a clear, another folder): a
    /// reader that polls a value can keep what it read while the revision stays the same.
    static std::uint64_t Revision() { return sRevision; }

    static bool ContainsKey(const std::string& key);
    /// Every key, in sorted order.
    static std::vector<std::string> Keys();
    static void Remove(const std::string& key);
    static void Clear();
    /// Writes the whole store to its file; false (with an error line) when it could not be
    /// written, the previous file then staying as it was (see SaveDataBase::Save). Inside a
    /// Batch it only asks for the write and returns true.
    static bool Save();
    /// Why the last write that failed did so ("" before any failure). The game may set it
    /// when a step of its own save fails after the file was written.
    static const std::string& LastError() { return sLastError; }
    static void SetLastError(std::string error) { sLastError = std::move(error); }

    /// What the store found when it loaded its file (it loads now if it has not yet).
    static const SaveDataBase::LoadReport& LoadReport();
    /// The load report once, when the player is to be told of it (a damaged save set aside and
    /// a backup loaded, or a new game started over damaged files); nothing afterwards, and
    /// nothing for an ordinary load.
    static std::optional<SaveDataBase::LoadReport> TakeLoadNotice();

private:
    /// The store, created on first use in the chosen folder.
    static SaveDataBase& Savedatabase();
    static bool Write();
    static void CheckKey(const std::string& key);

    static std::unique_ptr<SaveDataBase> sSaveDataBase;
    static std::filesystem::path sFolder;
    static SaveDataBase::Validator sValidator;
    static std::string sLastError;
    static int sBatchDepth;
    static bool sBatchWrite;      ///< a Save was asked inside the open batch
    static bool sLoadNoticeTaken; ///< the player was told of this store's load
    static std::uint64_t sRevision;
};
