#pragma once

#include "engine/Math.h"
#include "engine/RenderList.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The state of the finger (or mouse) as of the current frame.
class Input {
public:
    /// Where the finger is, or was last, in reference units.
    Vec2 TouchPosition() const { return mPosition; }
    bool IsTouching() const { return mTouching; }
    /// Whether the key went down since the previous frame; names compare without regard to case
    /// ("P" and "p" are one key).
    bool GetKeyDown(std::string_view name) const {
        for (const std::string& key : mKeysDown) {
            if (SameKey(key, name)) {
                return true;
            }
        }
        return false;
    }

    /// A screen point as a fraction of the screen: (0, 0) bottom left, (1, 1) top right.
    static Vec2 ToViewport(Vec2 point) { return {point.x / cReferenceWidth + 0.5f, point.y / cReferenceHeight + 0.5f}; }

private:
    friend class Engine;
    static bool SameKey(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i])) {
                return false;
            }
        }
        return true;
    }

    Vec2 mPosition;
    bool mTouching = false;
    std::vector<std::string> mKeysDown; ///< keys that went down since the previous frame
};

} // namespace engine
