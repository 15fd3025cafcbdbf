/*
 * Builds a white full-screen picture over a scene and clears it by lowering a running alpha each
 * frame and writing that into the picture's colour.
 */
#include "windows/FadeController.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/Routine.h"

namespace {

/// Starts the fade once the controller's first frame has set it to rest.
engine::Routine OpenAfterFirstFrame(engine::Ref<FadeController> fade) {
    if (FadeController* controller = fade.Get()) {
        controller->SetFade(FadeController::eFadeState::OPEN_FADE);
    }
    co_return;
}

} // namespace

FadeController& FadeController::FadeInOver(engine::SceneObject& canvas) {
    engine::Image& white = engine::Layout::Panel(canvas, "Fade", engine::Color::White(), {},
                                                 {engine::cReferenceWidth, engine::cReferenceHeight});
    FadeController& fade = white.Object().AddComponent<FadeController>();
    fade.SetImage(white);
    fade.StartRoutine(OpenAfterFirstFrame(engine::Ref<FadeController>(fade)));
    canvas.GetEngine().Destroy(white.Object(), cArrivalSeconds);
    return fade;
}

void FadeController::SetImage(engine::Image& image) {
    mFadeImg.Reset(&image);
    // Taking over the image's own alpha keeps the picture as it is while the state is NONE,
    // because OnFrame writes mFadeAlpha back even then.
    mFadeAlpha = image.mColor.a;
}

void FadeController::SetFade(eFadeState fade) {
    mFadeState = fade;
    if (engine::Image* image = mFadeImg.Get()) {
        image->mColor = engine::Color::White();
    }
    // Starting an OPEN_FADE at 1.5 holds the white for a moment: five steps of 0.09 leave 1.05,
    // the sixth gives 0.96, and the seventeenth is the first below 0.
    mFadeAlpha = cFadeStart;
}

void FadeController::OnFirstFrame() { mFadeState = eFadeState::NONE; }

void FadeController::OnFrame() {
    switch (mFadeState) {
    case eFadeState::OPEN_FADE:
        mFadeAlpha -= cFadeRate;
        break;
    case eFadeState::CLOSE_FADE:
        mFadeAlpha += cFadeRate;
        break;
    case eFadeState::NONE:
        break;
    }
    if (engine::Image* image = mFadeImg.Get()) {
        image->mColor = image->mColor.WithAlpha(mFadeAlpha);
    }
}
