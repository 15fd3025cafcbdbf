#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

/// A list of the shop window: rows made from a row template under the list's content object,
/// stacked top to bottom in their order among the content's children.
class ShopList : public engine::Component {
public:
    static constexpr float cRowSpacing = 12.0f; ///< reference units between two rows

    void SetContent(engine::SceneObject& content, float rowHeight);
    engine::SceneObject* Content() const { return mContent.Get(); }
    /// The rows' objects, top to bottom.
    std::vector<engine::SceneObject*> Rows() const;

protected:
    void OnFrame() override;
    /// Places the rows by their order and sizes the content to hold them all.
    void Arrange();

    engine::Ref<engine::SceneObject> mContent;
    float mRowHeight = 200.0f;
    bool mScrolled = false; ///< the content was moved by scrolling
};

/// The train page's list: one row per train level 1, 2, 3 ... up to the first level the
/// catalogue lacks. Built when it becomes active.
class ScrollController : public ShopList {
protected:
    void OnActivate() override;
};

/// The other-items page's list: one row per item 1 to 20. Built when it becomes active.
class ScrollController2 : public ShopList {
protected:
    void OnActivate() override;
};
