#include "yard/HoldLights.h"

#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"
#include "engine/TriggerArea.h"
#include "yard/Arrows.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"
#include "yard/YardAssets.h"

#include <cmath>

namespace {

constexpr float cPi = 3.14159265f;
const engine::Color cLight = engine::Color::Hex(0xffe27a); ///< warm yellow, added to what lies under it

/// Where a tagged drop area is on the screen, or nothing.
engine::SceneObject* Area(engine::Engine& engine, const char* tag) {
    const auto objects = engine.FindObjectsWithTag(tag);
    return objects.empty() ? nullptr : objects.front();
}

engine::Vec3 AreaCentre(const engine::SceneObject& area) {
    if (const auto* trigger = area.GetComponent<engine::TriggerArea>()) {
        const engine::Vec2 centre = trigger->WorldRect().center;
        return {centre.x, centre.y, 0.0f};
    }
    return area.Transform().WorldPosition();
}

} // namespace

void HoldLights::Light(const Train& held) {
    mHeld.Reset(const_cast<Train*>(&held));
    mTime = 0;
    Object().Transform().SetAsLastSibling(); // above slot markers made since (a rank's new slots)
    ResumeFrames();
    OnFrame(); // lit at once, in the frame of the pick-up
}

void HoldLights::Out() {
    mHeld.Reset();
    mLitSlots.clear();
    mStartLit = false;
    mBinLit = false;
    for (const engine::Ref<engine::Image>& glow : mGlows) {
        if (engine::Image* image = glow.Get()) {
            image->Object().SetActive(false);
        }
    }
    PauseFrames();
}

std::vector<std::int32_t> HoldLights::LitSlots() const { return mLitSlots; }

engine::Image& HoldLights::Glow(std::size_t index) {
    while (mGlows.size() <= index) {
        mGlows.emplace_back();
    }
    if (engine::Image* image = mGlows[index].Get()) {
        return *image;
    }
    engine::Image& glow =
        engine::Layout::Picture(Object(), "Glow" + std::to_string(index), YardAssets::cGlowSprite, {}, cTrainGlow);
    glow.mBlend = engine::BlendMode::Additive;
    glow.mPreserveAspect = false;
    mGlows[index].Reset(&glow);
    return glow;
}

void HoldLights::Place(std::size_t index, engine::Vec3 world, engine::Vec2 size, float strength) {
    engine::Image& glow = Glow(index);
    glow.Object().SetActive(true);
    glow.Transform().SetWorldPosition({world.x, world.y, 0.0f});
    glow.Transform().SetSize(size);
    glow.mColor = cLight.WithAlpha(strength);
}

void HoldLights::OnFrame() {
    const Train* held = mHeld.Get();
    const TrainManager* yard = TrainManager::Instance();
    if (held == nullptr || held->State() != eTrainState::HOLD || yard == nullptr) {
        Out();
        return;
    }
    // A soft swell between half and full strength, starting at full so the lights show at once.
    const float phase = static_cast<float>(mTime % cPeriod) / static_cast<float>(cPeriod);
    const float strength = 0.6f + 0.3f * std::cos(phase * 2.0f * cPi);
    ++mTime;

    std::size_t used = 0;
    mLitSlots.clear();
    for (std::int32_t slot = 0; slot < yard->SlotCount(); ++slot) {
        const Train* other = yard->TrainAt(slot);
        if (other == nullptr || other == held || other->State() != eTrainState::STOP ||
            !TrainManager::CanMerge(*held, *other)) {
            continue;
        }
        mLitSlots.push_back(slot);
        Place(used++, other->BasePosition() + engine::Vec3{0.0f, cTrainLift, 0.0f}, cTrainGlow, strength);
    }
    engine::Engine& engine = GetEngine();
    // The start area takes the train only while a run slot is free; lit otherwise, it would
    // promise a run that the drop refuses.
    const bool runSlotFree = yard->GetArrows().RunTrainNum() < UserData::Instance()->GetNowUserData().RunTrainNum();
    engine::SceneObject* start = runSlotFree ? Area(engine, "StartArea") : nullptr;
    mStartLit = start != nullptr;
    if (start != nullptr) {
        Place(used++, AreaCentre(*start), cStartGlow, strength * cAreaStrength);
    }
    engine::SceneObject* bin = Area(engine, "TrushArea");
    mBinLit = bin != nullptr;
    if (bin != nullptr) {
        Place(used++, AreaCentre(*bin), cBinGlow, strength * cAreaStrength);
    }
    for (std::size_t i = used; i < mGlows.size(); ++i) {
        if (engine::Image* image = mGlows[i].Get()) {
            image->Object().SetActive(false);
        }
    }
}
