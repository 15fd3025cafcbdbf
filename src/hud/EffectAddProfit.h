#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/RenderList.h"

#include <cstdint>

namespace engine {
class Label;
}

/// The floating "+1,234" that rises where a running train earns, fading in, for 0.6 seconds.
class EffectAddProfit : public engine::Component {
public:
    static constexpr float cLifetime = 0.6f;                    ///< seconds
    static constexpr float cAlphaStep = 0.05f;                  ///< per frame
    static constexpr float cRise = 0.005f * engine::cSceneUnit; ///< rise per frame, reference units
    static constexpr float cScaleRate = 0.002f;                 ///< kept for the layout

    /// Shows the amount as "+" and the short coin format.
    void PlayEffect(std::uint64_t profit);

    /// Keeps the text when its time is up: it is hidden instead of destroyed, for Replay.
    void Keep() { mKept = true; }
    /// Whether a kept text's time is up (hidden, waiting for Replay).
    bool Ended() const;
    /// Shows a kept, ended text again at a world position with `profit`, as if just made from
    /// its template: last among its parent's children, its first frame on the next tick.
    void Replay(engine::Vec3 worldPosition, std::uint64_t profit);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// What the first frame does, on the tick after the text was made or shown again.
    void Start();

    engine::Ref<engine::Label> mText;
    engine::Color mTextColor;
    engine::Color mStartColor; ///< the template's colour, for a kept text shown again
    bool mKept = false;
    bool mRestart = false; ///< shown again: its next frame is a first frame
    double mEnd = 0.0;     ///< engine time at which a kept text hides
};
