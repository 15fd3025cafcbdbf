#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// The platform's small string preference store, kept as a JSON object in one file. Changes
/// stay in memory until Flush. The file is read once, at construction; a file that is not a
/// JSON object of strings is set aside under a new name (with an error line) and the store
/// starts empty.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);

    void SetString(const std::string& key, const std::string& value);
    /// The value of `key`, or `_default` when there is none.
    std::string GetString(const std::string& key, const std::string& _default = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    /// Writes every preference to the file (see DurableFile::Replace). Returns false, with an
    /// error line, when the file could not be written; the previous file is then kept.
    bool Flush();

    const std::filesystem::path& File() const { return mFile; }

private:
    void Load();

    std::filesystem::path mFile;
    std::map<std::string, std::string> mValues;
};

} // namespace engine
