#pragma once

#include "engine/Component.h"

#include <vector>

namespace engine {
class SceneObject;
}

/// A list of the shop window: rows made from a row template under the content object of the
/// list's scroll view, which stacks them top to bottom in their order among the content's
/// children and scrolls them.
class ShopList : public engine::Component {
public:
    static constexpr float cRowSpacing = 12.0f; ///< reference units between two rows

    /// The rows' objects, top to bottom.
    std::vector<engine::SceneObject*> Rows() const;

protected:
    engine::SceneObject* Content() const;
    /// Stacks the rows just made at once, so they stand in place before the first frame.
    void Refresh();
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
