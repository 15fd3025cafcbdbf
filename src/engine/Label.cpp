#include "engine/Label.h"

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

constexpr float cSmallestFittedSize = 8.0f; ///< below this a text is unreadable anyway
constexpr int cMaxFitSteps = 12;            ///< measurements after the first estimate

} // namespace

float Label::DrawnFontSize() const {
    if (!mShrinkToFit || mText.empty()) {
        return mFontSize;
    }
    const Vec2 box = Transform().Size();
    const bool outlined = mOutline.a > 0.0f;
    if (mFit.mText == mText && mFit.mBox.x == box.x && mFit.mBox.y == box.y && mFit.mLargest == mFontSize &&
        mFit.mBold == mBold && mFit.mOutlined == outlined) {
        return mFit.mSize;
    }
    mFit = Fit{mText, box, mFontSize, mBold, outlined, mFontSize};
    TextMeasurer* measurer = GetEngine().GetPlatform().GetTextMeasurer();
    if (measurer == nullptr || !(box.x > 0.0f) || !(box.y > 0.0f) || !(mFontSize > cSmallestFittedSize)) {
        return mFit.mSize;
    }
    // Measured unscaled: text and box scale together, so what fits at scale 1 fits at any scale.
    DrawText probe;
    probe.text = mText;
    probe.bold = mBold;
    probe.outline = mOutline;
    auto overflow = [&](float size) -> std::optional<float> { // the share of the box it needs, > 1: too big
        probe.fontSize = size;
        const std::optional<Vec2> covered = measurer->Measure(probe);
        if (!covered) {
            return std::nullopt;
        }
        return std::max(covered->x / box.x, covered->y / box.y);
    };
    std::optional<float> need = overflow(mFontSize);
    if (!need || *need <= 1.0f) {
        return mFit.mSize;
    }
    // Text grows nearly in proportion with its size: start from the proportional estimate and
    // step down by whole sizes until it fits (glyph hinting can make the estimate a pixel too big).
    float size = std::floor(mFontSize / *need);
    for (int step = 0; step < cMaxFitSteps && size > cSmallestFittedSize; ++step) {
        need = overflow(size);
        if (!need || *need <= 1.0f) {
            break;
        }
        size -= 1.0f;
    }
    mFit.mSize = std::max(size, cSmallestFittedSize);
    return mFit.mSize;
}

void Label::Draw(RenderList& frame) const {
    if (mText.empty() || mColor.a <= 0.0f) {
        return;
    }
    const RectTransform& t = Transform();
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text.text = mText;
    item.text.center = t.WorldPosition().xy();
    item.text.box = t.Size();
    item.text.scale = std::fabs(t.WorldScale().y);
    item.text.rotation = t.WorldRotation();
    item.text.fontSize = DrawnFontSize();
    item.text.color = mColor;
    item.text.align = mAlign;
    item.text.bold = mBold;
    item.text.outline = mOutline;
    frame.items.push_back(std::move(item));
}

} // namespace engine
