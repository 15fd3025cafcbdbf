#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>
#include <vector>

namespace engine {

class Image;

/// A clickable control: a touch that goes down and comes up on its hit area clicks it, while it
/// is interactable and unless an ancestor takes the touch over (a scroll view's drag). It tints its image while pressed
/// or disabled. A hit area is added if the object has none.
class Button : public Component {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { mOnClick.push_back(std::move(listener)); }
    void RemoveAllListeners() { mOnClick.clear(); }
    void SetInteractable(bool interactable);
    bool IsInteractable() const { return mInteractable; }
    bool IsPressed() const { return mPressed; }

    Color mPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color mDisabledTint{0.6f, 0.6f, 0.6f, 0.75f};

protected:
    void OnActivate() override;
    void OnTouchDown(Vec2 position) override;
    void OnTouchUp(Vec2 position) override;
    void OnTouchCancel() override;

private:
    void ApplyTint();

    std::vector<Listener> mOnClick;
    bool mInteractable = true;
    bool mPressed = false;
};

} // namespace engine
