#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RenderList.h"

#include <string>

namespace engine {

/// Shows UTF-8 text (Japanese included) inside the object's rectangle.
class Label : public Component {
public:
    std::string mText;
    float mFontSize = 40.0f; ///< pixel height at the reference resolution; the largest size with mShrinkToFit
    Color mColor;
    TextAlign mAlign = TextAlign::Center;
    bool mBold = false;
    Color mOutline = Color::Clear(); ///< outline colour; invisible when its alpha is 0
    /// Draws a text that would not fit the rectangle at mFontSize (wider or taller, its outline
    /// included) at the largest whole size that fits, as the platform measures it.
    bool mShrinkToFit = false;

    /// The size the text is drawn at: mFontSize, or with mShrinkToFit the fitted size. Measured
    /// once per text, size, box and style; later calls cost a comparison.
    float DrawnFontSize() const;

protected:
    void Draw(RenderList& frame) const override;

private:
    /// What the last fitting was done for, and its result.
    struct Fit {
        std::string mText;
        Vec2 mBox;
        float mLargest = -1.0f;
        bool mBold = false;
        bool mOutlined = false;
        float mSize = 0.0f;
    };
    mutable Fit mFit;
};

} // namespace engine
