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

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Label> mText;
    engine::Color mTextColor;
};
