/*
 * Keeps the save as text values under text keys, converting numbers and lists to text on the way
 * in and back on the way out. The accessors reach the map through Savedatabase, which builds the
 * database on first use from the folder and validator set by then. Setters change the map in
 * memory and raise sRevision; Save has the database write it, or, inside a Batch, leaves that to
 * the outermost Finish. The state is static, so all callers share one database and one batch
 * depth.
 */
#include "foundation/SaveData.h"

#include "foundation/Serialization.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <iterator>
#include <stdexcept>
#include <system_error>

std::unique_ptr<SaveDataBase> SaveData::sSaveDataBase;
std::filesystem::path SaveData::sFolder;
SaveDataBase::Validator SaveData::sValidator;
std::string SaveData::sLastError;
int SaveData::sBatchDepth = 0;
bool SaveData::sBatchWrite = false;
bool SaveData::sLoadNoticeTaken = false;
std::uint64_t SaveData::sRevision = 1; // from 1: a reader can take 0 for "never read"

namespace {

/// The whole text as one number, or 0. from_chars ignores the locale, so a value written
/// under one locale reads the same under any other.
template <class Number> Number ParseNumber(const std::string& text) {
    Number value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // The number must use up the whole text: "12" gives 12, while "12x", "" and a value too large
    // for the type, such as "3000000000" as a 32-bit integer, give 0, even where the caller of a
    // getter passed a default.
    return error == std::errc() && end == last ? value : Number{};
}

template <class T> void StoreList(const std::string& key, const std::vector<T>& list, SaveDataBase& store) {
    store.Data()[key] = Serialization<T>(list).ToJson().dump();
}

} // namespace

void SaveData::UseFolder(std::filesystem::path folder) {
    // The next access builds a database for the new folder, so its load notice can be taken
    // afresh.
    sSaveDataBase.reset();
    sLoadNoticeTaken = false;
    sFolder = std::move(folder);
    ++sRevision;
}

// Savedatabase passes the validator on only when it builds the database, so set it before the
// first access to the save.
void SaveData::SetValidator(SaveDataBase::Validator validator) { sValidator = std::move(validator); }

SaveDataBase& SaveData::Savedatabase() {
    if (!sSaveDataBase) {
        sSaveDataBase = std::make_unique<SaveDataBase>(sFolder, sValidator);
    }
    return *sSaveDataBase;
}

const SaveDataBase::LoadReport& SaveData::LoadReport() { return Savedatabase().Report(); }

std::optional<SaveDataBase::LoadReport> SaveData::TakeLoadNotice() {
    const SaveDataBase::LoadReport& report = Savedatabase().Report();
    if (sLoadNoticeTaken ||
        (report.mState != SaveDataBase::eLoad::RESTORED && report.mState != SaveDataBase::eLoad::LOST)) {
        return std::nullopt;
    }
    sLoadNoticeTaken = true;
    return report;
}

void SaveData::CheckKey(const std::string& key) {
    if (key.empty()) {
        throw std::invalid_argument("invalid key!!");
    }
}

void SaveData::SetString(const std::string& key, const std::string& value) {
    CheckKey(key);
    Savedatabase().Data()[key] = value;
    ++sRevision;
}

std::string SaveData::GetString(const std::string& key, const std::string& _default) {
    CheckKey(key);
    const SaveDataBase::Map& data = Savedatabase().Data();
    const auto found = data.find(key);
    return found != data.end() ? found->second : _default;
}

void SaveData::SetInt(const std::string& key, std::int32_t value) {
    CheckKey(key);
    Savedatabase().Data()[key] = std::to_string(value);
    ++sRevision;
}

std::int32_t SaveData::GetInt(const std::string& key, std::int32_t _default) {
    CheckKey(key);
    const SaveDataBase::Map& data = Savedatabase().Data();
    const auto found = data.find(key);
    return found != data.end() ? ParseNumber<std::int32_t>(found->second) : _default;
}

