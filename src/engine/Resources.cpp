/*
 * Turns extensionless resource paths into shared, immutable objects by searching the root folders
 * on disk. A load goes first to the cache for its kind, and only on a miss to the folder search,
 * the reading of the file and the building of the object. Failed loads are cached as null too, so
 * a path is tried once per Resources object. Materials pull in their sprite through the sprite
 * cache, so both hold the same object. The caches change without a lock, so loads on one object
 * must not overlap between threads.
 */
#include "engine/Resources.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace engine {

namespace {

// Gives nullopt only when the file can't be opened. An empty file gives an empty string: inserting
// an empty buffer sets the fail bit on `text`, but str() still works. Binary mode keeps line
// endings as they are on disk.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cast matters: std::isalnum is undefined for negative values, which UTF-8 bytes are where
// char is signed.
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

/// The first "<svg" start tag of the text, up to and with its ">".
std::optional<std::string_view> SvgRootTag(std::string_view text) {
    // For `<svgfoo><svg width="5">` the hit at 0 is followed by 'f' and skipped, and the hit at 8
    // is taken. The result is a view into `text`, so the caller must keep that string alive while
    // using it.
    for (std::size_t at = text.find("<svg"); at != std::string_view::npos; at = text.find("<svg", at + 1)) {
        const std::size_t after = at + 4;
        if (after < text.size() && IsWordCharacter(text[after])) {
            continue; // "<svgfoo" is another element
        }
        const std::size_t end = text.find('>', after);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        return text.substr(at, end - at + 1);
    }
    return std::nullopt;
}

/// The number an attribute of the tag starts with (name="120..."): the attribute of that name
/// (after a space, so not "stroke-width"), an "=" with spaces allowed around it, a double quote.
std::optional<float> SvgLength(std::string_view tag, std::string_view name) {
    // In `<svg stroke-width="2" width = "120px">` the first "width" follows '-' and is skipped.
    // The second passes the spaces and the quote, the digit run stops at 'p', and the result is
    // 120. The unit is ignored. A failed check moves on to the next occurrence of the name instead
    // of giving up.
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) {
            continue;
        }
        std::size_t i = at + name.size();
        if (i < tag.size() && IsWordCharacter(tag[i])) {
            continue; // "widths"
        }
        while (i < tag.size() && IsSpace(tag[i])) {
            ++i;
        }
        if (i >= tag.size() || tag[i] != '=') {
            continue;
        }
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) {
            ++i;
        }
        if (i >= tag.size() || tag[i] != '"') {
            continue;
        }
        const std::size_t first = ++i;
        while (i < tag.size() && (std::isdigit(static_cast<unsigned char>(tag[i])) != 0 || tag[i] == '.')) {
            ++i;
        }
        // No digit or dot right after the quote, as in "auto" or "-5", counts as no number.
        if (i == first) {
            continue;
        }
        float value = 0.0f;
        // std::from_chars ignores the locale, so '.' is the decimal point everywhere.
        const auto [end, error] = std::from_chars(tag.data() + first, tag.data() + i, value);
        if (error != std::errc() || end == tag.data() + first) {
            continue;
        }
        return value;
    }
    return std::nullopt;
}

/// Looks up `path` in `cache`, loading it with `load` the first time; missing paths stay null.
template <class T, class Load>
std::shared_ptr<const T> Cached(std::unordered_map<std::string, std::shared_ptr<const T>>& cache,
                                const std::string& path, Load&& load) {
    if (auto found = cache.find(path); found != cache.end()) {
        return found->second;
    }
    // The cache is touched again only after `load` returns, and no iterator is held across the
    // call, so `load` may itself load other resources.
    std::shared_ptr<const T> loaded = load();
    // A null result is stored as well, so a file that appears later is not picked up for this
    // path.
    cache.emplace(path, loaded);
    return loaded;
}

} // namespace

namespace {

// The file types of each kind of resource, in the order they are looked for (made on first use:
// a resource may be asked for while other files' statics are being made).
const std::vector<std::string>& SpriteTypes() {
    // Order decides between files in the same folder: "a.png" wins over "a.svg".
    static const std::vector<std::string> types = {".png", ".svg"};
    return types;
}
const std::vector<std::string>& TextTypes() {
    static const std::vector<std::string> types = {".csv", ".txt", ".json"};
    return types;
}
const std::vector<std::string>& AudioTypes() {
    static const std::vector<std::string> types = {".wav", ".ogg"};
    return types;
}

} // namespace

// These checks search the disk on each call and bypass the caches, so their answer can differ from
// a load result cached earlier.
bool Resources::HasSprite(const std::string& path) const { return !Locate(path, SpriteTypes()).empty(); }
bool Resources::HasText(const std::string& path) const { return !Locate(path, TextTypes()).empty(); }
bool Resources::HasAudio(const std::string& path) const { return !Locate(path, AudioTypes()).empty(); }

std::filesystem::path Resources::Locate(const std::string& path, const std::vector<std::string>& extensions) const {
    // Any ".." is refused, even inside a name such as "a..b". The empty result reads as "not
    // found" to the callers.
    if (path.empty() || path.find("..") != std::string::npos) {
        return {};
    }
    // Folders are the outer loop, so an .svg in an earlier folder beats a .png in a later one.
    for (const auto& root : mRoots) {
        for (const auto& extension : extensions) {
            std::filesystem::path candidate = root / (path + extension);
            std::error_code ec;
            // The error_code overload reports failures as false instead of throwing, so the search
            // goes on to the next candidate.
            if (std::filesystem::is_regular_file(candidate, ec)) {
                return candidate;
            }
        }
    }
    return {};
}

