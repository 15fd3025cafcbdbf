#pragma once

#include "engine/AnimationClip.h"
#include "engine/AudioClip.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Loads resources by path ("sprites/train/train011", "csv/train_data", "Sound/SE/train_se02")
/// from a list of folders, the first folder holding the file winning. Paths are case-sensitive
/// and carry no extension: each kind of resource looks for its own file types. Loaded resources
/// are kept and shared; a path that names nothing gives null (and is remembered as missing).
class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots) : mRoots(std::move(roots)) {}

    std::shared_ptr<const Sprite> LoadSprite(const std::string& path);           ///< .png or .svg
    std::shared_ptr<const TextAsset> LoadText(const std::string& path);          ///< .csv, .txt or .json
    std::shared_ptr<const AudioClip> LoadAudio(const std::string& path);         ///< .wav or .ogg
    std::shared_ptr<const AnimationClip> LoadAnimation(const std::string& path); ///< .anim.json
    std::shared_ptr<const Material> LoadMaterial(const std::string& path);       ///< .mat.json

    /// Whether a resource of the kind exists at `path`, as the loader would find it; nothing is read.
    bool HasSprite(const std::string& path) const;
    bool HasText(const std::string& path) const;
    bool HasAudio(const std::string& path) const;

    const std::vector<std::filesystem::path>& Roots() const { return mRoots; }

    /// Natural size of a PNG (from its header) or SVG (from its width and height); zero if unknown.
    static Vec2 ReadPictureSize(const std::filesystem::path& file);

private:
    /// The first existing file for path + one of the extensions, or empty.
    std::filesystem::path Locate(const std::string& path, const std::vector<std::string>& extensions) const;

    std::vector<std::filesystem::path> mRoots;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> mSprites;
    std::unordered_map<std::string, std::shared_ptr<const TextAsset>> mTexts;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> mAudio;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> mAnimations;
    std::unordered_map<std::string, std::shared_ptr<const Material>> mMaterials;
};

} // namespace engine
