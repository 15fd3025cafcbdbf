/*
 * Keeps one offset, in the viewport's local units, and turns finger movement and glide speed into
 * changes of it. Touches arrive either on the viewport itself or, for a touch on a row, through
 * OnInterceptTouch; both ways lead to BeginDrag, DragTo and Release. Advance samples the finger
 * during a drag and moves the glide on afterwards. Place is the step that clamps the offset and
 * positions the content, so changes to the offset or to the content's height are followed by it.
 * Touch positions and speeds are in reference units and are divided by UnitScale before they reach
 * the offset or mVelocity.
 */
#include "engine/ScrollView.h"

#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A NaN or infinite touch point that got through would end up in the offset, and Place would then
// throw the list back to its top.
bool IsFinite(Vec2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

/// Height of a child in its parent's local units.
float ScaledHeight(const RectTransform& transform) {
    // A mirrored (negative) scale still takes up room, hence the absolute value. A height that is
    // not finite counts as 0, so one bad row cannot spoil the sum over all rows.
    const float height = std::fabs(transform.Size().y * transform.LocalScale().y);
    return std::isfinite(height) ? height : 0.0f;
}

} // namespace

void ScrollView::SetContent(SceneObject& content) {
    if (content.Transform().Parent() != &Transform()) {
        Log::Error("scroll view " + Object().Name() + ": the content " + content.Name() +
                   " is not a child of the viewport");
        return;
    }
    mContent.Reset(&content);
    Place();
}

SceneObject* ScrollView::Content() const {
    // The parent is checked on each call, because the content may have been moved elsewhere since
    // SetContent; the first child then takes its place.
    if (SceneObject* content = mContent.Get(); content != nullptr && content->Transform().Parent() == &Transform()) {
        return content;
    }
    RectTransform* first = Transform().GetChild(0);
    return first != nullptr && !first->Object().IsDestroyed() ? &first->Object() : nullptr;
}

Rect ScrollView::Viewport() const { return Transform().WorldRect(); }

float ScrollView::MaxScrollOffset() const {
    const SceneObject* content = Content();
    if (content == nullptr) {
        return 0.0f;
    }
    // Content 1500 high in a viewport 900 high scrolls by up to 600; content that fits gives 0 and
    // stays put.
    return std::max(0.0f, ScaledHeight(content->Transform()) - std::fabs(Transform().Size().y));
}

void ScrollView::SetScrollOffset(float offset) {
    if (!std::isfinite(offset)) {
        return;
    }
    mOffset = offset;
    mVelocity = 0.0f;
    Place();
}

void ScrollView::Refresh() {
    if (SceneObject* content = Content(); content != nullptr && mArrangeRows) {
        ArrangeRows(*content);
    }
    Place();
}

float ScrollView::UnitScale() const {
    // A result of 0 means that no conversion is possible: the callers that divide by the scale
    // leave before they do, and a glide counts as slower than cStopSpeed and ends.
    const float scale = std::fabs(Transform().WorldScale().y);
    return std::isfinite(scale) ? scale : 0.0f;
}

std::optional<float> ScrollView::RevealDistance(const Rect& rect) const {
    const Rect view = Viewport();
    const float scale = UnitScale();
    if (scale <= 0.0f || rect.Left() < view.Left() - cVisibleTolerance ||
        rect.Right() > view.Right() + cVisibleTolerance || rect.size.y > view.size.y + cVisibleTolerance) {
        return std::nullopt; // scrolling up and down cannot help
    }
    float distance = 0.0f;
    if (rect.Top() > view.Top()) {
        distance = view.Top() - rect.Top();
    } else if (rect.Bottom() < view.Bottom()) {
        distance = view.Bottom() - rect.Bottom();
    }
    // With a viewport from -400 to 400 and a rectangle from 350 to 450, the distance is -50; at a
    // scale of 2 the offset would have to fall by 25. The target is checked against the ends
    // because Place would cut it off there.
    const float target = mOffset + distance / scale;
    const float tolerance = cVisibleTolerance / scale;
    if (!std::isfinite(target) || target < -tolerance || target > MaxScrollOffset() + tolerance) {
        return std::nullopt;
    }
    return distance;
}

ScrollView* ScrollView::Enclosing(const SceneObject& object) {
    for (const RectTransform* parent = object.Transform().Parent(); parent != nullptr; parent = parent->Parent()) {
        if (ScrollView* view = parent->Object().GetComponent<ScrollView>()) {
            return view;
        }
    }
    return nullptr;
}

