/*
 * Checks a running yard against rules that hold between frames and reports the first one broken as
 * text, or nothing when all hold. Check first collects the trains the slots name, then compares
 * them with the markers, with the engine's live objects, and with the merges, the player's amounts
 * and the open windows. Some rules span time, so the object remembers stale markers, ages and the
 * last amounts from call to call. It therefore has to be called once per frame, with Reset before
 * another game starts.
 */
#include "support/YardInvariants.h"

#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "windows/SceneManagers.h"
#include "yard/Arrows.h"
#include "yard/Train.h"
#include "yard/TrainDummy.h"
#include "yard/TrainManager.h"
#include "yard/TrainSynthesis.h"
#include "yard/Zabuton.h"

#include <set>

namespace {

std::string Slot(const Train& train) {
    return "train " + std::to_string(train.ID()) + " (slot " + std::to_string(train.Key()) + ", " +
           ToString(train.State()) + ")";
}

bool IsBox(eTrainState state) {
    return state == eTrainState::BOX || state == eTrainState::BOX_SHOP || state == eTrainState::BOX_BONUS ||
           state == eTrainState::BOX_CLEAR;
}

} // namespace

// Memory of the last game would give false alarms: a new game's smaller totals would look like a
// fall, and ages are keyed by addresses that new objects can reuse.
void YardInvariants::Reset() { *this = YardInvariants(); }

