#pragma once

#include "engine/Button.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/RenderList.h"

#include <string>

namespace engine {
class Label;
class SceneObject;
} // namespace engine

/// The pieces the window templates of every subsystem are built from, so that all windows look
/// and answer alike: the veil, bold captions that shrink into their box, picture buttons with the
/// pressed look, and clicks bound to a window's component. Sizes and positions are reference
/// units (1080 x 1920, origin at the centre, y up).
namespace WindowParts {

inline constexpr engine::Vec2 cScreen{engine::cReferenceWidth, engine::cReferenceHeight};
/// Dark navy of window texts.
inline constexpr engine::Color cInk = engine::Color::Hex(0x1d2b53);
/// Outline of white texts on coloured buttons and bands.
inline constexpr engine::Color cOutline = engine::Color::Hex(0x10204a);

/// Sizes `root` to the screen and lays a dark see-through layer over all of it that takes every
/// touch, so that nothing under the window can be touched.
void Veil(engine::SceneObject& root, float alpha);

/// A bold text whose words depend on the language, the train or the amount: `size` is the
/// largest size, and a longer text is drawn smaller to stay inside `box`. Its text is set later.
engine::Label& Caption(engine::SceneObject& parent, const std::string& name, float size, engine::Color color,
                       engine::Vec2 at, engine::Vec2 box, engine::TextAlign align = engine::TextAlign::Center);

/// A picture that is a button, with the pressed look.
engine::Button& PictureButton(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                              engine::Vec2 at, engine::Vec2 size);

/// Makes a click of `button` call `onClick` on `window`, as long as the window exists.
template <class Window> engine::Button& Bind(engine::Button& button, Window& window, void (Window::*onClick)()) {
    button.AddListener([target = engine::Ref<Window>(window), onClick] {
        if (Window* w = target.Get()) {
            (w->*onClick)();
        }
    });
    return button;
}

} // namespace WindowParts
