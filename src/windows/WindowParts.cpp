/*
 * Builds the shared window pieces on the engine's layout helpers. Each is made under the object
 * passed in, and captions and buttons are returned by reference for the caller to finish.
 */
#include "windows/WindowParts.h"

#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"
#include "hud/attach_button.h"

namespace WindowParts {

void Veil(engine::SceneObject& root, float alpha) {
    root.Transform().SetSize(cScreen);
    engine::Image& veil = engine::Layout::Panel(root, "Veil", engine::Color::Black().WithAlpha(alpha), {}, cScreen);
    veil.Object().AddComponent<engine::HitArea>();
}

engine::Label& Caption(engine::SceneObject& parent, const std::string& name, float size, engine::Color color,
                       engine::Vec2 at, engine::Vec2 box, engine::TextAlign align) {
    engine::Label& label = engine::Layout::Text(parent, name, "", size, color, at, box);
    label.mBold = true;
    label.mShrinkToFit = true;
    label.mAlign = align;
    return label;
}

engine::Button& PictureButton(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                              engine::Vec2 at, engine::Vec2 size) {
    engine::Image& face = engine::Layout::Picture(parent, name, sprite, at, size);
    // The button goes on the picture's own object, so a caller can get the Image back through the
    // button's Object().
    return attach_button::AddButtonTo(face.Object());
}

} // namespace WindowParts
