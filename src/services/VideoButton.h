#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Label;
class SceneObject;
} // namespace engine

/// Keeps a button that starts a rewarded video honest: while no video is ready, a small plate on
/// the button's lower edge says why ("Loading video…", "No video right now") and the button's face
/// is dimmed; a tap then shows the same line as a toast over the button rather than doing
/// nothing. The button still takes taps: a video that has come in the meantime plays at once.
class VideoButton : public engine::Component {
public:
    static constexpr const char* cPlateName = "VideoStatus";
    static constexpr float cPlateHeight = 40.0f; ///< reference units
    static constexpr float cFontSize = 26.0f;    ///< of the plate's line
    static constexpr float cToastRise = 120.0f;  ///< the toast stands this far above the button's centre

    /// Puts the plate on `button` (once) and returns its keeper.
    static VideoButton& Attach(engine::SceneObject& button);
    /// What the plate says now: empty while a video is ready (or there is no video service).
    static std::string StatusText();
    /// A tap found no video to show: a toast under `parent` at `at` (reference units, in its
    /// frame; by default above the button's centre) says why.
    static void SayWhy(engine::SceneObject& parent, engine::Vec2 at = {0.0f, cToastRise});
    /// The line the plate of `button` shows, empty when hidden or absent.
    static std::string PlateText(const engine::SceneObject& button);

protected:
    void OnActivate() override;
    void OnFrame() override;

private:
    void Refresh();

    engine::Ref<engine::SceneObject> mPlate;
    engine::Ref<engine::Label> mLine;
    std::string mShown = "?"; ///< the text shown, to change the plate only when it changes
};
