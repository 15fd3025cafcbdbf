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
    float mFontSize = 40.0f; ///< pixel height at the reference resolution
    Color mColor;
    TextAlign mAlign = TextAlign::Center;
    bool mBold = false;
    Color mOutline = Color::Clear(); ///< outline colour; invisible when its alpha is 0

protected:
    void Draw(RenderList& frame) const override;
};

} // namespace engine
