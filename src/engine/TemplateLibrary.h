#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// Templates ("prefabs") by resource path: a function that builds an object's children and
/// components onto a fresh root. Paths are case-sensitive ("prefabs/A" and "Prefabs/A" differ).
class TemplateLibrary {
public:
    using Builder = std::function<void(SceneObject& root)>;

    /// Registers a template; registering a path twice replaces the earlier builder.
    void Register(const std::string& path, Builder builder) { mBuilders[path] = std::move(builder); }
    /// Takes a template out again (a build or a test that goes without it).
    void Remove(const std::string& path) { mBuilders.erase(path); }
    const Builder* Find(const std::string& path) const {
        const auto found = mBuilders.find(path);
        return found == mBuilders.end() ? nullptr : &found->second;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& [path, builder] : mBuilders) {
            paths.push_back(path);
        }
        return paths;
    }

    /// The object name of an instance: the last part of the path followed by "(Clone)".
    static std::string CloneName(const std::string& path) {
        const auto slash = path.find_last_of('/');
        return (slash == std::string::npos ? path : path.substr(slash + 1)) + "(Clone)";
    }

private:
    std::map<std::string, Builder> mBuilders;
};

} // namespace engine
