#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class Image;
class Label;
class Slider;
} // namespace engine

/// A congratulation card for one train: its picture, name and two gauges.
class Scene_OmedetouTrain : public engine::Component {
public:
    static constexpr float cIncomeScale = 100000000.0f; ///< income shown on the gauge, per unit

    void SetLayout(engine::Image& train, engine::Label& name, engine::Slider& speed, engine::Slider& profit);
    void Init(std::int32_t train);
    /// Removes the card; no sound and no change of the scene state.
    void Close();

private:
    engine::Ref<engine::Image> mTrainImg;
    engine::Ref<engine::Label> mName;
    engine::Ref<engine::Slider> mSpeedGauge;
    engine::Ref<engine::Slider> mProfitGauge;
};
