/*
 * Drives the title screen as a small state machine stepped once per frame. OPEN_FADE clears the
 * white cover and leads to PLAY, where the figure blinks; Push moves to BUTTON_DOWN, AnimateButton
 * goes on through BUTTON_UP to CLOSE_FADE, and the end of that fade loads the game scene. The
 * prompt and the logo pulse in every state. Timing is counted in frames, so the speed follows the
 * frame rate.
 */
#include "windows/Title.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "hud/SoundManager.h"
#include "windows/WindowsAssets.h"

namespace {

// Changes only the alpha and keeps the image's colour.
void SetAlpha(engine::Image* image, float alpha) {
    if (image != nullptr) {
        image->mColor = image->mColor.WithAlpha(alpha);
    }
}

} // namespace

void Title::SetLayout(const Layout& layout) {
    mStartText.Reset(layout.mStartText);
    mTitleLogo.Reset(layout.mTitleLogo);
    // The button and the shadow are held as scene objects, since the code moves or switches the
    // whole object; a part missing from the layout is stored as null.
    mButton.Reset(layout.mButton != nullptr ? &layout.mButton->Object() : nullptr);
    mNavi.Reset(layout.mNavi);
    mNaviEye.Reset(layout.mNaviEye);
    mNaviShadow.Reset(layout.mNaviShadow != nullptr ? &layout.mNaviShadow->Object() : nullptr);
    mEffect.Reset(layout.mEffect);
    mFadeImg.Reset(layout.mFadeImg);
}

void Title::OnFirstFrame() {
    mTitleState = eTitleState::OPEN_FADE;
    if (engine::Image* fade = mFadeImg.Get()) {
        fade->mColor = engine::Color::White();
        fade->Object().SetActive(true);
    }
    mFadeAlpha = cFadeStart;
    mLogoScaleDir = true;
    mEye = true;
    mEyeTime = 0;
}

void Title::Push() {
    // Blink runs only in PLAY, so an overlay left visible by a blink in progress would not be
    // cleared later. It is hidden here before the figure's own picture changes to shut eyes.
    SetAlpha(mNaviEye.Get(), 0.0f);
    mTitleState = eTitleState::BUTTON_DOWN;
    if (engine::Image* navi = mNavi.Get()) {
        navi->SetSprite(GetEngine().GetResources().LoadSprite(WindowsAssets::cNaviEyesShutSprite));
    }
    if (engine::Image* fade = mFadeImg.Get()) {
        // The opening fade switched the cover off when it ended, so it must be active again for
        // the closing fade. Its alpha rises only from CLOSE_FADE on.
        fade->Object().SetActive(true);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySE(WindowsAssets::cStartSound);
    }
}

void Title::GameStart() {
    // Keeps the scene from being loaded a second time.
    if (mStarted) {
        return;
    }
    mStarted = true;
    GetEngine().LoadScene(cGameScene);
}

void Title::OnFrame() {
    switch (mTitleState) {
    case eTitleState::OPEN_FADE:
        mFadeAlpha -= cFadeRate;
        if (mFadeAlpha <= 0.0f) {
            mFadeAlpha = cFadeRest;
            mTitleState = eTitleState::PLAY;
            if (engine::Image* fade = mFadeImg.Get()) {
                fade->Object().SetActive(false);
            }
        }
        break;
    case eTitleState::PLAY:
        Blink();
        break;
    case eTitleState::CLOSE_FADE:
        mFadeAlpha += cFadeRate;
        if (mFadeAlpha >= cFadeEnd) {
            // CLOSE does nothing further, so the cover stays at its final alpha while the game
            // scene takes over.
            mTitleState = eTitleState::CLOSE;
            GameStart();
        } else if (mFadeAlpha >= cHideEffectAt) {
            // The particles go before the cover reaches its full alpha, not at the moment the
            // scene changes.
            if (engine::ParticleEmitter* effect = mEffect.Get()) {
                effect->Object().SetActive(false);
            }
        }
        break;
    case eTitleState::OPEN:
    case eTitleState::CLOSE:
    case eTitleState::BUTTON_DOWN:
    case eTitleState::BUTTON_UP:
        break;
    }
    // Written after the switch, so the cover shows this frame's alpha. AnimateButton runs last, so
    // a state it sets is first acted on in the next frame.
    SetAlpha(mFadeImg.Get(), mFadeAlpha);
    PulsePrompt();
    PulseLogo();
    AnimateButton();
}

