#include "engine/TriggerContacts.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/TriggerArea.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine {

namespace {

constexpr float cNaN = std::numeric_limits<float>::quiet_NaN();

/// Four lanes compared at once where the processor can, so that the outcome is one branch:
/// every lane of `a` at most (AllAtMost) or below (AllBelow) the same lane of `b`, never so
/// where either is a NaN.
template <class Lanes> bool AllAtMost(const Lanes& a, const Lanes& b) {
    static_assert(sizeof(Lanes) == 4 * sizeof(float) && alignof(Lanes) >= 16);
#if defined(__SSE__)
    return _mm_movemask_ps(_mm_cmple_ps(_mm_load_ps(&a.right), _mm_load_ps(&b.right))) == 0xF;
#else
    return (a.right <= b.right) & (a.top <= b.top) & (a.minusLeft <= b.minusLeft) & (a.minusBottom <= b.minusBottom);
#endif
}
template <class Lanes> bool AllBelow(const Lanes& a, const Lanes& b) {
    static_assert(sizeof(Lanes) == 4 * sizeof(float) && alignof(Lanes) >= 16);
#if defined(__SSE__)
    return _mm_movemask_ps(_mm_cmplt_ps(_mm_load_ps(&a.right), _mm_load_ps(&b.right))) == 0xF;
#else
    return (a.right < b.right) & (a.top < b.top) & (a.minusLeft < b.minusLeft) & (a.minusBottom < b.minusBottom);
#endif
}
/// A rectangle's edges turned to face another's: its left and bottom edges and its right and
/// top ones negated. `AllBelow(Facing(a), b)` says that a and b overlap (a's left edge is left
/// of b's right edge, b's left edge left of a's right edge, and the same upwards), and
/// `AllAtMost` that they meet, touching edges included.
template <class Lanes> Lanes Facing(const Lanes& a) { return {-a.minusLeft, -a.minusBottom, -a.right, -a.top}; }

} // namespace

void TriggerContacts::Register(TriggerArea& area) {
    AreaRecord& record = mAreas.emplace_back();
    record.area = &area;
    record.object = &area.Object();
    record.id = area.Id();
    area.mRecord = static_cast<std::uint32_t>(mAreas.size() - 1);
    mNeighbourhoods.push_back({cNaN, cNaN, cNaN, cNaN});
    mRects.push_back({cNaN, cNaN, cNaN, cNaN});
    if (mChangedAreas.size() < mAreas.size()) { // room for every area in these lists
        mChangedAreas.resize(mAreas.size() * 2);
        mExamining.resize(mAreas.size() * 2);
        mFound.resize(mAreas.size() * 2);
    }
    RectTransform& transform = area.Object().mTransform;
    area.mNextOnObject = transform.mTriggers;
    transform.mTriggers = &area;
    NoteChanged(area);
}

void TriggerContacts::ForgetDestroyed() {
    auto gone = [](const TriggerArea* area) { return area->mDestroyed || area->mObject->mDestroyed; };
    bool areasGone = false;
    for (const AreaRecord& record : mAreas) {
        if (gone(record.area)) {
            areasGone = true;
            // An area destroyed alone leaves its object's list of areas.
            if (!record.area->mObject->mDestroyed) {
                TriggerArea** link = &record.area->mObject->mTransform.mTriggers;
                while (*link != nullptr && *link != record.area) {
                    link = &(*link)->mNextOnObject;
                }
                if (*link != nullptr) {
                    *link = record.area->mNextOnObject;
                }
            }
        }
    }
    if (areasGone) {
        // The records behind the freed ones move up: the neighbour lists follow them.
        mRenumbered.assign(mAreas.size(), cNoRecord);
        std::uint32_t next = 0;
        for (std::size_t i = 0; i < mAreas.size(); ++i) {
            if (!gone(mAreas[i].area)) {
                mRenumbered[i] = next++;
            }
        }
        std::erase_if(mAreas, [&](const AreaRecord& record) { return gone(record.area); });
        for (std::size_t i = 0; i < mRenumbered.size(); ++i) {
            if (mRenumbered[i] != cNoRecord) {
                mNeighbourhoods[mRenumbered[i]] = mNeighbourhoods[i];
                mRects[mRenumbered[i]] = mRects[i];
            }
        }
        mNeighbourhoods.resize(mAreas.size());
        mRects.resize(mAreas.size());
        for (std::size_t i = 0; i < mAreas.size(); ++i) {
            AreaRecord& record = mAreas[i];
            record.area->mRecord = static_cast<std::uint32_t>(i);
            std::erase_if(record.neighbours, [&](std::uint32_t j) { return mRenumbered[j] == cNoRecord; });
            for (std::uint32_t& j : record.neighbours) {
                j = mRenumbered[j];
            }
        }
        for (std::size_t i = 0; i < mChangedCount; ++i) {
            mChangedAreas[i]->mFlagged = false;
        }
        mChangedCount = 0;
        mAreasRenumbered = true;
        mCheckAllAreas = true;
    }
}