bool ScrollView::IsFullyVisible(const SceneObject& object, const Rect& rect) {
    for (const RectTransform* parent = object.Transform().Parent(); parent != nullptr; parent = parent->Parent()) {
        if (const ScrollView* view = parent->Object().GetComponent<ScrollView>()) {
            const Rect viewport = view->Viewport();
            const float t = cVisibleTolerance;
            if (rect.Left() < viewport.Left() - t || rect.Right() > viewport.Right() + t ||
                rect.Bottom() < viewport.Bottom() - t || rect.Top() > viewport.Top() + t) {
                return false;
            }
        }
    }
    // Also the answer for an object with no scroll view above it, since nothing clips it.
    return true;
}

void ScrollView::OnActivate() {
    // Touches between and beside the rows still reach the list.
    if (Object().GetComponent<HitArea>() == nullptr) {
        Object().AddComponent<HitArea>();
    }
    Refresh();
}

bool ScrollView::Catch() {
    // The speed has to be read before it is cleared; it is compared on screen, in reference units,
    // whatever the list's scale.
    const bool fast = std::fabs(mVelocity) * UnitScale() > cCatchSpeed;
    mVelocity = 0.0f;
    return fast;
}

void ScrollView::OnTouchDown(Vec2 position) {
    Catch();
    mDragging = false;
    // The touch is only remembered here. OnTouchMove makes it a drag once it has gone more than
    // cTapSlop up or down; sideways movement does not count.
    mPending = IsFinite(position);
    mPendingStart = position;
}

void ScrollView::OnTouchMove(Vec2 position) {
    if (!IsFinite(position)) {
        return;
    }
    if (mPending && std::fabs(position.y - mPendingStart.y) > cTapSlop) {
        BeginDrag(mPendingStart);
    }
    if (mDragging) {
        DragTo(position);
    }
}

void ScrollView::OnTouchUp(Vec2 position) {
    if (mDragging) {
        DragTo(position);
        // Uses mFinger rather than the position passed in: DragTo ignores a point that is not
        // finite, and mFinger then still holds the last good one.
        Release(mFinger);
    }
    mPending = false;
    mDragging = false;
    mSamples.clear();
}

// Ends the drag without Release, so the list stays where it is and does not glide.
void ScrollView::OnTouchCancel() {
    mPending = false;
    mDragging = false;
    mSamples.clear();
}

bool ScrollView::OnInterceptTouch(Vec2 start, Vec2 position, bool down) {
    if (!IsFinite(start) || !IsFinite(position)) {
        return false;
    }
    if (down) {
        // A finger put on a fast gliding list means "stop", not "press the row that flies by".
        if (Catch()) {
            BeginDrag(start);
            return true;
        }
        return false;
    }
    if (std::fabs(position.y - start.y) <= cTapSlop) {
        return false;
    }
    // The drag begins at the touch-down point, not at the current one, so the distance spent on
    // telling a drag from a tap is made up at once: a finger that went from y 100 to 115 moves the
    // content by all 15 units.
    BeginDrag(start);
    DragTo(position);
    return true;
}

void ScrollView::BeginDrag(Vec2 start) {
    mPending = false;
    mDragging = true;
    mDragStart = start;
    mFinger = start;
    mOffsetAtDragStart = mOffset;
    mVelocity = 0.0f;
    // Samples of an earlier drag would distort the speed that Release measures.
    mSamples.clear();
}

void ScrollView::DragTo(Vec2 position) {
    const float scale = UnitScale();
    if (!IsFinite(position) || scale <= 0.0f) {
        return;
    }
    // The content follows the finger's whole way from where it went down, the first few units
    // included, so a drag moves the list exactly as far as the finger went.
    mFinger = position;
    // Working from the start of the drag, not from the last move, keeps finger and content
    // together past an end. With a highest offset of 600, a drag from 590 by 30 units at scale 1
    // asks for 620 and gets 600; the content moves back only once the finger is less than 10 units
    // from its start.
    mOffset = mOffsetAtDragStart + (position.y - mDragStart.y) / scale;
    Place();
}