void Title::Blink() {
    if (mEye) {
        // The chance is rolled only on frames divisible by cBlinkPeriod, so blinks start on that
        // grid and some turns pass without one.
        if (GetEngine().FrameCount() % cBlinkPeriod == 0 && GetEngine().GetRandom().Range(0, 100) <= cBlinkChance) {
            SetAlpha(mNaviEye.Get(), 1.0f);
            mEye = false;
        }
        return;
    }
    // Counting starts on the frame after the overlay appeared, which keeps it visible for
    // cBlinkFrames frames.
    if (++mEyeTime >= cBlinkFrames) {
        SetAlpha(mNaviEye.Get(), 0.0f);
        mEye = true;
        mEyeTime = 0;
    }
}

// The direction turns after a limit is reached or passed, so the alpha can overshoot by up to one
// step.
void Title::PulsePrompt() {
    if (mTextAlphaDir) {
        mTextAlpha += cTextAlphaRate;
        if (mTextAlpha >= cTextAlphaMax) {
            mTextAlphaDir = false;
        }
    } else {
        mTextAlpha -= cTextAlphaRate;
        if (mTextAlpha <= cTextAlphaMin) {
            mTextAlphaDir = true;
        }
    }
    if (engine::Label* text = mStartText.Get()) {
        text->mColor = engine::Color::White().WithAlpha(mTextAlpha);
    }
}

// The scale is multiplied, not added to, so growing and shrinking do not cancel exactly: at a rate
// of 0.01, 1.01 * 0.99 is 0.9999. Turning at fixed limits instead of after a number of frames
// keeps the logo from drifting. Only x is tested, as the factor applies to the whole vector.
void Title::PulseLogo() {
    engine::Image* logo = mTitleLogo.Get();
    if (logo == nullptr) {
        return;
    }
    engine::RectTransform& transform = logo->Object().Transform();
    const engine::Vec3 scale = transform.LocalScale();
    if (mLogoScaleDir) {
        transform.SetLocalScale(scale * (1.0f + cLogoScaleRate));
        if (transform.LocalScale().x >= cLogoScaleMax) {
            mLogoScaleDir = false;
        }
    } else {
        transform.SetLocalScale(scale * (1.0f - cLogoScaleRate));
        if (transform.LocalScale().x <= cLogoScaleMin) {
            mLogoScaleDir = true;
        }
    }
}

// Besides drawing the press, this moves the state on, so the closing fade waits until the button
// has shrunk to cPressSmall and grown back to cPressBack.
void Title::AnimateButton() {
    engine::SceneObject* button = mButton.Get();
    if (button == nullptr) {
        return;
    }
    engine::RectTransform& transform = button->Transform();
    if (mTitleState == eTitleState::BUTTON_DOWN) {
        transform.SetLocalScale(transform.LocalScale() * cPressShrink);
        if (transform.LocalScale().x <= cPressSmall) {
            mTitleState = eTitleState::BUTTON_UP;
        }
    } else if (mTitleState == eTitleState::BUTTON_UP) {
        transform.SetLocalScale(transform.LocalScale() * cPressGrow);
        if (transform.LocalScale().x >= cPressBack) {
            mTitleState = eTitleState::CLOSE_FADE;
        }
    }
}

// The switch has no default, which lets a compiler warn about a state added without a name; the
// "?" answers a value outside the enum.
const char* ToString(Title::eTitleState state) {
    switch (state) {
    case Title::eTitleState::OPEN:
        return "OPEN";
    case Title::eTitleState::OPEN_FADE:
        return "OPEN_FADE";
    case Title::eTitleState::PLAY:
        return "PLAY";
    case Title::eTitleState::CLOSE_FADE:
        return "CLOSE_FADE";
    case Title::eTitleState::CLOSE:
        return "CLOSE";
    case Title::eTitleState::BUTTON_DOWN:
        return "BUTTON_DOWN";
    case Title::eTitleState::BUTTON_UP:
        return "BUTTON_UP";
    }
    return "?";
}
