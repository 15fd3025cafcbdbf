#include "engine/Slider.h"

#include "engine/Image.h"
#include "engine/RectTransform.h"

#include <algorithm>

namespace engine {

void Slider::SetFill(Image& fill) {
    mFill.Reset(&fill);
    // The fill is stretched, not fitted, so that a quarter of the value covers a quarter of the width.
    fill.mPreserveAspect = false;
    Layout();
}

void Slider::SetValue(float value) {
    const float low = std::min(mMinValue, mMaxValue);
    const float high = std::max(mMinValue, mMaxValue);
    mValue = std::clamp(value, low, high);
    Layout();
}

float Slider::NormalizedValue() const {
    const float span = mMaxValue - mMinValue;
    return span != 0.0f ? std::clamp((mValue - mMinValue) / span, 0.0f, 1.0f) : 0.0f;
}

void Slider::Layout() {
    Image* fill = mFill.Get();
    if (fill == nullptr) {
        return;
    }
    const Vec2 size = Transform().Size();
    const float width = size.x * NormalizedValue();
    RectTransform& t = fill->Transform();
    t.SetSize({width, t.Size().y > 0.0f ? t.Size().y : size.y});
    t.SetAnchoredPosition(Vec2{-size.x * 0.5f + width * 0.5f, t.AnchoredPosition().y});
}

} // namespace engine