void ScrollView::Release(Vec2 position) {
    mVelocity = 0.0f;
    const float scale = UnitScale();
    const double now = GetEngine().Time();
    // The oldest sample still inside the window; a finger held still for the whole window
    // leaves the list where it is.
    const auto base = std::find_if(mSamples.begin(), mSamples.end(),
                                   [&](const auto& sample) { return now - sample.first <= cSpeedWindow + 1e-6; });
    // Without a sample, or with one taken at this very time, there is no time span to divide by,
    // and the list stays at rest.
    if (base == mSamples.end() || scale <= 0.0f || now - base->first <= 0.0) {
        return;
    }
    // A finger that rose 40 units in 4/60 s has a speed of 600 units a second; at a scale of 2 the
    // content glides at 300 local units a second.
    const float speed = std::clamp(static_cast<float>((position.y - base->second) / (now - base->first)),
                                   -cMaxGlideSpeed, cMaxGlideSpeed);
    if (std::isfinite(speed) && std::fabs(speed) >= cStopSpeed) {
        mVelocity = speed / scale;
    }
}

void ScrollView::Advance(float seconds) {
    SceneObject* content = Content();
    // Rows come first, because the content's height decides how far the offset may go in Place.
    if (content != nullptr && mArrangeRows) {
        ArrangeRows(*content);
    }
    if (mDragging) {
        const double now = GetEngine().Time();
        // One sample is taken each frame, also while the finger rests; that is how a held finger
        // brings the release speed down to 0.
        mSamples.emplace_back(now, mFinger.y);
        while (!mSamples.empty() && now - mSamples.front().first > 2.0 * cSpeedWindow) {
            mSamples.pop_front();
        }
    } else if (mVelocity != 0.0f && seconds > 0.0f) {
        mOffset += mVelocity * seconds;
        // The power makes the slowdown independent of the frame rate: one step of 1/30 s keeps
        // 0.81 of the speed, as do two steps of 1/60 s.
        mVelocity *= std::pow(cGlideKeptPerFrame, seconds * 60.0f);
        if (!std::isfinite(mVelocity) || std::fabs(mVelocity) * UnitScale() < cStopSpeed) {
            mVelocity = 0.0f;
        }
    }
    // Runs at rest too, since the content or the viewport may have changed its height and left the
    // offset beyond the end.
    Place();
}

void ScrollView::ArrangeRows(SceneObject& content) {
    std::vector<RectTransform*> rows;
    float total = 0.0f;
    for (RectTransform* child : content.Transform().Children()) {
        // Hidden and destroyed rows take no room and leave no gap.
        if (!child->Object().IsDestroyed() && child->Object().IsActiveSelf()) {
            rows.push_back(child);
            total += ScaledHeight(*child);
        }
    }
    const float spacing = std::isfinite(mSpacing) ? std::max(0.0f, mSpacing) : 0.0f;
    const float padding = std::isfinite(mPadding) ? std::max(0.0f, mPadding) : 0.0f;
    if (!rows.empty()) {
        total += spacing * static_cast<float>(rows.size() - 1);
    }
    total += 2.0f * padding;
    RectTransform& box = content.Transform();
    box.SetSize({box.Size().x, total});
    // The content's own scale applies to its children; positions here are the content's units.
    float cursor = total * 0.5f - padding;
    for (RectTransform* row : rows) {
        const float height = ScaledHeight(*row);
        row->SetAnchoredPosition(Vec2{row->AnchoredPosition().x, cursor - height * 0.5f});
        cursor -= height + spacing;
    }
}

void ScrollView::Place() {
    if (!std::isfinite(mOffset)) {
        mOffset = 0.0f;
        mVelocity = 0.0f;
    }
    const float highest = MaxScrollOffset();
    if (mOffset < 0.0f || mOffset > highest) {
        mOffset = std::clamp(mOffset, 0.0f, highest);
        mVelocity = 0.0f; // the ends stop the content hard
    }
    SceneObject* content = Content();
    if (content == nullptr) {
        return;
    }
    RectTransform& box = content->Transform();
    const float contentHeight = ScaledHeight(box);
    const float viewHeight = std::fabs(Transform().Size().y);
    // At offset 0, content 1500 high in a viewport 900 high is centred at -300, so its top edge
    // lies at -300 + 750 = 450, the viewport's top edge. A larger offset raises it; x is left
    // alone.
    box.SetAnchoredPosition(Vec2{box.AnchoredPosition().x, (viewHeight - contentHeight) * 0.5f + mOffset});
}

} // namespace engine
