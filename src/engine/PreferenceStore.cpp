/*
 * Holds string preferences in a map that is filled from a JSON file at construction and written
 * back whole by Flush. Reads and edits touch only the map, so edits not flushed are lost with the
 * object. Load accepts the file entirely or not at all.
 */
#include "engine/PreferenceStore.h"

#include "engine/DurableFile.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace fs = std::filesystem;

// PreferenceStore ---------------------------------------------------------------------------

PreferenceStore::PreferenceStore(fs::path file) : mFile(std::move(file)) { Load(); }

void PreferenceStore::Load() {
    const DurableFile::ReadResult read = DurableFile::Read(mFile);
    if (read.mState == DurableFile::eRead::MISSING) {
        return; // a new installation
    }
    // Starting from the read's own error lets a failed read share the path for damaged content
    // below.
    std::string problem = read.mError;
    if (read.mState == DurableFile::eRead::READ) {
        // Parsing with exceptions off gives a discarded value for bad text, which is no object and
        // so lands in the else branch.
        const nlohmann::json json = nlohmann::json::parse(read.mBytes, nullptr, false);
        if (json.is_object()) {
            for (const auto& [key, value] : json.items()) {
                if (!value.is_string()) {
                    problem = "the value of \"" + key + "\" is not text";
                    break;
                }
                mValues.emplace(key, value.get<std::string>());
            }
        } else {
            problem = "not a JSON object";
        }
    }
    if (problem.empty()) {
        return;
    }
    // Entries stored before the bad one go too: {"a":"1","b":2} has already stored a when b is
    // refused.
    mValues.clear();
    std::string error;
    const fs::path aside = DurableFile::MoveAside(mFile, error);
    Log::Error("the preferences " + mFile.string() + " are damaged (" + problem + "); " +
               (aside.empty() ? "could not set them aside: " + error : "kept as " + aside.string()) +
               "; starting with no preferences");
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { mValues[key] = value; }

std::string PreferenceStore::GetString(const std::string& key, const std::string& _default) const {
    const auto found = mValues.find(key);
    return found != mValues.end() ? found->second : _default;
}

bool PreferenceStore::HasKey(const std::string& key) const { return mValues.contains(key); }

void PreferenceStore::DeleteKey(const std::string& key) { mValues.erase(key); }

bool PreferenceStore::Flush() {
    // Made an object explicitly because a default json value is null: an empty store would be
    // written as "null", which Load refuses.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : mValues) {
        json[key] = value;
    }
    // Text that is not UTF-8 cannot be JSON; it is written with replacement characters rather
    // than losing every other preference.
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (!DurableFile::Replace(mFile, text, {}, error)) {
        Log::Error("cannot write the preferences: " + error);
        return false;
    }
    return true;
}

} // namespace engine
