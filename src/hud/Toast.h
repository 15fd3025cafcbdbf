#pragma once

#include "engine/Math.h"

#include <string>

namespace engine {
class SceneObject;
} // namespace engine

/// A short line telling the player why a tap did nothing ("No free slot in the yard") on a navy
/// pill over `parent`'s other children, gone after cSeconds. It belongs to whatever showed it,
/// so a window opened later covers it; a newer toast under the same parent replaces the older.
class Toast {
public:
    static constexpr const char* cName = "Toast";
    static constexpr float cSeconds = 2.0f;                ///< how long it stays, seconds of frame time
    static constexpr engine::Vec2 cSize{720.0f, 100.0f};   ///< of the pill, reference units
    static constexpr engine::Vec2 cTextBox{640.0f, 70.0f}; ///< the line shrinks to fit it
    static constexpr float cFontSize = 40.0f;

    /// Shows `text` centred at `position` (reference units, in `parent`'s frame) and returns it.
    static engine::SceneObject& Show(engine::SceneObject& parent, const std::string& text, engine::Vec2 position);
    /// The toast shown under `parent` now, or null.
    static engine::SceneObject* Find(engine::SceneObject& parent);
    /// The text of the toast under `parent`, or empty.
    static std::string Text(engine::SceneObject& parent);
};
