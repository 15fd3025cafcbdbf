#pragma once

#include "engine/Math.h"
#include "engine/TriggerArea.h"

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

/// Which trigger areas overlap, kept from frame to frame for the engine's trigger pass. Areas are
/// told (TriggerArea::Changed) when something that can move them happens: their object or a
/// parent moves, their size, offset or static flag changes, they are switched on or off or
/// destroyed. A pass measures only those again, keeps the contacts between untouched areas, and
/// compares a moved area only with its neighbours: the areas whose neighbourhoods (each area's
/// rectangle widened by a margin) meet its own. An area that moves within its neighbourhood keeps
/// its neighbours; one that leaves it takes a new neighbourhood and finds its neighbours again.
/// Two areas that never move are not compared, nor two areas of one object.
class TriggerContacts {
public:
    /// Two overlapping areas: their ids, lower first, which order the contacts, and where their
    /// records are (cNoRecord once one was freed).
    struct Contact {
        std::uint64_t first;
        std::uint64_t second;
        std::uint32_t firstAt;
        std::uint32_t secondAt;
        // Both ids compared before one answer: the searches and sorts get outcomes that follow
        // the data, which a branch on each would guess wrong often.
        bool operator==(const Contact& o) const { return (first == o.first) & (second == o.second); }
        bool operator<(const Contact& o) const {
            return (first < o.first) | ((first == o.first) & (second < o.second));
        }
    };
    static constexpr std::uint32_t cNoRecord = ~std::uint32_t{0};

    /// Takes a newly activated area in; it is measured in the next pass.
    void Register(TriggerArea& area);
    /// Puts the area on the list the next pass looks at (once: it is flagged till then).
    void NoteChanged(TriggerArea& area) {
        if (!area.mFlagged) {
            area.mFlagged = true;
            // A registered area is listed once at most, and the list has room for every one
            // (Register sees to it): nothing grows on this path, which every move takes.
            mChangedAreas[mChangedCount++] = &area;
        }
    }
    /// Drops the records of destroyed areas, before their memory goes.
    void ForgetDestroyed();
    void Clear();

    /// Finds this frame's contacts; true when some started or stopped, which Leaving() and
    /// Entering() then show (each sorted), until the next Update.
    bool Update();
    const std::vector<Contact>& Leaving() const { return mLeaving; }
    const std::vector<Contact>& Entering() const { return mEntering; }
    /// The area of a record when it takes part this frame, else null.
    TriggerArea* TakingPart(std::uint32_t record) const;

private:
    /// What the trigger pass knows of one area between frames. An area that was taking part
    /// last frame and whose place, size and offset are the same keeps its contacts without being
    /// compared again: only areas that moved, changed or came and went are compared.
    struct AreaRecord {
        TriggerArea* area;
        const SceneObject* object;
        std::uint64_t id;
        // The edges last measured are kept beside the records, in mRects.
        float moveX = 0.0f, moveY = 0.0f;      ///< how far the left and bottom edges went at that measurement
        std::uint64_t generation = 0;          ///< the transform's world generation they were measured at
        Vec2 size, offset;                     ///< the area's size and offset they were measured with
        std::vector<std::uint32_t> neighbours; ///< the linked areas whose neighbourhoods meet this one's
        bool fixed = false;                    ///< static when measured
        bool measurable = false;               ///< every edge is a number (an area with none overlaps nothing)
        bool live = false;                     ///< takes part this frame
        bool settled = false;                  ///< took part last frame too, unchanged: its contacts stand
        bool linked = false;                   ///< live and measurable, with a neighbourhood and its neighbours
    };
    /// A rectangle as the comparisons read it: its right and top edges and its left and bottom
    /// edges negated, so that "two rectangles overlap", "they meet" and "one lies within the
    /// other" are each four comparisons of one kind, made at once (see Facing). NaNs overlap,
    /// meet and hold nothing.
    struct alignas(16) Edges {
        float right, top, minusLeft, minusBottom;
    };
    /// Gives a moved area a neighbourhood around where it is now and finds its neighbours among
    /// the linked areas (itself linked from then on).
    void Link(std::uint32_t i);
    /// Takes an area out of its neighbours' lists and forgets its own.
    void Unlink(std::uint32_t i);
    /// Every registered area in activation order, which is the order of their ids.
    std::vector<AreaRecord> mAreas;
    /// Each record's neighbourhood (NaNs while it is not linked) and its rectangle as last
    /// measured, beside the records, so that the searches and comparisons read one array each.
    std::vector<Edges> mNeighbourhoods;
    std::vector<Edges> mRects;
    std::vector<std::uint32_t> mFound;         ///< the areas a search or a comparison found, with room for every area
    bool mAreasRenumbered = false;             ///< records were freed: the contacts' record places are out of date
    std::vector<std::uint32_t> mUnsettled;     ///< this frame's live areas that are to be compared, reused
    std::vector<std::uint32_t> mLastUnsettled; ///< last frame's, settled again unless changed since
    std::vector<TriggerArea*> mChangedAreas;   ///< areas told of a change since the last pass: the first mChangedCount
    std::size_t mChangedCount = 0;
    std::vector<TriggerArea*> mExamining; ///< the ones this pass looks at (the first mExaminingCount), reused
    std::size_t mExaminingCount = 0;
    bool mCheckAllAreas = true;             ///< look at every area in the next pass (records were renumbered)
    std::vector<std::uint32_t> mRenumbered; ///< each record's place after freeing (cNoRecord: freed), reused
    std::vector<Contact> mContacts;         ///< sorted
    std::vector<Contact> mNewContacts;      ///< this frame's, reused
    std::vector<Contact> mLeaving;          ///< the contacts that stopped this frame, reused
    std::vector<Contact> mEntering;         ///< the contacts that started this frame, reused
    std::vector<Contact> mFreshContacts;    ///< contacts found by this frame's comparisons, reused
    std::vector<Contact> mOldContacts;      ///< last frame's contacts of areas compared again, reused
    std::vector<Contact> mMergedContacts;   ///< the standing and the fresh ones in order, reused
};

} // namespace engine