Vec2 Resources::ReadPictureSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zero-filled, so a file shorter than 24 bytes still leaves defined values for the signature
    // test.
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        in.clear();
    }
    static constexpr std::array<unsigned char, 8> cPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::equal(cPngSignature.begin(), cPngSignature.end(), header.begin())) {
        // PNG stores numbers with the high byte first: 00 00 04 38 is 4 * 256 + 56 = 1080. Width
        // sits at byte 16 and height at byte 20, after the 8-byte signature and the length and
        // type of the first chunk.
        auto be32 = [&](int at) {
            return static_cast<float>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
                                      header[at + 3]);
        };
        return {be32(16), be32(20)};
    }
    // SVG: the root element's width and height attributes, in pixels.
    const auto text = ReadWholeFile(file);
    if (!text) {
        return {};
    }
    // `root` points into `text`, which therefore has to stay alive until both attributes are read.
    const std::optional<std::string_view> root = SvgRootTag(*text);
    if (!root) {
        return {};
    }
    const std::optional<float> width = SvgLength(*root, "width");
    const std::optional<float> height = SvgLength(*root, "height");
    // Both lengths are needed; one alone counts as unknown.
    if (width && height) {
        return {*width, *height};
    }
    return {};
}

std::shared_ptr<const Sprite> Resources::LoadSprite(const std::string& path) {
    return Cached(mSprites, path, [&]() -> std::shared_ptr<const Sprite> {
        const auto file = Locate(path, SpriteTypes());
        if (file.empty()) {
            return nullptr;
        }
        // A picture of unknown size still gives a sprite, with a zero size, not null.
        return std::make_shared<const Sprite>(Sprite{path, file.string(), ReadPictureSize(file)});
    });
}

std::shared_ptr<const TextAsset> Resources::LoadText(const std::string& path) {
    return Cached(mTexts, path, [&]() -> std::shared_ptr<const TextAsset> {
        const auto file = Locate(path, TextTypes());
        if (file.empty()) {
            return nullptr;
        }
        auto text = ReadWholeFile(file);
        if (!text) {
            return nullptr;
        }
        return std::make_shared<const TextAsset>(TextAsset{path, std::move(*text)});
    });
}

std::shared_ptr<const AudioClip> Resources::LoadAudio(const std::string& path) {
    return Cached(mAudio, path, [&]() -> std::shared_ptr<const AudioClip> {
        const auto file = Locate(path, AudioTypes());
        if (file.empty()) {
            return nullptr;
        }
        // Only the path and the file's location are kept; no sound data is read here.
        return std::make_shared<const AudioClip>(AudioClip{path, file.string()});
    });
}

std::shared_ptr<const AnimationClip> Resources::LoadAnimation(const std::string& path) {
    return Cached(mAnimations, path, [&]() -> std::shared_ptr<const AnimationClip> {
        const auto file = Locate(path, {".anim.json"});
        if (file.empty()) {
            return nullptr;
        }
        const auto text = ReadWholeFile(file);
        std::string error;
        // `error` is meant for the parse case only; an unreadable file skips Parse and is reported
        // as "unreadable" below. Since the null is cached, the line is logged once per path.
        auto clip = text ? AnimationClip::Parse(path, *text, error) : std::nullopt;
        if (!clip) {
            Log::Error("animation " + path + ": " + (text ? error : "unreadable"));
            return nullptr;
        }
        return std::make_shared<const AnimationClip>(std::move(*clip));
    });
}

std::shared_ptr<const Material> Resources::LoadMaterial(const std::string& path) {
    return Cached(mMaterials, path, [&]() -> std::shared_ptr<const Material> {
        const auto file = Locate(path, {".mat.json"});
        if (file.empty()) {
            return nullptr;
        }
        const auto text = ReadWholeFile(file);
        // Parsing with exceptions off turns bad JSON into a discarded value, and an unreadable
        // file becomes a JSON null. Neither is an object, so one check covers both.
        const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!doc.is_object()) {
            Log::Error("material " + path + ": not a JSON object");
            return nullptr;
        }
        Material material;
        material.mPath = path;
        // A colour that is missing or not an array of exactly four leaves the material's default
        // in place.
        if (const auto color = doc.find("color"); color != doc.end() && color->is_array() && color->size() == 4) {
            material.mColor = {(*color)[0].get<float>(), (*color)[1].get<float>(), (*color)[2].get<float>(),
                               (*color)[3].get<float>()};
        }
        // A missing "blend", or text other than "additive", gives Alpha.
        material.mBlend =
            doc.value("blend", std::string("alpha")) == "additive" ? BlendMode::Additive : BlendMode::Alpha;
        if (const auto sprite = doc.find("sprite"); sprite != doc.end() && sprite->is_string()) {
            // The sprite is named by a resource path, not a file name. If it isn't found, the
            // material still loads, with a null sprite.
            material.mSprite = LoadSprite(sprite->get<std::string>());
        }
        return std::make_shared<const Material>(std::move(material));
    });
}

} // namespace engine
