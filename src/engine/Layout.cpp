/*
 * Builds child objects for layouts. Node creates and places the child, and the other helpers add
 * one Image or Label to it and return that component, so the caller can go on adjusting it.
 */
#include "engine/Layout.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace engine {

SceneObject& Layout::Node(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    SceneObject& node = parent.GetEngine().CreateObject(name, &parent);
    node.Transform().SetAnchoredPosition(position);
    node.Transform().SetSize(size);
    return node;
}

Image& Layout::Picture(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 position,
                       Vec2 size) {
    SceneObject& node = Node(parent, name, position, size);
    Image& image = node.AddComponent<Image>();
    // mFillWhenEmpty keeps its default of false, so without a sprite the image draws nothing
    // rather than a coloured block.
    image.SetSprite(parent.GetEngine().GetResources().LoadSprite(sprite));
    return image;
}

Image& Layout::Panel(SceneObject& parent, const std::string& name, Color color, Vec2 position, Vec2 size) {
    SceneObject& node = Node(parent, name, position, size);
    Image& image = node.AddComponent<Image>();
    image.mColor = color;
    // Without this flag Image::Draw would return early, since a panel has no sprite.
    image.mFillWhenEmpty = true;
    return image;
}

Label& Layout::Text(SceneObject& parent, const std::string& name, const std::string& text, float fontSize, Color color,
                    Vec2 position, Vec2 size) {
    SceneObject& node = Node(parent, name, position, size);
    Label& label = node.AddComponent<Label>();
    label.mText = text;
    label.mFontSize = fontSize;
    label.mColor = color;
    return label;
}

} // namespace engine
