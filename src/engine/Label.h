#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RenderList.h"

#include <string>
#include <string_view>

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
    /// Breaks the text into lines as wide as the rectangle, as the platform measures them, by the
    /// line-breaking rules of the device language (TextWrap); its own line breaks stay. With
    /// mShrinkToFit, the largest size whose lines also fit the rectangle's height; but a text with
    /// line breaks of its own (set by hand) whose lines fit once shrunk to no less than 60 % of
    /// mFontSize is only shrunk, as without mWrap.
    bool mWrap = false;

    /// The size the text is drawn at: mFontSize, or with mShrinkToFit the fitted size. Measured
    /// once per text, size, box and style; later calls cost a comparison.
    float DrawnFontSize() const;
    /// The text as it is drawn: mText, with mWrap broken into lines.
    const std::string& DrawnText() const;

    /// `text` broken into lines at most `width` reference units wide when drawn as `style` says
    /// (its font size, weight and outline, unscaled), as the engine's platform measures it, by
    /// the line-breaking rules of the device language. Unchanged when the platform cannot measure.
    static std::string WrapToWidth(Engine& engine, std::string_view text, const DrawText& style, float width);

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
        bool mShrink = false;
        bool mWrap = false;
        float mSize = 0.0f;
        std::string mLines; ///< the text as drawn
    };
    /// The fitting for the current text, size, box and style, done again when one changed.
    const Fit& Fitted() const;
    mutable Fit mFit;
};

} // namespace engine
