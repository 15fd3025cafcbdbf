#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

/// Base of the pop-up windows: the panel grows from 3 % of its size to full size in about nine
/// frames when the window opens; closing removes the window at once.
class SceneBase : public engine::Component {
public:
    enum class eWindowState { OPEN_NOW = 0, PLAY = 1, CLOSE = 2 };

    /// Plays the opening sound and, with `anim` and a panel, starts the pop-up.
    void Initialize(bool anim);
    /// One frame of the pop-up; called by the window every frame. Returns the window state.
    eWindowState MainLoop();
    /// Plays the closing sound and removes the window.
    virtual void Close();

    eWindowState WindowState() const { return mWindowState; }
    bool PlayAnim() const { return mIsPlayAnim; }
    void SetPlayAnim(bool play) { mIsPlayAnim = play; }
    void SetPanel(engine::SceneObject& panel);

protected:
    engine::Ref<engine::SceneObject> mPanel;
    static constexpr float cScaleRate = 0.12f; ///< scale added to the panel per frame while opening
    static constexpr float cInitScale = 0.03f; ///< the panel's starting share of its size
    eWindowState mWindowState = eWindowState::OPEN_NOW;
    bool mIsPlayAnim = false;
};
