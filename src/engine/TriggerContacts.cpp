#include "engine/TriggerContacts.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/TriggerArea.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {

void TriggerContacts::Register(TriggerArea& area) {
    AreaRecord& record = mAreas.emplace_back();
    record.area = &area;
    record.object = &area.Object();
    record.id = area.Id();
    area.mRecord = static_cast<std::uint32_t>(mAreas.size() - 1);
    if (mChangedAreas.size() < mAreas.size()) { // room for every area in both lists
        mChangedAreas.resize(mAreas.size() * 2);
        mExamining.resize(mAreas.size() * 2);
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
        std::erase_if(mAreas, [&](const AreaRecord& record) { return gone(record.area); });
        for (std::size_t i = 0; i < mAreas.size(); ++i) {
            mAreas[i].area->mRecord = static_cast<std::uint32_t>(i);
        }
        for (std::size_t i = 0; i < mChangedCount; ++i) {
            mChangedAreas[i]->mFlagged = false;
        }
        mChangedCount = 0;
        mByBottomStale = true; // the records behind the freed ones moved
        mAreasRenumbered = true;
        mCheckAllAreas = true;
    }
}

void TriggerContacts::Clear() {
    mAreas.clear();
    mChangedAreas.clear();
    mChangedCount = 0;
    mExamining.clear();
    mExaminingCount = 0;
}

