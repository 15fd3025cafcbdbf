/*
 * Finds a toast by its name among the parent's children instead of storing a pointer, so the class
 * has no state. Show removes the toast Find returns, then builds the new one with its own timed
 * destruction.
 */
#include "hud/Toast.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "hud/HudAssets.h"

engine::SceneObject* Toast::Find(engine::SceneObject& parent) {
    for (engine::RectTransform* child : parent.Transform().Children()) {
        engine::SceneObject& object = child->Object();
        // Skips a toast already destroyed but still listed, so its replacement is found.
        if (object.Name() == cName && !object.IsDestroyed()) {
            return &object;
        }
    }
    return nullptr;
}

std::string Toast::Text(engine::SceneObject& parent) {
    engine::SceneObject* toast = Find(parent);
    // Null passes down the chain: a missing toast, line or label ends in an empty string.
    const engine::RectTransform* line = toast != nullptr ? toast->Transform().Find("Text") : nullptr;
    const engine::Label* label = line != nullptr ? line->Object().GetComponent<engine::Label>() : nullptr;
    return label != nullptr ? label->mText : std::string();
}

engine::SceneObject& Toast::Show(engine::SceneObject& parent, const std::string& text, engine::Vec2 position) {
    engine::Engine& engine = parent.GetEngine();
    if (engine::SceneObject* old = Find(parent)) {
        engine.Destroy(*old);
    }
    engine::Image& pill = engine::Layout::Picture(parent, cName, HudAssets::cToastSprite, position, cSize);
    engine::Label& line =
        engine::Layout::Text(pill.Object(), "Text", text, cFontSize, engine::Color::White(), engine::Vec2{}, cTextBox);
    line.mBold = true;
    line.mShrinkToFit = true;
    // The line is a child of the pill and goes with it. The returned reference must not be used
    // after that.
    engine.Destroy(pill.Object(), cSeconds);
    return pill.Object();
}
