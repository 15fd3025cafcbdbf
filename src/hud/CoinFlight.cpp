#include "hud/CoinFlight.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "hud/HudAssets.h"
#include "hud/UI_CoinInfo.h"

namespace {

/// Soft start and soft end.
float EaseInOut(float t) { return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * (1.0f - t) * (1.0f - t) * (1.0f - t); }

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

} // namespace

engine::SceneObject* CoinFlight::Launch(engine::SceneObject& layer, engine::Vec3 from, std::uint64_t amount) {
    UI_CoinInfo* counter = UI_CoinInfo::Instance();
    const engine::Label* label = counter != nullptr ? counter->CoinLabel() : nullptr;
    if (label == nullptr) {
        return nullptr;
    }
    engine::Engine& engine = layer.GetEngine();
    engine::SceneObject& flight = engine::Layout::Node(layer, cName, {}, {10.0f, 10.0f});
    flight.Transform().SetWorldPosition(engine::Vec3{0.0f, 0.0f, from.z});
    CoinFlight& self = flight.AddComponent<CoinFlight>();
    self.mFrom = Flat(from);
    self.mTo = Flat(label->Transform().WorldPosition());
    // The arc bows towards the screen's middle, so that the coins sweep rather than slide.
    const engine::Vec2 middle = (self.mFrom + self.mTo) * 0.5f;
    self.mBend = middle + engine::Vec2{middle.x > 0.0f ? -cArc : cArc, 0.0f};
    for (int i = 0; i < cCoins; ++i) {
        engine::Image& coin =
            engine::Layout::Picture(flight, "Coin", HudAssets::cCoinSprite, {}, {cCoinSize, cCoinSize});
        coin.Transform().SetWorldPosition(engine::Vec3{self.mFrom.x, self.mFrom.y, from.z});
        coin.Object().SetActive(false);
        self.mCoins.emplace_back(&coin.Object());
    }
    counter->HoldRise(amount, cFlightFrames);
    return &flight;
}

int CoinFlight::InFlight(const engine::SceneObject& layer) {
    int count = 0;
    for (const engine::RectTransform* child : layer.Transform().Children()) {
        if (child->Object().GetComponent<CoinFlight>() != nullptr && !child->Object().IsDestroyed()) {
            ++count;
        }
    }
    return count;
}

void CoinFlight::OnFrame() {
    ++mFrame;
    const float z = Transform().WorldPosition().z;
    for (int i = 0; i < static_cast<int>(mCoins.size()); ++i) {
        engine::SceneObject* coin = mCoins[static_cast<std::size_t>(i)].Get();
        const int flown = mFrame - i * cGapFrames;
        if (flown <= 0 || coin == nullptr) {
            continue;
        }
        if (flown >= cFlightFrames) {
            coin->SetActive(false); // landed in the counter
            continue;
        }
        coin->SetActive(true);
        const float t = EaseInOut(static_cast<float>(flown) / static_cast<float>(cFlightFrames));
        // A quadratic arc from the start area, bowed through mBend, to the counter.
        const float u = 1.0f - t;
        const engine::Vec2 at = mFrom * (u * u) + mBend * (2.0f * u * t) + mTo * (t * t);
        coin->Transform().SetWorldPosition(engine::Vec3{at.x, at.y, z});
        // A little smaller as it nears the counter.
        coin->Transform().SetLocalScale(1.0f - 0.35f * t);
    }
    if (mFrame >= (static_cast<int>(mCoins.size()) - 1) * cGapFrames + cFlightFrames) {
        GetEngine().Destroy(Object());
    }
}
