#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Label;
class ParticleEmitter;
class RectTransform;
class SceneObject;
} // namespace engine

/// The title screen's script: a fade-in from white, a pulsing logo and start prompt, a navigator
/// who blinks now and then, and, once the start button is pressed, a press animation of the
/// button and a fade to white into the game scene.
class Title : public engine::Component {
public:
    static constexpr const char* cGameScene = "SampleScene";

    enum class eTitleState {
        OPEN = 0,
        OPEN_FADE = 1,
        PLAY = 2,
        CLOSE_FADE = 3,
        CLOSE = 4,
        BUTTON_DOWN = 5,
        BUTTON_UP = 6
    };

    static constexpr float cLogoScaleRate = 0.04f;
    static constexpr float cLogoScaleMax = 1.2f;
    static constexpr float cLogoScaleMin = 1.0f;
    // Kept for the layout; the button's press animation uses the fixed limits below.
    static constexpr float cButtonScaleRate = 0.04f;
    static constexpr float cButtonScaleMax = 1.0f;
    static constexpr float cButtonScaleMin = 0.8f;
    static constexpr float cFadeRate = 0.09f; ///< fade alpha per frame, both ways

    static constexpr float cFadeStart = 1.5f;      ///< fade alpha at the start of a fade-in (white beyond opaque)
    static constexpr float cFadeRest = -0.6f;      ///< fade alpha once the fade-in is over
    static constexpr float cFadeEnd = 2.0f;        ///< fade alpha at which the game scene is loaded
    static constexpr float cHideEffectAt = 0.6f;   ///< fade alpha from which the particles are hidden
    static constexpr float cTextAlphaRate = 0.02f; ///< start prompt alpha per frame
    static constexpr float cTextAlphaMax = 1.3f;
    static constexpr float cTextAlphaMin = 0.6f;
    static constexpr float cPressShrink = 0.96f; ///< button scale factor per frame while pressed in
    static constexpr float cPressSmall = 0.8f;
    static constexpr float cPressGrow = 1.04f; ///< button scale factor per frame while springing back
    static constexpr float cPressBack = 0.95f;
    static constexpr int cBlinkPeriod = 60; ///< global frames between chances of a blink
    static constexpr int cBlinkChance = 35; ///< a draw of 0..99 at or below this blinks (36 in 100)
    static constexpr int cBlinkFrames = 6;  ///< frames the eyes stay closed

    struct Layout {
        engine::Label* mStartText = nullptr;
        engine::Image* mTitleLogo = nullptr;
        engine::RectTransform* mButton = nullptr;
        engine::Image* mNavi = nullptr;
        engine::Image* mNaviEye = nullptr;
        engine::RectTransform* mNaviShadow = nullptr;
        engine::ParticleEmitter* mEffect = nullptr;
        engine::Image* mFadeImg = nullptr;
    };
    void SetLayout(const Layout& layout);

    /// Bound to the start button; accepted in any state (a second press restarts the press
    /// animation from the button's current size).
    void Push();
    /// Loads the game scene; the title's objects go, the sound manager stays. Once only.
    void GameStart();

    eTitleState State() const { return mTitleState; }
    float FadeAlpha() const { return mFadeAlpha; }
    bool EyesOpen() const { return mEye; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Blink();
    void PulsePrompt();
    void PulseLogo();
    void AnimateButton();

    engine::Ref<engine::Label> mStartText;
    engine::Ref<engine::Image> mTitleLogo;
    engine::Ref<engine::SceneObject> mButton; ///< the start button's object, scaled by the press
    engine::Ref<engine::Image> mNavi;
    engine::Ref<engine::Image> mNaviEye;
    engine::Ref<engine::SceneObject> mNaviShadow; ///< not used by the animation
    engine::Ref<engine::ParticleEmitter> mEffect;
    engine::Ref<engine::Image> mFadeImg;

    eTitleState mTitleState = eTitleState::OPEN;
    float mFadeAlpha = cFadeStart; ///< may leave 0..1: the picture shows it clamped
    bool mLogoScaleDir = true;     ///< the logo is growing
    bool mTextAlphaDir = true;     ///< the prompt is brightening
    float mTextAlpha = 1.0f;
    bool mEye = true;      ///< eyes open
    int mEyeTime = 0;      ///< frames the eyes have been closed
    bool mStarted = false; ///< the game scene was asked for
};

/// The name of a title state as the script's `state` prints it.
const char* ToString(Title::eTitleState state);