void TriggerContacts::Clear() {
    mAreas.clear();
    mNeighbourhoods.clear();
    mRects.clear();
    mChangedAreas.clear();
    mChangedCount = 0;
    mExamining.clear();
    mExaminingCount = 0;
}

TriggerArea* TriggerContacts::TakingPart(std::uint32_t record) const {
    return record != cNoRecord && mAreas[record].live ? mAreas[record].area : nullptr;
}

void TriggerContacts::Link(std::uint32_t i) {
    if (mAreas[i].linked) {
        Unlink(i);
    }
    AreaRecord& record = mAreas[i];
    const Edges& rect = mRects[i];
    const float left = -rect.minusLeft;
    const float bottom = -rect.minusBottom;
    // A static area does not move: its neighbourhood is its rectangle. A moving one reaches an
    // eighth of its larger side further each way, and sixteen of its last moves further the way
    // it went: a train keeps its neighbours for many frames along a straight, and a few round a
    // bend. (Wider neighbourhoods cost more comparisons a frame than the searches they save.)
    // NaN moves or margins count as none, so that no edge is a NaN.
    float margin = 0.0f;
    float aheadX = 0.0f;
    float aheadY = 0.0f;
    if (!record.fixed) {
        const float side = std::max(rect.right - left, rect.top - bottom);
        margin = side > 0.0f ? side * 0.125f : 0.0f;
        aheadX = record.moveX * 16.0f;
        aheadY = record.moveY * 16.0f;
    }
    auto widened = [](float edge, float by) {
        const float moved = edge + by;
        return std::isnan(moved) ? edge : moved;
    };
    const Edges near{
        widened(rect.right, margin + std::max(0.0f, aheadX)),
        widened(rect.top, margin + std::max(0.0f, aheadY)),
        -widened(left, -margin + std::min(0.0f, aheadX)),
        -widened(bottom, -margin + std::min(0.0f, aheadY)),
    };
    // Its own neighbourhood is still NaN here, so the search does not find it.
    const Edges seen = Facing(near);
    // Neighbourhoods that touch count as meeting: two rectangles that overlap always do. Each
    // place is written and kept or not by the outcome, without a branch on it.
    std::size_t found = 0;
    for (std::size_t j = 0; j < mNeighbourhoods.size(); ++j) {
        mFound[found] = static_cast<std::uint32_t>(j);
        found += AllAtMost(seen, mNeighbourhoods[j]) ? 1 : 0;
    }
    record.neighbours.assign(mFound.begin(), mFound.begin() + static_cast<std::ptrdiff_t>(found));
    for (const std::uint32_t j : record.neighbours) {
        mAreas[j].neighbours.push_back(i);
    }
    mNeighbourhoods[i] = near;
    record.linked = true;
}

void TriggerContacts::Unlink(std::uint32_t i) {
    AreaRecord& record = mAreas[i];
    for (const std::uint32_t j : record.neighbours) {
        std::vector<std::uint32_t>& theirs = mAreas[j].neighbours;
        const auto at = std::find(theirs.begin(), theirs.end(), i);
        *at = theirs.back(); // the order of a list does not matter: contacts are sorted
        theirs.pop_back();
    }
    record.neighbours.clear();
    record.linked = false;
    mNeighbourhoods[i] = {cNaN, cNaN, cNaN, cNaN};
}

