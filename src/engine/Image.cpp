/*
 * Turns a sprite or a plain colour into one quad appended to the frame's render list, placed and
 * sized by the object's transform.
 */
#include "engine/Image.h"

#include "engine/RectTransform.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetNativeSize() {
    if (mSprite && mSprite->mSize.x > 0.0f) {
        Transform().SetSize(mSprite->mSize);
    }
}

void Image::Draw(RenderList& frame) const {
    if (!mSprite && !mFillWhenEmpty) {
        return;
    }
    // Fully transparent results are dropped here, whichever of the two colours caused it.
    const Color tint = mColor * mStateTint;
    if (tint.a <= 0.0f) {
        return;
    }
    const RectTransform& t = Transform();
    const Vec3 scale = t.WorldScale();
    // A negative scale would otherwise give a negative size.
    Vec2 size = {t.Size().x * std::fabs(scale.x), t.Size().y * std::fabs(scale.y)};
    if (mSprite && mPreserveAspect && mSprite->mSize.x > 0.0f && mSprite->mSize.y > 0.0f) {
        // The tighter side decides: a 50 x 50 sprite in a 200 x 100 rectangle gets min(4, 2) = 2
        // and is drawn 100 x 100.
        const float fit = std::min(size.x / mSprite->mSize.x, size.y / mSprite->mSize.y);
        size = {mSprite->mSize.x * fit, mSprite->mSize.y * fit};
    }
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.quad.imageFile = mSprite ? mSprite->mFile : std::string();
    item.quad.center = t.WorldPosition().xy();
    item.quad.size = size;
    item.quad.rotation = t.WorldRotation();
    item.quad.tint = tint;
    item.quad.blend = mBlend;
    frame.items.push_back(std::move(item));
}

} // namespace engine
