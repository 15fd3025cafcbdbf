/*
 * Shrinks a button's transform on touch down and restores it on lift, cancel or sliding off. The
 * button is looked up on the same object at activation, and without one both scale steps do
 * nothing.
 */
#include "hud/attach_button.h"

#include "engine/Button.h"
#include "engine/HitArea.h"
#include "engine/SceneObject.h"

engine::Button& attach_button::AddButtonTo(engine::SceneObject& face) {
    face.AddComponent<attach_button>();
    return face.AddComponent<engine::Button>();
}

void attach_button::OnActivate() { mButton.Reset(Object().GetComponent<engine::Button>()); }

void attach_button::Push() {
    if (engine::Button* pressed = mButton.Get()) {
        pressed->Transform().SetLocalScale(engine::Vec3{cPushScale, cPushScale, 1.0f});
    }
}

void attach_button::Exit() {
    if (engine::Button* released = mButton.Get()) {
        released->Transform().SetLocalScale(engine::Vec3{1.0f, 1.0f, 1.0f});
    }
}

void attach_button::OnTouchDown(engine::Vec2 /*position*/) {
    // A button that cannot be pressed does not look pressed either.
    if (const engine::Button* target = mButton.Get(); target != nullptr && target->IsInteractable()) {
        Push();
    }
}

// The area is read again on each move. Sliding back inside does not shrink the picture again,
// since of the touch handlers only OnTouchDown calls Push.
void attach_button::OnTouchMove(engine::Vec2 position) {
    const engine::HitArea* area = Object().GetComponent<engine::HitArea>();
    if (area != nullptr && !area->WorldRect().Contains(position)) {
        Exit(); // slid off the button
    }
}

void attach_button::OnTouchUp(engine::Vec2 /*position*/) { Exit(); }

void attach_button::OnTouchCancel() { Exit(); }
