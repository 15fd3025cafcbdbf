#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class SceneObject;
} // namespace engine

/// The pressed look of a button: its picture shrinks to 90 % while a finger holds it and comes
/// back to full size when the finger lifts or slides off. It sits on the button's own object and
/// must be added before the button, so that the picture is back to full size (and the button's
/// area with it) by the time the button decides whether the lift was on it.
class attach_button : public engine::Component {
public:
    static constexpr float cPushScale = 0.9f;

    /// Makes `face` a button with the pressed look, in the order that works: the press effect,
    /// then the button. Every window button is made through here.
    static engine::Button& AddButtonTo(engine::SceneObject& face);

    void Push();
    void Exit();

protected:
    void OnActivate() override;
    void OnTouchDown(engine::Vec2 position) override;
    void OnTouchMove(engine::Vec2 position) override;
    void OnTouchUp(engine::Vec2 position) override;
    void OnTouchCancel() override;

private:
    engine::Ref<engine::Button> mButton;
};
