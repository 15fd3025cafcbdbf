#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>
#include <vector>

namespace engine {

class Image;
class SceneObject;

/// A clickable control: a touch that goes down and comes up on its hit area clicks it, while it
/// is interactable and unless an ancestor takes the touch over (a scroll view's drag). It tints its image while pressed
/// or disabled. A hit area is added if the object has none.
class Button : public Component {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { mOnClick.push_back(std::move(listener)); }
    /// Called instead when a tap that would have clicked lands while the button is not
    /// interactable (down and up on its hit area), so that the control can say why nothing happens.
    void AddRefusedListener(Listener listener) { mOnRefused.push_back(std::move(listener)); }
    void RemoveAllListeners() {
        mOnClick.clear();
        mOnRefused.clear();
    }
    void SetInteractable(bool interactable);
    bool IsInteractable() const { return mInteractable; }
    bool IsPressed() const { return mPressed; }

    /// What a finger put down at the centre of a button's hit area would touch.
    struct Reach {
        bool mEnabled = false;         ///< active in the hierarchy, with an interactable button and a hit area
        bool mReachable = false;       ///< enabled, and the tap goes to the button itself
        SceneObject* mCover = nullptr; ///< enabled but not reached: what the tap would touch instead, if anything
    };
    /// Whether a player's tap can click the button on `object` now: the object is active in the
    /// hierarchy and carries an interactable button and a hit area, and the engine's hit test at
    /// the centre of that area finds the object itself, not something drawn over it (a window's
    /// veil, another window). One place for this, so `press` and anything listing what a player
    /// can press agree. A button that its scroll view clips, even in part, is enabled but not reached.
    static Reach ReachOf(const SceneObject& object);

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
    std::vector<Listener> mOnRefused;
    bool mInteractable = true;
    bool mPressed = false;
    bool mRefusedDown = false; ///< the current touch went down while the button took no taps
};

} // namespace engine
