#include "foundation/GameText.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "foundation/FoundationAssets.h"
#include "foundation/GameData.h"
#include "foundation/Language.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

/// One language's texts as read from its resource, kept until the resource changes (another
/// engine, with resources of its own, reads its own copy).
struct Catalogue {
    explicit Catalogue(const char* path) : mPath(path) {}

    const char* mPath;
    bool mRead = false;
    bool mHadResource = false;
    bool mBroken = false; ///< missing or unreadable: said once, not again for every key
    std::weak_ptr<const engine::TextAsset> mSource;
    std::map<std::string, std::string, std::less<>> mTexts;
    std::set<std::string, std::less<>> mReported; ///< missing keys already logged
};

void Read(Catalogue& catalogue, const std::shared_ptr<const engine::TextAsset>& asset) {
    const std::string name = std::string("the text catalogue ") + catalogue.mPath;
    catalogue.mRead = true;
    catalogue.mHadResource = asset != nullptr;
    catalogue.mSource = asset;
    catalogue.mTexts.clear();
    catalogue.mReported.clear();
    catalogue.mBroken = true;
    if (!asset) {
        engine::Log::Error(name + " is missing; texts show their keys");
        return;
    }
    const nlohmann::json json = nlohmann::json::parse(asset->mText, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error(name + " is not a JSON object of texts; texts show their keys");
        return;
    }
    catalogue.mBroken = false;
    std::size_t dropped = 0;
    for (const auto& [key, text] : json.items()) {
        if (text.is_string()) {
            catalogue.mTexts.emplace(key, text.get<std::string>());
        } else {
            ++dropped;
        }
    }
    if (dropped != 0) {
        engine::Log::Error(name + " holds " + std::to_string(dropped) +
                           " entries that are not texts; they are left out");
    }
}

Catalogue& CatalogueOf(bool japanese) {
    static Catalogue catalogues[2] = {Catalogue(FoundationAssets::cJapaneseTexts),
                                      Catalogue(FoundationAssets::cEnglishTexts)};
    // Pure functions may ask for a text with no engine running: they read the shipped files.
    static engine::Resources shipped(GameData::Roots(GameData::Folder()));
    engine::Engine* running = engine::Engine::CurrentOrNull();
    engine::Resources& resources = running != nullptr ? running->GetResources() : shipped;
    Catalogue& catalogue = catalogues[japanese ? 0 : 1];
    const std::shared_ptr<const engine::TextAsset> asset = resources.LoadText(catalogue.mPath);
    const bool current = catalogue.mRead && (asset ? catalogue.mSource.lock() == asset : !catalogue.mHadResource);
    if (!current) {
        Read(catalogue, asset);
    }
    return catalogue;
}

/// `text` with each "{N}" (N a digit that names a given value) replaced by that value.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
    if (values.size() == 0) {
        return std::string(text);
    }
    const std::vector<std::string_view> given(values);
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' && text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '0');
            if (index < given.size()) {
                filled.append(given[index]);
                i += 2;
                continue;
            }
        }
        filled.push_back(text[i]);
    }
    return filled;
}

} // namespace

std::string GameTextIn(std::string_view key, bool japanese, std::initializer_list<std::string_view> values) {
    Catalogue& catalogue = CatalogueOf(japanese);
    if (const auto found = catalogue.mTexts.find(key); found != catalogue.mTexts.end()) {
        return Fill(found->second, values);
    }
    if (!catalogue.mBroken && catalogue.mReported.emplace(key).second) {
        engine::Log::Error(std::string("the text catalogue ") + catalogue.mPath + " has no text \"" + std::string(key) +
                           "\"");
    }
    return std::string(key);
}

std::string GameText(std::string_view key, std::initializer_list<std::string_view> values) {
    // With no engine there is no device: the English texts, as on every device not in Japanese.
    return GameTextIn(key, engine::Engine::CurrentOrNull() != nullptr && IsJapanese(), values);
}
