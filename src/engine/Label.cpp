#include "engine/Label.h"

#include "engine/RectTransform.h"

#include <cmath>

namespace engine {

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
    item.text.fontSize = mFontSize;
    item.text.color = mColor;
    item.text.align = mAlign;
    item.text.bold = mBold;
    item.text.outline = mOutline;
    frame.items.push_back(std::move(item));
}

} // namespace engine