bool TriggerContacts::Update() {
    // 1. Which areas take part, and which of them are where they were last frame. Only the
    //    areas told of a change (a move of their object or a parent, a new size, offset or
    //    static flag, a switch on or off, a destruction) are looked at, except after records
    //    were renumbered, when all are. A transform that is not out of date and has the same
    //    world generation has not moved.
    bool anyGone = false;
    // Inlined into both of its loops: it runs for every moved area every frame.
    auto examine = [&](std::uint32_t i) __attribute__((always_inline)) {
        AreaRecord& record = mAreas[i];
        const TriggerArea& area = *record.area;
        const SceneObject& object = *record.object;
        const bool wasLive = record.live;
        record.live = object.mTakesPart && area.mActivated && !area.mDestroyed && record.id != 0;
        if (!record.live) {
            anyGone = anyGone || wasLive;
            record.settled = false;
            if (record.linked) {
                Unlink(i);
            }
            return;
        }
        const RectTransform& transform = object.mTransform;
        const Vec2 size = area.SizeOn(transform);
        record.settled = wasLive && !transform.mWorldDirty && transform.mWorldGeneration == record.generation &&
                         SameBits(size, record.size) && SameBits(area.mOffset, record.offset) &&
                         area.mStatic == record.fixed;
        if (!record.settled) {
            const Rect rect = transform.WorldRect(size, area.mOffset); // what area.WorldRect() gives
            const float left = rect.Left();
            const float right = rect.Right();
            const float bottom = rect.Bottom();
            const float top = rect.Top();
            Edges& edges = mRects[i];
            record.moveX = wasLive ? left + edges.minusLeft : 0.0f; // the new left edge less the old
            record.moveY = wasLive ? bottom + edges.minusBottom : 0.0f;
            edges = {right, top, -left, -bottom};
            record.generation = transform.mWorldGeneration;
            record.size = size;
            record.offset = area.mOffset;
            record.fixed = area.mStatic;
            record.measurable = !std::isnan(left) && !std::isnan(right) && !std::isnan(bottom) && !std::isnan(top);
            mUnsettled.push_back(i);
            if (!record.measurable && record.linked) {
                Unlink(i);
            }
        }
    };
    // Last frame's list is kept by a swap, not a copy: this frame's is written from empty.
    mLastUnsettled.swap(mUnsettled);
    mUnsettled.clear();
    mExamining.swap(mChangedAreas); // changes noted from here on are for the next pass
    mExaminingCount = std::exchange(mChangedCount, 0);
    for (std::size_t i = 0; i < mExaminingCount; ++i) {
        mExamining[i]->mFlagged = false;
    }
    if (mCheckAllAreas) {
        mCheckAllAreas = false;
        for (std::size_t i = 0; i < mAreas.size(); ++i) {
            examine(static_cast<std::uint32_t>(i));
        }
    } else {
        // Last frame's moved areas that nothing has touched since stand where they were measured.
        for (const std::uint32_t i : mLastUnsettled) {
            AreaRecord& record = mAreas[i];
            record.settled = record.live;
        }
        for (std::size_t i = 0; i < mExaminingCount; ++i) {
            examine(mExamining[i]->mRecord);
        }
    }
    if (mUnsettled.empty() && !anyGone && !mAreasRenumbered) {
        return false; // the common frame of a still scene: every contact stands
    }
    if (mAreasRenumbered) {
        mAreasRenumbered = false;
        auto at = [&](std::uint64_t id) {
            const auto found = std::lower_bound(mAreas.begin(), mAreas.end(), id,
                                                [](const AreaRecord& r, std::uint64_t key) { return r.id < key; });
            return found != mAreas.end() && found->id == id ? static_cast<std::uint32_t>(found - mAreas.begin())
                                                            : cNoRecord;
        };
        for (Contact& contact : mContacts) {
            contact.firstAt = at(contact.first);
            contact.secondAt = at(contact.second);
        }
    }

    // 2. A moved area that left its neighbourhood (or has none yet) takes a new one and finds its
    //    neighbours again. All of them do so before any is compared, so that every pair of
    //    linked areas whose neighbourhoods meet is in both lists.
    for (const std::uint32_t u : mUnsettled) {
        const AreaRecord& record = mAreas[u];
        if (record.measurable && !AllAtMost(mRects[u], mNeighbourhoods[u])) {
            Link(u);
        }
    }

    // 3. Contacts between settled areas stand; those of an area that moved, changed, left or was
    //    freed are found again by comparing each unsettled area with its neighbours: two areas
    //    that overlap lie within neighbourhoods that meet. Two areas that never move are not
    //    compared, nor two areas of one object.
    mFreshContacts.clear();
    for (const std::uint32_t u : mUnsettled) {
        const AreaRecord& a = mAreas[u];
        const Edges facing = Facing(mRects[u]);
        // Most neighbours are apart: the overlapping ones are gathered first, without a branch
        // on each outcome.
        std::size_t found = 0;
        for (const std::uint32_t j : a.neighbours) {
            mFound[found] = j;
            found += AllBelow(facing, mRects[j]) ? 1 : 0;
        }
        for (std::size_t k = 0; k < found; ++k) {
            const std::uint32_t j = mFound[k];
            const AreaRecord& b = mAreas[j];
            // A pair of two unsettled areas is taken once, from the earlier one.
            if ((b.settled || u < j) && !(a.fixed && b.fixed) && a.object != b.object) {
                mFreshContacts.push_back(a.id < b.id ? Contact{a.id, b.id, u, j} : Contact{b.id, a.id, j, u});
            }
        }
    }

    // 4. Nothing started or stopped when the contacts of the unsettled areas found now are those
    //    they had (the fresh ones are distinct: each pair is taken once): the common frame of
    //    trains running along an empty track. The old ones come out of the sorted contacts in
    //    order, so the fresh ones, sorted, are compared with them place by place.
    auto settled = [&](std::uint32_t at) { return at != cNoRecord && mAreas[at].settled; };
    // Each contact is written to both lists and counted in the one it belongs to, without a
    // branch on it; the lists have room for all.
    for (std::vector<Contact>* list : {&mNewContacts, &mOldContacts}) {
        if (list->size() < mContacts.size()) {
            list->resize(mContacts.size());
        }
    }
    std::size_t standing = 0;
    std::size_t old = 0;
    for (const Contact& contact : mContacts) {
        const bool stands = settled(contact.firstAt) && settled(contact.secondAt);
        mNewContacts[standing] = contact;
        mOldContacts[old] = contact;
        standing += stands ? 1 : 0;
        old += stands ? 0 : 1;
    }
    std::sort(mFreshContacts.begin(), mFreshContacts.end());
    if (old == mFreshContacts.size() &&
        std::equal(mFreshContacts.begin(), mFreshContacts.end(), mOldContacts.begin())) {
        return false;
    }
    mNewContacts.resize(standing);
    // What stopped and what started: the standing contacts are in both frames' lists.
    const auto oldEnd = mOldContacts.begin() + static_cast<std::ptrdiff_t>(old);
    mLeaving.clear();
    std::set_difference(mOldContacts.begin(), oldEnd, mFreshContacts.begin(), mFreshContacts.end(),
                        std::back_inserter(mLeaving));
    mEntering.clear();
    std::set_difference(mFreshContacts.begin(), mFreshContacts.end(), mOldContacts.begin(), oldEnd,
                        std::back_inserter(mEntering));
    if (!mFreshContacts.empty()) {
        mMergedContacts.clear();
        std::merge(mNewContacts.begin(), mNewContacts.end(), mFreshContacts.begin(), mFreshContacts.end(),
                   std::back_inserter(mMergedContacts));
        mNewContacts.swap(mMergedContacts);
    }
    // This frame's contacts become current before the handlers run; the buffers are reused.
    mContacts.swap(mNewContacts);
    return true;
}

} // namespace engine
