/*
 * Turns touches into clicks or refusals and reports whether a tap would reach a button. A touch
 * going down marks either a press or a refusal; the touch up clears both marks and runs at most
 * one listener list, while a cancel clears them and calls nobody. Changes to the pressed or
 * interactable state are shown through ApplyTint, which writes the image's state tint.
 */
#include "engine/Button.h"

#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/ScrollView.h"

#include <utility>

namespace engine {

void Button::OnActivate() {
    if (Object().GetComponent<HitArea>() == nullptr) {
        Object().AddComponent<HitArea>();
    }
    ApplyTint();
}

Button::Reach Button::ReachOf(const SceneObject& object) {
    const Button* button = object.GetComponent<Button>();
    const HitArea* area = object.GetComponent<HitArea>();
    if (!object.IsActiveInHierarchy() || button == nullptr || !button->IsInteractable() || area == nullptr) {
        return {};
    }
    // A button its list clips, even in part, is not one a player would tap.
    if (!ScrollView::IsFullyVisible(object, area->WorldRect())) {
        return {true, false, nullptr};
    }
    SceneObject* hit = object.GetEngine().HitTest(area->WorldRect().center);
    if (hit == &object) {
        return {true, true, nullptr};
    }
    return {true, false, hit};
}

void Button::SetInteractable(bool interactable) {
    mInteractable = interactable;
    // Dropping the press here means a button disabled and enabled again under the same finger does
    // not click when it lifts.
    if (!interactable) {
        mPressed = false;
    }
    ApplyTint();
}

void Button::OnTouchDown(Vec2 /*position*/) {
    mRefusedDown = !mInteractable;
    if (mInteractable) {
        mPressed = true;
        ApplyTint();
    }
}

void Button::OnTouchUp(Vec2 position) {
    const bool wasPressed = mPressed;
    // Cleared before the early return below, so a release off the hit area leaves no mark behind.
    const bool wasRefused = std::exchange(mRefusedDown, false);
    mPressed = false;
    ApplyTint();
    const HitArea* area = Object().GetComponent<HitArea>();
    if (area == nullptr || !area->WorldRect().Contains(position)) {
        return;
    }
    // Listeners may destroy this button; work on a copy.
    if (wasPressed && mInteractable) {
        const auto listeners = mOnClick;
        for (const auto& listener : listeners) {
            listener();
        }
    } else if (wasRefused && !mInteractable) {
        // A touch refused on the way down runs neither list if the button became interactable
        // before the release.
        const auto listeners = mOnRefused;
        for (const auto& listener : listeners) {
            listener();
        }
    }
}

void Button::OnTouchCancel() {
    // The touch became something else (a drag of the list the button sits in): no click.
    mPressed = false;
    mRefusedDown = false;
    ApplyTint();
}

void Button::ApplyTint() {
    if (Image* image = Object().GetComponent<Image>()) {
        image->mStateTint = !mInteractable ? mDisabledTint : mPressed ? mPressedTint : Color::White();
    }
}

} // namespace engine
