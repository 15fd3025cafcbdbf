#include "hud/CoinFlight.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "hud/HudAssets.h"
#include "hud/UI_CoinInfo.h"

#include <algorithm>

namespace {

/// Soft start and soft end.
float EaseInOut(float t) { return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * (1.0f - t) * (1.0f - t) * (1.0f - t); }

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

} // namespace

CoinFlight& CoinFlight::Ready(engine::SceneObject& layer) {
    // A flight that has landed all its coins waits, hidden, for the next lap: made once, a lap
    // costs no building or freeing. It goes last among the layer's children, where a new one
    // would go, so that it draws in the same order.
    for (engine::RectTransform* child : layer.Transform().Children()) {
        engine::SceneObject& object = child->Object();
        if (object.IsActiveSelf() || object.IsDestroyed() || object.Name() != cName) {
            continue;
        }
        CoinFlight* idle = object.GetComponent<CoinFlight>();
        if (idle == nullptr || !std::all_of(idle->mCoins.begin(), idle->mCoins.end(),
                                            [](const engine::Ref<engine::SceneObject>& coin) { return bool(coin); })) {
            continue;
        }
        child->SetAsLastSibling();
        object.SetActive(true);
        return *idle;
    }
    engine::SceneObject& flight = engine::Layout::Node(layer, cName, {}, {10.0f, 10.0f});
    CoinFlight& self = flight.AddComponent<CoinFlight>();
    for (int i = 0; i < cCoins; ++i) {
        engine::Image& coin =
            engine::Layout::Picture(flight, "Coin", HudAssets::cCoinSprite, {}, {cCoinSize, cCoinSize});
        self.mCoins.emplace_back(&coin.Object());
    }
    return self;
}

engine::SceneObject* CoinFlight::Launch(engine::SceneObject& layer, engine::Vec3 from, std::uint64_t amount) {
    UI_CoinInfo* counter = UI_CoinInfo::Instance();
    const engine::Label* label = counter != nullptr ? counter->CoinLabel() : nullptr;
    if (label == nullptr) {
        return nullptr;
    }
    CoinFlight& self = Ready(layer);
    engine::SceneObject& flight = self.Object();
    flight.Transform().SetWorldPosition(engine::Vec3{0.0f, 0.0f, from.z});
    self.mFrom = Flat(from);
    self.mTo = Flat(label->Transform().WorldPosition());
    self.mFrame = 0;
    self.mLanded = 0;
    // The arc bows towards the screen's middle, so that the coins sweep rather than slide.
    const engine::Vec2 middle = (self.mFrom + self.mTo) * 0.5f;
    self.mBend = middle + engine::Vec2{middle.x > 0.0f ? -cArc : cArc, 0.0f};
    for (const engine::Ref<engine::SceneObject>& coin : self.mCoins) {
        coin->SetActive(false);
        coin->Transform().SetLocalScale(1.0f);
        coin->Transform().SetWorldPosition(engine::Vec3{self.mFrom.x, self.mFrom.y, from.z});
    }
    counter->HoldRise(amount, cFlightFrames);
    return &flight;
}

int CoinFlight::InFlight(const engine::SceneObject& layer) {
    int count = 0;
    for (const engine::RectTransform* child : layer.Transform().Children()) {
        const engine::SceneObject& object = child->Object();
        if (object.IsActiveSelf() && !object.IsDestroyed() && object.GetComponent<CoinFlight>() != nullptr) {
            ++count;
        }
    }
    return count;
}

void CoinFlight::OnFrame() {
    ++mFrame;
    // The coins are placed in the flight's own space: the flight does not move, so its world
    // placement is read once a frame, and each coin's local position is what setting its world
    // position would work out (the same arithmetic, so the same bits), set with its scale at once.
    const engine::RectTransform& self = Transform();
    const engine::Vec3 origin = self.WorldPosition();
    const engine::Vec3 scale = self.WorldScale();
    const float unturn = -self.WorldRotation();
    auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    const float localZ = divide(0.0f, scale.z); // each coin at the flight's own depth
    const int coins = static_cast<int>(mCoins.size());
    // Coins leave in order and land in order: those before mLanded are in the counter already.
    for (int i = mLanded; i < coins; ++i) {
        const int flown = mFrame - i * cGapFrames;
        if (flown <= 0) {
            break; // and so are the ones after it still waiting
        }
        engine::SceneObject* coin = mCoins[static_cast<std::size_t>(i)].Get();
        if (coin == nullptr) {
            continue;
        }
        if (flown >= cFlightFrames) {
            coin->SetActive(false); // landed in the counter
            mLanded = i + 1;
            continue;
        }
        coin->SetActive(true);
        const float t = EaseInOut(static_cast<float>(flown) / static_cast<float>(cFlightFrames));
        // A quadratic arc from the start area, bowed through mBend, to the counter.
        const float u = 1.0f - t;
        const engine::Vec2 at = mFrom * (u * u) + mBend * (2.0f * u * t) + mTo * (t * t);
        const engine::Vec2 local = engine::Rotate({at.x - origin.x, at.y - origin.y}, unturn);
        engine::RectTransform& placed = coin->Transform();
        // A little smaller as it nears the counter.
        const float shrink = 1.0f - 0.35f * t;
        placed.SetLocal(engine::Vec3{divide(local.x, scale.x), divide(local.y, scale.y), localZ},
                        placed.LocalRotation(), engine::Vec3{shrink, shrink, shrink});
    }
    if (mFrame >= (coins - 1) * cGapFrames + cFlightFrames) {
        Object().SetActive(false); // every coin has landed: kept for the next flight
    }
}
