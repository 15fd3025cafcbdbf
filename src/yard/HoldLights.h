#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
class SceneObject;
} // namespace engine

class Train;

/// While the player holds a train, lights everything it can be dropped on to some purpose: every
/// standing train it can merge with, the start area while a run slot is free, and the bin. The
/// lights are soft glows that swell and fade, drawn in the slot markers' layer (under the trains,
/// over the start area and the bin); all go out when the train is put down, however the hold
/// ends. What lies under the finger answers as before, brighter (Train::StepAnswer).
class HoldLights : public engine::Component {
public:
    static constexpr int cPeriod = 48;                        ///< frames of one swell of the glows
    static constexpr engine::Vec2 cTrainGlow{330.0f, 240.0f}; ///< reference units, around a train
    static constexpr engine::Vec2 cStartGlow{420.0f, 230.0f}; ///< around the start area
    static constexpr engine::Vec2 cBinGlow{240.0f, 240.0f};   ///< around the bin
    static constexpr float cAreaStrength =
        0.6f; ///< the areas' pictures are bright already: a softer light keeps their captions readable
    static constexpr float cTrainLift = 20.0f; ///< the glow sits at a train's middle, above its home

    /// Lights what `held` can be dropped on, and keeps doing so every frame while it is held.
    void Light(const Train& held);
    /// Every light out.
    void Out();

    /// The train whose partners are lit, or null.
    const Train* Held() const { return mHeld.Get(); }
    /// What is lit now: the slots of the trains the held one can merge with, in slot order.
    std::vector<std::int32_t> LitSlots() const;
    bool StartAreaLit() const { return mStartLit; }
    bool BinLit() const { return mBinLit; }

protected:
    void OnFrame() override;

private:
    /// The glow with this index, made the first time it is needed.
    engine::Image& Glow(std::size_t index);
    void Place(std::size_t index, engine::Vec3 world, engine::Vec2 size, float strength);

    engine::Ref<Train> mHeld;
    std::vector<engine::Ref<engine::Image>> mGlows; ///< reused from one hold to the next
    std::vector<std::int32_t> mLitSlots;
    bool mStartLit = false;
    bool mBinLit = false;
    int mTime = 0; ///< frames since the train was picked up
};
