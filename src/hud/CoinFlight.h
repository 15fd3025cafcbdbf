#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class SceneObject;
} // namespace engine

/// A lap's coins flying from where they were earned to the coin counter: a few coin sprites, one
/// after another, each on an eased arc, gone as it reaches the counter. The counter waits for
/// the first of them before it counts up (UI_CoinInfo::HoldRise); the coins themselves were
/// credited before they took off, so nothing earned waits on the flight.
class CoinFlight : public engine::Component {
public:
    static constexpr const char* cName = "CoinFlight";
    static constexpr int cCoins = 5;          ///< sprites a flight sends
    static constexpr int cFlightFrames = 30;  ///< game ticks from the start to the counter, for each coin
    static constexpr int cGapFrames = 3;      ///< game ticks between two coins' starts
    static constexpr float cCoinSize = 64.0f; ///< reference units
    static constexpr float cArc = 260.0f;     ///< how far the path bows out sideways, reference units

    /// Sends the coins of `amount` from `from` (world position) in `layer`, towards the counter,
    /// which counts them up as the first one lands. Nothing flies without a counter.
    static engine::SceneObject* Launch(engine::SceneObject& layer, engine::Vec3 from, std::uint64_t amount);
    /// The flights in the air under `layer` (a flight whose coins have all landed is not).
    static int InFlight(const engine::SceneObject& layer);

protected:
    void OnFrame() override;

private:
    /// A landed flight of `layer` made ready again, or a new one.
    static CoinFlight& Ready(engine::SceneObject& layer);

    std::vector<engine::Ref<engine::SceneObject>> mCoins; ///< children, in order of departure
    engine::Vec2 mFrom;
    engine::Vec2 mTo;
    engine::Vec2 mBend; ///< the control point of the arc
    int mFrame = 0;
    int mLanded = 0; ///< coins that have reached the counter, the first ones
};
