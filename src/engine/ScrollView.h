#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <deque>
#include <optional>
#include <utility>

namespace engine {

/// A vertically scrolling list. The object's rectangle is the viewport; one child object, the
/// content, holds the rows and moves up and down inside it. Whatever lies below the viewport
/// object is drawn and touched only inside the viewport (the engine clips it).
///
/// The content's height is its rectangle's height: the game sets it, or the view stacks the
/// content's active children from the top in sibling order every frame (mArrangeRows). At
/// offset 0 the content's top edge is at the viewport's top edge; the offset is how far the
/// content has moved up since, in the viewport's local units, between 0 and MaxScrollOffset().
///
/// A touch anywhere inside the viewport, on a row's button too, becomes a drag once the finger
/// has moved more than cTapSlop reference units along the list; the content then follows the
/// finger and the button does not click. A touch that moves less stays a tap. After the finger
/// is lifted the content glides on with the finger's last speed and slows down; it stops hard
/// at either end. A touch that goes down while the content glides fast stops it and clicks
/// nothing.
class ScrollView : public Component {
public:
    /// Reference units the finger may move along the list before a touch becomes a drag.
    static constexpr float cTapSlop = 12.0f;
    /// Share of the gliding speed kept per 1/60 s.
    static constexpr float cGlideKeptPerFrame = 0.9f;
    /// Reference units per second below which gliding stops.
    static constexpr float cStopSpeed = 20.0f;
    /// Reference units per second above which a touch-down catches the gliding list.
    static constexpr float cCatchSpeed = 100.0f;
    /// Reference units per second the gliding never exceeds.
    static constexpr float cMaxGlideSpeed = 6000.0f;
    /// Seconds of finger movement the release speed is measured over.
    static constexpr double cSpeedWindow = 4.0 / 60.0;
    /// Reference units a rectangle may stick out of the viewport and still count as fully visible.
    static constexpr float cVisibleTolerance = 0.5f;

    /// Stack the content's active children from the top and size the content to them.
    bool mArrangeRows = false;
    /// Local units between stacked rows, and above the first and below the last.
    float mSpacing = 0.0f;
    float mPadding = 0.0f;

    /// The content must be a child of this object; without one set, the first child is used.
    void SetContent(SceneObject& content);
    SceneObject* Content() const;

    /// The viewport on screen.
    Rect Viewport() const;
    float ScrollOffset() const { return mOffset; }
    float MaxScrollOffset() const;
    /// Jumps to an offset (kept within the ends) and stops any gliding.
    void SetScrollOffset(float offset);
    /// True while a finger drags the content or it still glides.
    bool IsMoving() const { return mDragging || mVelocity != 0.0f; }
    /// Stacks the rows (with mArrangeRows) and places the content at once, instead of waiting for
    /// the end of the frame; for a list builder that has just added its rows.
    void Refresh();

    /// How far, in reference units, the content must move up (negative: down) for `rect`, a
    /// screen rectangle on the content, to lie fully inside the viewport, moving as little as
    /// possible; nothing when no offset within the ends achieves that.
    std::optional<float> RevealDistance(const Rect& rect) const;

    /// The nearest scroll view above the object (the object's own excluded), or null.
    static ScrollView* Enclosing(const SceneObject& object);
    /// Whether the screen rectangle of something under `object` lies inside the viewport of every
    /// scroll view above it, so nothing of it is clipped away.
    static bool IsFullyVisible(const SceneObject& object, const Rect& rect);

protected:
    void OnActivate() override;
    void OnTouchDown(Vec2 position) override;
    void OnTouchMove(Vec2 position) override;
    void OnTouchUp(Vec2 position) override;
    void OnTouchCancel() override;
    bool OnInterceptTouch(Vec2 start, Vec2 position, bool down) override;
    void Advance(float seconds) override;

private:
    /// Stops gliding; true when the list was gliding fast enough for the touch to catch it.
    bool Catch();
    void BeginDrag(Vec2 start);
    void DragTo(Vec2 position);
    void Release(Vec2 position);
    void ArrangeRows(SceneObject& content);
    /// Keeps the offset within the ends and moves the content there.
    void Place();
    /// Reference units per local unit along the list.
    float UnitScale() const;

    Ref<SceneObject> mContent;
    float mOffset = 0.0f;
    float mVelocity = 0.0f; ///< local units per second, positive: moving up
    bool mPending = false;  ///< a touch went down on the viewport itself and is not a drag yet
    bool mDragging = false;
    Vec2 mPendingStart;
    Vec2 mDragStart;
    Vec2 mFinger;
    float mOffsetAtDragStart = 0.0f;
    std::deque<std::pair<double, float>> mSamples; ///< (frame time, finger y) while dragging
};

} // namespace engine
