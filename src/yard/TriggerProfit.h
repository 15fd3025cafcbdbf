#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
}
class EffectAddProfit;

/// The income trigger on the start area: every running train that enters it is paid one lap's
/// income, and the start area pulses, shows the amount and plays the coin sound.
class TriggerProfit : public engine::Component {
public:
    enum class eScaleState { NONE = 0, UP = 1, DOWN = 2 };

    static constexpr float cGrow = 1.03f;   ///< scale factor per frame while growing
    static constexpr float cShrink = 0.97f; ///< scale factor per frame while shrinking
    static constexpr float cPeak = 1.3f;    ///< scale at which the pulse turns back

    void SetSprite(engine::Image& sprite);
    eScaleState State() const { return mState; }

protected:
    void OnActivate() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::TriggerArea& other) override;
    void OnDestroyed() override;

private:
    /// Shows the amount paid rising from the start area.
    void ShowPaid(std::uint64_t paid);

    std::vector<engine::Ref<EffectAddProfit>> mTexts; ///< the texts made for laps, kept for the next ones
    engine::Ref<engine::Image> mSprite;
    eScaleState mState = eScaleState::NONE;
};