void SaveData::SetFloat(const std::string& key, float value) {
    CheckKey(key);
    char text[32];
    // Keeps at most seven significant digits: 0.1f is stored as "0.1", and 16777216 as
    // "1.677722e+07", which reads back as 16777220. The longest result fits in 32 characters.
    const auto written = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general, 7);
    Savedatabase().Data()[key] = std::string(text, written.ptr);
    ++sRevision;
}

float SaveData::GetFloat(const std::string& key, float _default) {
    CheckKey(key);
    const SaveDataBase::Map& data = Savedatabase().Data();
    const auto found = data.find(key);
    return found != data.end() ? ParseNumber<float>(found->second) : _default;
}

void SaveData::SetList(const std::string& key, const std::vector<std::int32_t>& list) {
    CheckKey(key);
    StoreList(key, list, Savedatabase());
    ++sRevision;
}

void SaveData::SetList(const std::string& key, const std::vector<float>& list) {
    CheckKey(key);
    StoreList(key, list, Savedatabase());
    ++sRevision;
}

template <SaveListElement T>
std::optional<std::vector<T>> SaveData::GetList(const std::string& key, std::optional<std::vector<T>> _default) {
    CheckKey(key);
    const SaveDataBase::Map& data = Savedatabase().Data();
    const auto found = data.find(key);
    if (found == data.end()) {
        return _default;
    }
    // A missing key gives the default, which may be nullopt, but a present entry that cannot be
    // read gives an empty list.
    return ListFromText<T>(found->second).value_or(std::vector<T>{});
}

template <SaveListElement T> std::optional<std::vector<T>> SaveData::ListFromText(const std::string& text) {
    return Serialization<T>::ListFromText(text);
}

// The template bodies are in this file, so other files can link only against the element types
// instantiated here; a new type needs a line for both functions.
template std::optional<std::vector<std::int32_t>> SaveData::ListFromText<std::int32_t>(const std::string&);
template std::optional<std::vector<float>> SaveData::ListFromText<float>(const std::string&);

template std::optional<std::vector<std::int32_t>>
SaveData::GetList<std::int32_t>(const std::string&, std::optional<std::vector<std::int32_t>>);
template std::optional<std::vector<float>> SaveData::GetList<float>(const std::string&,
                                                                    std::optional<std::vector<float>>);

bool SaveData::ContainsKey(const std::string& key) { return Savedatabase().Data().contains(key); }

std::vector<std::string> SaveData::Keys() {
    std::vector<std::string> keys;
    for (const auto& entry : Savedatabase().Data()) {
        keys.push_back(entry.first);
    }
    return keys;
}

void SaveData::Remove(const std::string& key) {
    CheckKey(key);
    Savedatabase().Data().erase(key);
    ++sRevision;
}

void SaveData::Clear() {
    Savedatabase().Data().clear();
    ++sRevision;
}

bool SaveData::Save() {
    if (sBatchDepth > 0) {
        // True here means the write is put off; its real outcome comes from the outermost Finish.
        sBatchWrite = true;
        return true;
    }
    return Write();
}

SaveData::Batch::Batch() { ++sBatchDepth; }

SaveData::Batch::~Batch() {
    // Left without Finish, by an exception part-way through a save: the half-updated map is
    // not written, the file keeps the last complete save.
    if (mOpen && --sBatchDepth == 0) {
        sBatchWrite = false;
    }
}

bool SaveData::Batch::Finish() {
    if (!mOpen) {
        return true;
    }
    // Cleared first so that the destructor does not lower the depth a second time.
    mOpen = false;
    // With two batches open, the inner Finish takes the depth from 2 to 1 and returns; the outer
    // one reaches 0 and writes once, if a Save was asked for.
    if (--sBatchDepth > 0 || !sBatchWrite) {
        return true;
    }
    sBatchWrite = false;
    return Write();
}

bool SaveData::Write() {
    std::string error;
    if (Savedatabase().Save(&error)) {
        return true;
    }
    // A later success leaves this text in place, so it describes the last failed write.
    sLastError = std::move(error);
    return false;
}
