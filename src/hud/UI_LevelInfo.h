#pragma once

#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

#include <cstdint>

namespace engine {
class Label;
class Slider;
} // namespace engine

/// The player's rank and the experience gauge toward the next rank.
class UI_LevelInfo : public SceneSingleton<UI_LevelInfo> {
public:
    void SetLayout(engine::Label& rank, engine::Label& exp, engine::Slider& gauge);
    void SetRankValue(std::int32_t rank);
    /// `expMax` is the next rank's threshold, `expMaxAgo` the current rank's.
    void SetExpValue(std::uint64_t exp, std::uint64_t expMax, std::uint64_t expMaxAgo);
    void SetExpGauge();

    engine::Label* RankLabel() const { return mRankValue.Get(); }
    engine::Label* ExpLabel() const { return mExpValue.Get(); }
    engine::Slider* Gauge() const { return mExpSlider.Get(); }

private:
    engine::Ref<engine::Label> mRankValue;
    engine::Ref<engine::Label> mExpValue;
    engine::Ref<engine::Slider> mExpSlider;
    float mGaugeMax = 0.0f;    ///< experience span of the current rank
    float mNowExpValue = 0.0f; ///< experience gained within it
};