TriggerArea* TriggerContacts::TakingPart(std::uint32_t record) const {
    return record != cNoRecord && mAreas[record].live ? mAreas[record].area : nullptr;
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
        const bool wasSwept = record.live && record.measurable;
        const bool wasLive = record.live;
        record.live = object.mTakesPart && area.mActivated && !area.mDestroyed && record.id != 0;
        if (!record.live) {
            anyGone = anyGone || wasLive;
            mByBottomStale = mByBottomStale || wasSwept;
            record.settled = false;
            return;
        }
        const RectTransform& transform = object.mTransform;
        const Vec2 size = area.SizeOn(transform);
        record.settled = wasLive && !transform.mWorldDirty && transform.mWorldGeneration == record.generation &&
                         SameBits(size, record.size) && SameBits(area.mOffset, record.offset) &&
                         area.mStatic == record.fixed;
        if (!record.settled) {
            const Rect rect = transform.WorldRect(size, area.mOffset); // what area.WorldRect() gives
            record.left = rect.Left();
            record.right = rect.Right();
            record.bottom = rect.Bottom();
            record.top = rect.Top();
            record.generation = transform.mWorldGeneration;
            record.size = size;
            record.offset = area.mOffset;
            record.fixed = area.mStatic;
            record.measurable = !std::isnan(record.left) && !std::isnan(record.right) &&
                                !std::isnan(record.bottom) && !std::isnan(record.top);
            mUnsettled.push_back(i);
            if (record.measurable) {
                mTallest = std::max(mTallest, record.top - record.bottom);
            }
        }
        mByBottomStale = mByBottomStale || wasSwept != record.measurable;
    };
    mUnsettled.clear();
    mExamining.swap(mChangedAreas); // changes noted from here on are for the next pass
    mExaminingCount = std::exchange(mChangedCount, 0);
    for (std::size_t i = 0; i < mExaminingCount; ++i) {
        mExamining[i]->mFlagged = false;
    }
    if (mCheckAllAreas) {
        mCheckAllAreas = false;
        mTallest = 0.0f; // measured afresh over every area
        for (std::size_t i = 0; i < mAreas.size(); ++i) {
            examine(static_cast<std::uint32_t>(i));
            const AreaRecord& record = mAreas[i];
            if (record.live && record.measurable) {
                mTallest = std::max(mTallest, record.top - record.bottom);
            }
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
    mLastUnsettled.assign(mUnsettled.begin(), mUnsettled.end());
    const float tallest = mTallest;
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

    // 2. The measurable areas by bottom edge. Most stand still, so last frame's order is nearly
    //    right: each moved area's entry takes its new edges where it stands, then walks to its
    //    place among its neighbours (those it passes move one place back). Settled areas keep
    //    their order among themselves, so the whole is in order when every moved area is in
    //    order with both its neighbours; when a walk stopped short at another moved area, an
    //    insertion sort puts it right.
    auto below = [](const SweepEntry& a, const SweepEntry& b) {
        return a.bottom < b.bottom || (a.bottom == b.bottom && a.record < b.record);
    };
    auto entryOf = [&](std::uint32_t i) {
        const AreaRecord& record = mAreas[i];
        return SweepEntry{record.bottom, record.top, record.left, record.right, i};
    };
    auto place = [&](std::size_t k, const SweepEntry& entry) {
        mByBottom[k] = entry;
        mAreas[entry.record].sweepAt = static_cast<std::uint32_t>(k);
    };
    if (mByBottomStale) {
        mByBottomStale = false;
        mByBottom.clear();
        for (std::size_t i = 0; i < mAreas.size(); ++i) {
            if (mAreas[i].live && mAreas[i].measurable) {
                mByBottom.push_back(entryOf(static_cast<std::uint32_t>(i)));
            }
        }
        std::sort(mByBottom.begin(), mByBottom.end(), below);
        for (std::size_t k = 0; k < mByBottom.size(); ++k) {
            mAreas[mByBottom[k].record].sweepAt = static_cast<std::uint32_t>(k);
        }
    } else {
        // Every moved area was in the order before (one that came or became measurable made
        // it stale): its entry takes its new edges first, so that the walks compare new edges.
        for (const std::uint32_t u : mUnsettled) {
            if (mAreas[u].measurable) {
                mByBottom[mAreas[u].sweepAt] = entryOf(u);
            }
        }
        for (const std::uint32_t u : mUnsettled) {
            if (!mAreas[u].measurable) {
                continue;
            }
            const SweepEntry moving = mByBottom[mAreas[u].sweepAt];
            std::size_t k = mAreas[u].sweepAt;
            for (; k > 0 && below(moving, mByBottom[k - 1]); --k) {
                place(k, mByBottom[k - 1]);
            }
            for (; k + 1 < mByBottom.size() && below(mByBottom[k + 1], moving); ++k) {
                place(k, mByBottom[k + 1]);
            }
            place(k, moving);
        }
        bool inOrder = true;
        for (std::size_t i = 0; i < mUnsettled.size() && inOrder; ++i) {
            const std::uint32_t u = mUnsettled[i];
            if (mAreas[u].measurable) {
                const std::size_t k = mAreas[u].sweepAt;
                inOrder = !(k > 0 && below(mByBottom[k], mByBottom[k - 1])) &&
                          !(k + 1 < mByBottom.size() && below(mByBottom[k + 1], mByBottom[k]));
            }
        }
        if (!inOrder) {
            for (std::size_t i = 1; i < mByBottom.size(); ++i) {
                const SweepEntry moving = mByBottom[i];
                std::size_t j = i;
                for (; j > 0 && below(moving, mByBottom[j - 1]); --j) {
                    mByBottom[j] = mByBottom[j - 1];
                }
                mByBottom[j] = moving;
            }
            for (std::size_t k = 0; k < mByBottom.size(); ++k) {
                mAreas[mByBottom[k].record].sweepAt = static_cast<std::uint32_t>(k);
            }
        }
    }

    // 3. Contacts between settled areas stand; those of an area that moved, changed, left or was
    //    freed are found again by comparing each unsettled area with the areas near its height:
    //    above it up to its top edge, below it down to the tallest area's height under its bottom
    //    edge (a little more, so that rounding never drops a pair). Two areas that never move are
    //    not compared, nor two areas of one object. The scans read the order's entries; a
    //    pair's records are read only when the two overlap.
    mFreshContacts.clear();
    auto meet = [&](std::uint32_t u, const AreaRecord& a, std::uint32_t j) {
        const AreaRecord& b = mAreas[j];
        // A pair of two unsettled areas is taken once, from the earlier one.
        if ((b.settled || u < j) && !(a.fixed && b.fixed) && a.object != b.object) {
            mFreshContacts.push_back(a.id < b.id ? Contact{a.id, b.id, u, j} : Contact{b.id, a.id, j, u});
        }
    };
    const double reach = static_cast<double>(tallest) * (1.0 + 0x1p-20);
    const SweepEntry* entries = mByBottom.data();
    const std::size_t count = mByBottom.size();
    for (const std::uint32_t u : mUnsettled) {
        const AreaRecord& a = mAreas[u];
        if (!a.measurable) {
            continue;
        }
        // Above: every area whose bottom edge is under this one's top edge, and not under its
        // bottom edge (the order's later entries), overlaps it in height.
        for (std::size_t k = a.sweepAt + 1; k < count && entries[k].bottom < a.top; ++k) {
            const SweepEntry& b = entries[k];
            if (a.left < b.right && b.left < a.right && a.bottom < b.top) {
                meet(u, a, b.record);
            }
        }
        const float floor =
            FloatAtLeast(static_cast<double>(a.bottom) - reach - std::fabs(static_cast<double>(a.bottom)) * 0x1p-40);
        for (std::size_t k = a.sweepAt; k > 0 && entries[k - 1].bottom >= floor; --k) {
            const SweepEntry& b = entries[k - 1];
            if (a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top) {
                meet(u, a, b.record);
            }
        }
    }
    std::sort(mFreshContacts.begin(), mFreshContacts.end());

    // 4. Nothing started or stopped when the unsettled areas have as many contacts as before and
    //    each of them is an old one: the common frame of trains running along an empty track.
    auto settled = [&](std::uint32_t at) { return at != cNoRecord && mAreas[at].settled; };
    std::size_t standing = 0;
    for (const Contact& contact : mContacts) {
        standing += settled(contact.firstAt) && settled(contact.secondAt) ? 1 : 0;
    }
    if (standing + mFreshContacts.size() == mContacts.size() &&
        std::all_of(mFreshContacts.begin(), mFreshContacts.end(), [&](const Contact& contact) {
            return std::binary_search(mContacts.begin(), mContacts.end(), contact);
        })) {
        return false;
    }
    mNewContacts.clear();
    for (const Contact& contact : mContacts) {
        if (settled(contact.firstAt) && settled(contact.secondAt)) {
            mNewContacts.push_back(contact);
        }
    }
    if (!mFreshContacts.empty()) {
        mMergedContacts.clear();
        std::merge(mNewContacts.begin(), mNewContacts.end(), mFreshContacts.begin(), mFreshContacts.end(),
                   std::back_inserter(mMergedContacts));
        mNewContacts.swap(mMergedContacts);
    }
    // This frame's contacts become current before the handlers run; the buffers are reused.
    mPreviousContacts.swap(mContacts);
    mContacts.swap(mNewContacts);
    return true;
}

} // namespace engine
