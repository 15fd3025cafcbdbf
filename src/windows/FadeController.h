#pragma once

#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Image;
class SceneObject;
} // namespace engine

/// A general full-screen fade that a scene's layout can drive: SetFade makes its image opaque
/// white, then every frame the alpha falls (OPEN_FADE) or rises (CLOSE_FADE) by cFadeRate. It never
/// stops by itself and never hides its image: a fade-out keeps lowering the alpha below 0, which
/// the picture shows as fully clear, and a fade-in keeps raising it above 1.
class FadeController : public SceneSingleton<FadeController> {
public:
    enum class eFadeState { NONE = 0, OPEN_FADE = 1, CLOSE_FADE = 2 };
    static constexpr float cFadeRate = 0.09f; ///< alpha per frame
    static constexpr float cFadeStart = 1.5f; ///< alpha set by SetFade

    static constexpr float cArrivalSeconds = 0.5f; ///< the arrival fade's picture goes once it is clear

    /// The white that a scene entered from a fade to white starts under: a full-screen picture made
    /// last under `canvas`, with a controller that fades it out from the first frame on and goes
    /// with its picture once the scene is clear.
    static FadeController& FadeInOver(engine::SceneObject& canvas);

    void SetImage(engine::Image& image);
    void SetFade(eFadeState fade);

    eFadeState State() const { return mFadeState; }
    float FadeAlpha() const { return mFadeAlpha; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Image> mFadeImg;
    float mFadeAlpha = 0.0f;
    eFadeState mFadeState = eFadeState::NONE;
};
