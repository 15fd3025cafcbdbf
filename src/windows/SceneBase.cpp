/*
 * Runs the shared life of a pop-up window. Initialize plays the opening sound and shrinks the
 * panel, MainLoop enlarges it by one step per call until the state is PLAY, and Close destroys the
 * window's object. SetPanel must come before Initialize, or the window opens without growing.
 */
#include "windows/SceneBase.h"

#include "engine/Engine.h"
#include "hud/SoundManager.h"
#include "windows/WindowsAssets.h"

void SceneBase::SetPanel(engine::SceneObject& panel) { mPanel.Reset(&panel); }

void SceneBase::Initialize(bool anim) {
    SoundManager::Instance()->PlaySE(WindowsAssets::cOpenSound);
    engine::SceneObject* panel = mPanel.Get();
    if (anim && panel != nullptr) {
        mIsPlayAnim = true;
        mWindowState = eWindowState::OPEN_NOW;
        panel->Transform().SetLocalScale(panel->Transform().LocalScale() * cInitScale);
    } else {
        mIsPlayAnim = false;
        mWindowState = eWindowState::PLAY;
    }
}

SceneBase::eWindowState SceneBase::MainLoop() {
    engine::SceneObject* panel = mPanel.Get();
    if (mIsPlayAnim && mWindowState == eWindowState::OPEN_NOW && panel != nullptr) {
        engine::Vec3 scale = panel->Transform().LocalScale();
        scale.y += cScaleRate;
        // From a full size of 1, the scale is 0.03 + 8 * 0.12 = 0.99 after eight calls; the ninth
        // would give 1.11 and is cut to 1.
        if (scale.y >= 1.0f) {
            scale.x = 1.0f;
            scale.y = 1.0f;
            mWindowState = eWindowState::PLAY;
        } else {
            scale.x += cScaleRate;
        }
        panel->Transform().SetLocalScale(scale);
    }
    return mWindowState;
}

void SceneBase::Close() {
    SoundManager::Instance()->PlaySE(WindowsAssets::cCloseSound);
    GetEngine().Destroy(Object());
}
