#include "engine/Label.h"

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/TextWrap.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace engine {

namespace {

constexpr float cSmallestFittedSize = 8.0f; ///< below this a text is unreadable anyway
constexpr int cMaxFitSteps = 12;            ///< measurements after the first estimate
constexpr float cKeepOwnLinesShare = 0.6f;  ///< a wrapping label shrunk to no less keeps its text's lines

} // namespace

float Label::DrawnFontSize() const {
    if ((!mShrinkToFit && !mWrap) || mText.empty()) {
        return mFontSize;
    }
    return Fitted().mSize;
}

const std::string& Label::DrawnText() const {
    if (!mWrap || mText.empty()) {
        return mText;
    }
    return Fitted().mLines;
}

std::string Label::WrapToWidth(Engine& engine, std::string_view text, const DrawText& style, float width) {
    TextMeasurer* measurer = engine.GetPlatform().GetTextMeasurer();
    if (measurer == nullptr) {
        return std::string(text);
    }
    DrawText probe = style;
    probe.scale = 1.0f;
    return TextWrap::Wrap(
        text, width,
        [&](std::string_view line) {
            probe.text.assign(line);
            const std::optional<Vec2> covered = measurer->Measure(probe);
            return covered ? covered->x : 0.0f;
        },
        engine.DeviceLanguage());
}

const Label::Fit& Label::Fitted() const {
    const Vec2 box = Transform().Size();
    const bool outlined = mOutline.a > 0.0f;
    if (mFit.mText == mText && mFit.mBox.x == box.x && mFit.mBox.y == box.y && mFit.mLargest == mFontSize &&
        mFit.mBold == mBold && mFit.mOutlined == outlined && mFit.mShrink == mShrinkToFit && mFit.mWrap == mWrap) {
        return mFit;
    }
    mFit = Fit{mText, box, mFontSize, mBold, outlined, mShrinkToFit, mWrap, mFontSize, mText};
    TextMeasurer* measurer = GetEngine().GetPlatform().GetTextMeasurer();
    if (measurer == nullptr || !(box.x > 0.0f) || !(box.y > 0.0f)) {
        return mFit;
    }
    // Measured unscaled: text and box scale together, so what fits at scale 1 fits at any scale.
    DrawText probe;
    probe.bold = mBold;
    probe.outline = mOutline;
    auto measure = [&](std::string_view text, float size) -> std::optional<Vec2> {
        probe.text.assign(text);
        probe.fontSize = size;
        return measurer->Measure(probe);
    };
    auto lay = [&](float size) {
        if (!mWrap) {
            return mText;
        }
        probe.fontSize = size;
        return WrapToWidth(GetEngine(), mText, probe, box.x);
    };
    // The share of the box the text needs at a size, > 1: too big.
    auto overflow = [&](const std::string& text, float size) -> std::optional<float> {
        const std::optional<Vec2> covered = measure(text, size);
        if (!covered) {
            return std::nullopt;
        }
        return std::max(covered->x / box.x, covered->y / box.y);
    };
    // Text grows nearly in proportion with its size: start from the proportional estimate and
    // step down by whole sizes until it fits (glyph hinting can make the estimate a pixel too big).
    // `share` is what the text's own lines need at mFontSize.
    auto shrunk = [&](std::optional<float> share) {
        float size = share ? std::floor(mFontSize / *share) : mFontSize;
        for (int step = 0; step < cMaxFitSteps && size > cSmallestFittedSize; ++step) {
            share = overflow(mText, size);
            if (!share || *share <= 1.0f) {
                break;
            }
            size -= 1.0f;
        }
        return std::max(size, cSmallestFittedSize);
    };
    const bool shrinks = mShrinkToFit && mFontSize > cSmallestFittedSize;
    if (shrinks && mWrap && mText.find('\n') != std::string::npos) {
        // A text with line breaks of its own was set by hand: it keeps its lines while they fit
        // and stay readable shrunk.
        const std::optional<float> own = overflow(mText, mFontSize);
        if (!own || *own <= 1.0f) {
            return mFit;
        }
        if (const float size = shrunk(own); size >= cKeepOwnLinesShare * mFontSize) {
            mFit.mSize = size;
            return mFit;
        }
    }
    mFit.mLines = lay(mFontSize);
    if (!shrinks) {
        return mFit;
    }
    const std::optional<float> need = overflow(mFit.mLines, mFontSize);
    if (!need || *need <= 1.0f) {
        return mFit;
    }
    if (!mWrap) {
        mFit.mSize = shrunk(need);
        return mFit;
    }
    // Lines rewrap at every size, so the text shrinks in both directions at once: the largest
    // whole size that fits, by halving the range of sizes.
    float fits = cSmallestFittedSize;
    float tooBig = std::floor(mFontSize);
    while (tooBig - fits > 1.0f) {
        const float size = std::floor((fits + tooBig) * 0.5f);
        const std::optional<float> at = overflow(lay(size), size);
        (!at || *at <= 1.0f ? fits : tooBig) = size;
    }
    mFit.mSize = fits;
    mFit.mLines = lay(fits);
    return mFit;
}

void Label::Draw(RenderList& frame) const {
    if (mText.empty() || mColor.a <= 0.0f) {
        return;
    }
    const RectTransform& t = Transform();
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text.text = DrawnText();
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
