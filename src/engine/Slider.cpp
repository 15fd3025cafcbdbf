/*
 * Turns a value into a share of the rectangle's width and stretches a fill image to it. Setting
 * the fill or the value and activation redo the layout; changing the public fields alone does not.
 */
#include "engine/Slider.h"

#include "engine/Image.h"
#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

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
    double share = 0.0;
    if (mLogarithmic && mMinValue > 0.0f && mMaxValue > 0.0f && mValue > 0.0f) {
        const double span = std::log(static_cast<double>(mMaxValue) / mMinValue);
        share = span != 0.0 ? std::log(static_cast<double>(mValue) / mMinValue) / span : 0.0;
    } else if (!mLogarithmic) {
        const double span = static_cast<double>(mMaxValue) - mMinValue;
        share = span != 0.0 ? (static_cast<double>(mValue) - mMinValue) / span : 0.0;
    }
    share = std::clamp(share, 0.0, 1.0);
    const double floor = std::clamp(static_cast<double>(mFloor), 0.0, 1.0);
    // On a logarithmic range of 1 to 1000 a value of 10 has the share 1/3; a floor of 0.1 makes it
    // 0.1 + 0.9 / 3 = 0.4.
    return static_cast<float>(floor + (1.0 - floor) * share);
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
    // Keeps the left edge fixed: a quarter of a width of 200 is 50 wide and centred at -75,
    // spanning -100 to -50.
    t.SetAnchoredPosition(Vec2{-size.x * 0.5f + width * 0.5f, t.AnchoredPosition().y});
}

} // namespace engine
