#include "engine/Button.h"

#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"

namespace engine {

void Button::OnActivate() {
    if (Object().GetComponent<HitArea>() == nullptr) {
        Object().AddComponent<HitArea>();
    }
    ApplyTint();
}

void Button::SetInteractable(bool interactable) {
    mInteractable = interactable;
    if (!interactable) {
        mPressed = false;
    }
    ApplyTint();
}

void Button::OnTouchDown(Vec2 /*position*/) {
    if (mInteractable) {
        mPressed = true;
        ApplyTint();
    }
}

void Button::OnTouchUp(Vec2 position) {
    const bool wasPressed = mPressed;
    mPressed = false;
    ApplyTint();
    const HitArea* area = Object().GetComponent<HitArea>();
    if (!wasPressed || !mInteractable || area == nullptr || !area->WorldRect().Contains(position)) {
        return;
    }
    // Listeners may destroy this button; work on a copy.
    const auto listeners = mOnClick;
    for (const auto& listener : listeners) {
        listener();
    }
}

void Button::OnTouchCancel() {
    // The touch became something else (a drag of the list the button sits in): no click.
    mPressed = false;
    ApplyTint();
}

void Button::ApplyTint() {
    if (Image* image = Object().GetComponent<Image>()) {
        image->mStateTint = !mInteractable ? mDisabledTint : mPressed ? mPressedTint : Color::White();
    }
}

} // namespace engine