std::optional<std::string> YardInvariants::Check(engine::Engine& engine) {
    TrainManager* yardPointer = TrainManager::Instance();
    UserData* userPointer = UserData::Instance();
    SceneManagers* scenesPointer = SceneManagers::Instance();
    // Outside the game scene these can be null, so a caller has to check only while that scene
    // runs.
    if (!yardPointer || !userPointer || !scenesPointer) {
        return "the game scene's managers are missing";
    }
    const TrainManager& yard = *yardPointer;
    const UserData& user = *userPointer;
    const SceneManagers& scenes = *scenesPointer;
    const int slots = yard.SlotCount();
    const UserDataInfo& row = user.GetNowUserData();

    // Comes first because the loops below take this count as the range of slots.
    if (slots != row.HaveTrainNum()) {
        return "the yard has " + std::to_string(slots) + " slots, its rank " + std::to_string(row.HaveTrainNum());
    }

    // Every live train stands on one slot, and that slot names it.
    std::set<const Train*> onSlots;
    // onSlots gathers the trains reached through the slots; the walk over the engine's objects
    // later tests against it from the other side.
    for (int slot = 0; slot < slots; ++slot) {
        const Train* train = yard.TrainAt(slot);
        if (!train) {
            continue;
        }
        if (train->Object().IsDestroyed()) {
            return "slot " + std::to_string(slot) + " holds a destroyed train";
        }
        if (train->Key() != slot) {
            return "slot " + std::to_string(slot) + " holds " + Slot(*train);
        }
        if (!onSlots.insert(train).second) {
            return Slot(*train) + " is on two slots";
        }
    }
    // Every slot marker shows the level of its train (running, standing or held) or nothing. A
    // change made after the yard's own frame shows one frame later; a marker that still shows
    // the same slot wrongly one frame on was never brought up to date.
    for (int slot = 0; slot < slots; ++slot) {
        const engine::SceneObject* marker = yard.ZabutonAt(slot);
        const Zabuton* zabuton = marker != nullptr ? marker->GetComponent<Zabuton>() : nullptr;
        const engine::Label* label = zabuton != nullptr ? zabuton->LevelLabel() : nullptr;
        if (label == nullptr) {
            continue;
        }
        const Train* train = yard.TrainAt(slot);
        // Boxes count as nothing to show: their marker plate has to be hidden, like that of an
        // empty slot.
        const bool shown =
            train != nullptr && (train->State() == eTrainState::RUN || train->State() == eTrainState::STOP ||
                                 train->State() == eTrainState::HOLD);
        const engine::RectTransform* plate = label->Transform().Parent();
        const bool plateShown = plate == nullptr || plate->Object().IsActiveSelf();
        // For a hidden plate the text doesn't matter, so an old level left in the label is fine.
        const bool agrees = shown ? plateShown && label->mText == std::to_string(train->Level()) : !plateShown;
        // What the marker should reflect, with -1 and 0 for an empty slot. Say a train goes from
        // level 5 to 6 while the label reads 5: the first check stores this sight, and the next
        // one fails if train, state and level are unchanged. Had the train reached level 7 by
        // then, the sight would differ and the marker would get one more frame.
        const MarkerSight sight{train, train != nullptr ? static_cast<int>(train->State()) : -1,
                                train != nullptr ? train->Level() : 0};
        if (agrees) {
            mStaleMarkers.erase(slot);
        } else if (const auto last = mStaleMarkers.find(slot); last != mStaleMarkers.end() && last->second == sight) {
            return "slot " + std::to_string(slot) + "'s marker shows \"" + label->mText + "\" (" +
                   (plateShown ? "shown" : "hidden") + ") a frame after " +
                   (train != nullptr ? Slot(*train) : std::string("the slot emptied"));
        } else {
            mStaleMarkers[slot] = sight;
        }
    }

    int running = 0;
    int liveTrains = 0;
    int heldTrains = 0;
    std::set<const void*> boxesSeen;
    // Counts from the engine's objects and not from the slots, so a train or dummy the yard has
    // lost track of is found too. Destroyed objects can still be in the list and are passed over.
    for (engine::SceneObject* object : engine.Objects()) {
        if (object->IsDestroyed()) {
            continue;
        }
        if (const Train* train = object->GetComponent<Train>()) {
            ++liveTrains;
            if (!onSlots.contains(train)) {
                return Slot(*train) + " is on no slot";
            }
            if (train->State() == eTrainState::RUN) {
                ++running;
                const TrainDummy* dummy = train->Dammy();
                // The link has to hold in both directions. Here a running train without its own
                // dummy is caught; the dummy branch below catches a spare one, since a train with
                // two dummies can name just one of them.
                if (!dummy || dummy->Object().IsDestroyed() || dummy->Parent() != train) {
                    return "running " + Slot(*train) + " has no dummy of its own";
                }
            }
            heldTrains += train->State() == eTrainState::HOLD ? 1 : 0;
            // Boxes age on the main screen alone. In another state the train is missing from
            // boxesSeen, its entry is erased after the loop, and its count starts again from zero.
            if (IsBox(train->State()) && scenes.State() == SceneState::Main) {
                boxesSeen.insert(train);
                if (++mBoxFrames[train] > cMaxBoxFrames) {
                    return Slot(*train) + " stayed a box for " + std::to_string(cMaxBoxFrames) +
                           " frames on the main screen";
                }
            }
        }
        if (const TrainDummy* dummy = object->GetComponent<TrainDummy>()) {
            const Train* parent = dummy->Parent();
            if (!parent || parent->Object().IsDestroyed()) {
                return "a dummy outlived its train";
            }
            if (parent->State() != eTrainState::RUN || parent->Dammy() != dummy) {
                return "a dummy belongs to " + Slot(*parent) + ", which is not running with it";
            }
        }
    }
    // Dropping trains that are boxes no more also keeps a new train at a reused address from
    // inheriting an old count.
    std::erase_if(mBoxFrames, [&](const auto& entry) { return !boxesSeen.contains(entry.first); });
    // Live trains without a slot have already failed above, so a difference here means that a slot
    // names a train the engine's objects don't include.
    if (liveTrains != static_cast<int>(onSlots.size())) {
        return std::to_string(onSlots.size()) + " trains on slots but " + std::to_string(liveTrains) + " live";
    }
    // The run markers keep a count of their own, which has to match the trains found running; the
    // limit after it comes from the row of the player's rank.
    if (running != yard.GetArrows().RunTrainNum()) {
        return std::to_string(running) + " trains run but the run markers count " +
               std::to_string(yard.GetArrows().RunTrainNum());
    }
    if (running > row.RunTrainNum()) {
        return std::to_string(running) + " trains run, " + std::to_string(row.RunTrainNum()) + " allowed";
    }
    if (heldTrains > 1) {
        return std::to_string(heldTrains) + " trains held by one finger";
    }
    // Counts checks in a row: one with a touch, or with no held train, sets it back to zero. The
    // allowance leaves the game time to let go after the finger lifts.
    mHeldWithoutTouch = heldTrains > 0 && !engine.GetInput().IsTouching() ? mHeldWithoutTouch + 1 : 0;
    if (mHeldWithoutTouch > cMaxHoldWithoutTouch) {
        return "a train stays held with no finger on the screen";
    }

    // Merges end; a special train's merge waits only while its question is open.
    std::set<const void*> merges;
    for (const auto& merge : yard.Merges()) {
        // Entered before the pause test, so a paused merge keeps its age without growing older,
        // while finished ones are erased after the loop.
        merges.insert(merge.get());
        if (merge->IsPaused()) {
            continue;
        }
        if (++mMergeAge[merge.get()] > cMaxMergeFrames) {
            return "a merge has run " + std::to_string(cMaxMergeFrames) + " frames";
        }
    }
    std::erase_if(mMergeAge, [&](const auto& entry) { return !merges.contains(entry.first); });

    // Amounts: balances never wrap below zero, and what only adds up never falls.
    if (user.Medal() < 0) {
        return "the medal balance is " + std::to_string(user.Medal());
    }
    // Compared with the values of the last check that got past the amounts; equal is allowed, as
    // most frames earn nothing.
    if (user.TotalProfit() < mTotalProfit) {
        return "the total profit fell from " + std::to_string(mTotalProfit) + " to " +
               std::to_string(user.TotalProfit());
    }
    if (user.Exp() < mExp) {
        return "the experience fell from " + std::to_string(mExp) + " to " + std::to_string(user.Exp());
    }
    if (user.Rank() < mRank || user.Rank() < 1 || user.Rank() > UserData::cTopRank) {
        return "the rank went from " + std::to_string(mRank) + " to " + std::to_string(user.Rank());
    }
    // A balance that went below zero wraps to near 2^64; honest play never comes close to 2^63
    // coins unless the total earned saturates first.
    constexpr std::uint64_t cWrapped = std::uint64_t{1} << 63;
    // A balance of 5 less 8 would read 18446744073709551613, far above 2^63. Once the total earned
    // has itself reached 2^63, so high a balance can be genuine and the test is skipped.
    if (user.Coin() >= cWrapped && user.TotalProfit() < cWrapped) {
        return "the coin balance " + std::to_string(user.Coin()) + " wrapped (all coins earned " +
               std::to_string(user.TotalProfit()) + ")";
    }
    // Stored after the amount checks have passed, as the floor for the next call.
    mTotalProfit = user.TotalProfit();
    mExp = user.Exp();
    mRank = user.Rank();

    // The windows open agree with the scene state.
    int openWindows = 0;
    // Only direct children of the interface root count as windows, and only by their own active
    // flag.
    for (const engine::RectTransform* window : scenes.InterfaceRoot().Transform().Children()) {
        openWindows += window->Object().IsActiveSelf() ? 1 : 0;
    }
    const SceneState state = scenes.State();
    // These two states exist to show a window; without one the player would have nothing to close.
    if ((state == SceneState::Rankup || state == SceneState::NewTrain) && openWindows == 0) {
        return std::string("the scene state is ") + ToString(state) + " with no window open";
    }
    if (state == SceneState::Main && openWindows > 0 && !scenes.Reserved().empty()) {
        // The main screen serves reserved windows at once; one left waiting behind an open
        // window while the state reads Main would never be shown.
        return "the main screen has a window open and " + std::to_string(scenes.Reserved().size()) + " waiting";
    }
    return std::nullopt;
}
