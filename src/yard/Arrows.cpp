/*
 * Builds a column of markers with a count label above it and repaints them as trains start and
 * stop. InstantiateArrow makes the objects, SetArrowCount paints them from the running count, and
 * OnFrame takes over the painting only while that count is 0. Both painters go through SetMarker,
 * which sets sprite and opacity together so that neither leaves traces of the other.
 */
#include "yard/Arrows.h"

#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "yard/YardAssets.h"

#include <algorithm>
#include <string>

namespace {

std::string CountText(std::int32_t running, std::size_t allowed) {
    return std::to_string(running) + "/" + std::to_string(allowed);
}

} // namespace

void Arrows::Init() {
    mArrowCount = 0;
    mArrowList.clear();
    InstantiateArrow(UserData::Instance()->GetNowUserData().RunTrainNum());
    mArrowAnimCount = -1;
}

// New markers start unlit even if trains are running; only the label shows the kept count until
// SetArrowCount() paints them.
void Arrows::InstantiateArrow(std::int32_t num) {
    engine::Engine& engine = GetEngine();
    for (const auto& marker : mArrowList) {
        if (marker) {
            engine.Destroy(marker->Object());
        }
    }
    mArrowList.clear();
    engine::SceneObject* root = mArrowRoot.Get();
    // The column starts lower the more markers it has. For 3 markers y0 is -90, the markers stand
    // at -90, -40 and 10, and the label comes at 70.
    const float y0 = -30.0f * static_cast<float>(num);
    for (std::int32_t i = 0; i < num; ++i) {
        engine::SceneObject* marker = engine.Instantiate(YardAssets::cArrowTemplate, root);
        if (marker == nullptr) {
            continue;
        }
        marker->Transform().SetAnchoredPosition(engine::Vec2{cColumnX, y0 + cSpacing * static_cast<float>(i)});
        if (auto* image = marker->GetComponent<engine::Image>()) {
            image->SetSprite(engine.GetResources().LoadSprite(YardAssets::cArrowOffSprite));
            mArrowList.emplace_back(image);
        }
    }
    if (engine::Label* old = mArrowText.Get()) {
        engine.Destroy(old->Object());
    }
    mArrowText.Reset();
    if (engine::SceneObject* text = engine.Instantiate(YardAssets::cArrowTextTemplate, root)) {
        text->Transform().SetAnchoredPosition(engine::Vec2{cColumnX, y0 + cSpacing * static_cast<float>(num) + 10.0f});
        mArrowText.Reset(text->GetComponentInChildren<engine::Label>());
        if (engine::Label* label = mArrowText.Get()) {
            label->mText = CountText(mArrowCount, static_cast<std::size_t>(num));
        }
    }
}

void Arrows::SetArrowCount(bool run) {
    // There is a floor but no ceiling: with 3 markers and 4 running trains, all are lit and the
    // label reads 4/3.
    mArrowCount = std::max(0, mArrowCount + (run ? 1 : -1));
    SetArrowCount();
}

void Arrows::SetArrowCount() {
    for (std::size_t i = 0; i < mArrowList.size(); ++i) {
        SetMarker(i,
                  static_cast<std::int32_t>(i) < mArrowCount ? YardAssets::cArrowOnSprite : YardAssets::cArrowOffSprite,
                  1.0f);
    }
    // Makes the idle light start again from the bottom marker the next time nothing runs.
    mArrowAnimCount = -1;
    if (engine::Label* label = mArrowText.Get()) {
        label->mText = CountText(mArrowCount, mArrowList.size());
    }
}

void Arrows::ResetArrow() {
    // Cleared before the rebuild, because the new label is written from this count.
    mArrowCount = 0;
    InstantiateArrow(UserData::Instance()->GetNowUserData().RunTrainNum());
}

std::string Arrows::LabelText() const {
    const engine::Label* label = mArrowText.Get();
    return label != nullptr ? label->mText : std::string();
}

// The index must be below the list's size; a marker whose image is gone is skipped.
void Arrows::SetMarker(std::size_t index, const char* sprite, float alpha) {
    if (engine::Image* image = mArrowList[index].Get()) {
        image->SetSprite(GetEngine().GetResources().LoadSprite(sprite));
        image->mColor = engine::Color::White().WithAlpha(alpha);
    }
}

void Arrows::OnFrame() {
    if (mArrowCount != 0 || GetEngine().FrameCount() % cAnimationPeriod != 0 || mArrowList.empty()) {
        return;
    }
    const std::int32_t last = static_cast<std::int32_t>(mArrowList.size()) - 1;
    // -1 means no step taken yet, so the marker before the first one is the top. With 5 markers
    // the first step lights 0 fully, 4 and 1 at 0.7, and turns 2 and 3 off.
    const std::int32_t prev = mArrowAnimCount == -1 ? last : mArrowAnimCount;
    mArrowAnimCount = mArrowAnimCount + 1 > last ? 0 : mArrowAnimCount + 1;
    const std::int32_t next = mArrowAnimCount + 1 > last ? 0 : mArrowAnimCount + 1;
    SetMarker(static_cast<std::size_t>(mArrowAnimCount), YardAssets::cArrowOnSprite, 1.0f);
    SetMarker(static_cast<std::size_t>(prev), YardAssets::cArrowOnSprite, 0.7f);
    SetMarker(static_cast<std::size_t>(next), YardAssets::cArrowOnSprite, 0.7f);
    for (std::int32_t i = 0; i <= last; ++i) {
        if (i != mArrowAnimCount && i != prev && i != next) {
            SetMarker(static_cast<std::size_t>(i), YardAssets::cArrowOffSprite, 1.0f);
        }
    }
}
