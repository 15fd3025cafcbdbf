#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RenderList.h"

#include <memory>

namespace engine {

struct Sprite;

/// Shows a sprite filling the object's rectangle, tinted by a colour. Without a sprite it shows
/// nothing, unless it is a plain panel (mFillWhenEmpty), which fills the rectangle with the colour.
class Image : public Component {
public:
    void SetSprite(std::shared_ptr<const Sprite> sprite) { mSprite = std::move(sprite); }
    const std::shared_ptr<const Sprite>& GetSprite() const { return mSprite; }
    /// Makes the rectangle the sprite's natural size.
    void SetNativeSize();

    Color mColor;
    /// Multiplied into mColor by a button showing its pressed or disabled state.
    Color mStateTint;
    /// Fit the sprite inside the rectangle keeping its proportions, instead of stretching it.
    bool mPreserveAspect = true;
    bool mFillWhenEmpty = false;
    BlendMode mBlend = BlendMode::Alpha;

protected:
    void Draw(RenderList& frame) const override;

private:
    std::shared_ptr<const Sprite> mSprite;
};

} // namespace engine
