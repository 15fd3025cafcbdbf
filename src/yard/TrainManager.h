#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "foundation/CSVReader.h"
#include "foundation/SceneSingleton.h"
#include "foundation/TableDesc.h"
#include "yard/YardAssets.h"
#include "yard/eTrainState.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Label;
class SceneObject;
} // namespace engine

class Arrows;
class HoldLights;
class Train;
class TrainInformation;
class TrainSynthesis;

/// The yard: the train catalogue, the numbered parking slots and the trains on them, the bonus
/// boxes waiting for a free slot, and the count of every train ever obtained. Every other part
/// of the game creates trains, reads the catalogue and pauses the yard through it.
class TrainManager : public SceneSingleton<TrainManager> {
public:
    /// One row of the train catalogue "train_data".
    struct TrainData {
        std::int32_t mID = 0;
        std::string mTrainName; ///< Japanese
        std::string mFileName;  ///< the pictures' base name under YardAssets::cTrainSpriteFolder
        std::int32_t mLevel = 0;
        float mSpeed = 0.0f;       ///< laps per second at boost off
        std::uint64_t mProfit = 0; ///< coins per second of running
        std::uint64_t mPrice = 0;  ///< base shop price
        std::string mProfile;      ///< Japanese
        std::string mTrainNameEng;
        std::string mProfileEng;

        /// The picture of the train in a pose (YardAssets::cStandingPose...).
        std::string Sprite(const char* pose) const { return YardAssets::cTrainSpriteFolder + mFileName + pose; }
    };

    static constexpr const char* cCatalogue = "train_data";
    /// The catalogue as the yard reads it, by its columns' names.
    static const TableDesc& CatalogueTable();
    static constexpr int cInfoUpToTime = 600; ///< idle frames before the hint shows
    /// Bonus boxes that can wait for a free slot: every box of sixteen drone prizes won on a full
    /// yard (each prize is four). A saved list longer than this is damage.
    static constexpr std::size_t cMaxWaitingBoxes = 64;
    static constexpr const char* cWaitingBoxesKey = "waitingBonusBoxID"; ///< the waiting boxes, oldest first
    static constexpr std::int32_t cSpecialID = 50; ///< identifiers from here on are special trains
    static constexpr std::int32_t cLastSpecialID = 53;
    static constexpr std::int32_t cMaxLevel = 28;
    static constexpr std::int32_t cMaxSlots = 15; ///< the yard's five rows of three slots

    /// Checks the shipped catalogue before any save is read (the program runs it at start): a
    /// header and ten cells a row, the identifiers 1 to 28 and 50 to 53 once each, a normal
    /// train's level equal to its identifier and every level 1 to 28 (a merge makes level + 1),
    /// a finite speed above 0 (a lap takes 1 / speed seconds) and whole unsigned profits and
    /// prices. A broken rule throws TableError naming the row and the column.
    static void CheckCatalogue(const CSVReader::Table& rows);

    TrainManager();
    ~TrainManager() override;

    /// Layout references, given by the scene before the first frame.
    void SetLayout(Arrows& arrows, engine::SceneObject& trainRoot, engine::SceneObject& zabutonRoot,
                   engine::SceneObject& ui);

    // Catalogue and counters ---------------------------------------------------------------
    const TrainData* GetTrainData(std::int32_t target) const;
    std::int32_t GetTrainTotalCount(std::int32_t id) const;
    std::int32_t GetRareTrainCount(std::int32_t id) const;
    std::int32_t HighestTrain() const { return mHighestTrain; }
    bool IsActive() const { return mIsActive; }
    bool IsBoost() const { return mIsBoost; }

    // Creating trains -----------------------------------------------------------------------
    /// A new train on the lowest free slot (empty and not held), rarity rolled; null when the yard
    /// is full (a bonus box then waits for a slot, oldest first).
    engine::SceneObject* CreateTrain(std::int32_t train_id, eTrainState pattern);
    /// The same, the rare variant forced when `rare` is set.
    engine::SceneObject* CreateTrain(std::int32_t train_id, bool rare, eTrainState pattern);
    /// A new train on the given slot, which the caller owns; null for a negative slot.
    engine::SceneObject* CreateTrain(std::int32_t train_id, std::int32_t pos_id, eTrainState pattern);
    /// Builds one train; all creation goes through it.
    engine::SceneObject* InstantiateTrain(std::int32_t train_id, std::int32_t pos_id, eTrainState pattern, bool rare);
    /// The rarity roll: up to four 5 % draws depending on the train and the player's rank.
    bool RareTrainCheck(std::int32_t id, bool kakutei);

    // Holding a slot for a train on its way ---------------------------------------------------
    /// Holds the lowest free slot for a train that will come later (a video's reward): no other
    /// train is put or moved there until the hold is given up or its train arrives. -1 when no
    /// slot is free. Holds last only as long as the scene: they are not saved.
    std::int32_t ReserveSlot();
    /// Gives up a hold; a slot that is not held is left alone.
    void ReleaseSlot(std::int32_t slot);
    /// The held-for train on its held slot, rarity rolled; the hold ends. Null when `slot` is not
    /// held (any more).
    engine::SceneObject* CreateTrainOnReserved(std::int32_t train_id, std::int32_t slot, eTrainState pattern);
    bool IsReserved(std::int32_t slot) const { return mReservedSlots.contains(slot); }
    const std::set<std::int32_t>& ReservedSlots() const { return mReservedSlots; }
    /// The lowest slot that is empty and not held, or -1.
    std::int32_t FreeSlot() const;

    // The yard ------------------------------------------------------------------------------
    /// Moves a train to an empty slot that is not held, or swaps it with the standing train there.
    void TrainChangePosition(std::int32_t before, std::int32_t after);
    /// Starts merging the dropped train `hold` into the standing `target`: false (nothing
    /// happens) when their levels differ or they are at the top level.
    bool TrainSynthesis(Train& hold, Train& target);
    /// Whether TrainSynthesis would accept the pair: same level, below the top level.
    static bool CanMerge(const Train& hold, const Train& target);
    /// Leaves a slot without a train (a merge took its train away).
    void EmptySlot(std::int32_t slot);
    /// Applies the current rank's running and parking limits.
    void RankUpProcess();
    /// Adds one slot and its marker.
    void AddHaveTrain();
    /// Toggles the double-speed boost on every train.
    void ChangeBoost();
    /// Switches touch handling of the whole yard on or off.
    void ChangeActive(bool active);
    /// Home position of a slot in the train root: three columns 235 apart, rows 215 apart.
    static engine::Vec3 GetTrainPosition(std::int32_t index);
    /// A touch on the yard: the idle counter restarts and the hint goes.
    void TouchScreen();
    /// Shows the idle hint: a pair to merge, else a train to send; false when no train stands.
    bool SelectTrainInfo();
    /// Writes each slot's level label (the argument is not used).
    void SetZabutonInfo(std::int32_t level = 0);
    TrainInformation* Hint() const { return mTrainInformation.Get(); }
    /// While set, another part points the player at what to do: the idle hint is not shown (one
    /// that is goes), so that two hands never point at once.
    void HoldIdleHint(bool held);
    bool IsIdleHintHeld() const { return mIdleHintHeld; }
    /// What a held train lights (its partners, the start area, the bin); null before start-up.
    HoldLights* Lights() const { return mHoldLights.Get(); }
    void InstantiateZabuton();
    void InstantiateZabuton(std::int32_t index);
    /// Debug: removes every train, abandons the merges in progress and resets the run markers.
    void AllDestroy();
    void DebugResetHighest() { mHighestTrain = 1; }

    // Saving ----------------------------------------------------------------------------------
    /// Writes the trains on their slots, the highest train and the counters, then the file.
    /// Nothing before start-up has restored the yard: the saved yard stays as it was.
    void Save();
    /// Rebuilds the saved yard; false when there is none (the counters are restored anyway).
    /// Saved values that cannot be true are put right, each with an error line: a highest train
    /// outside the levels is clamped, trains beyond the run limit stand, a train on a slot
    /// outside the yard or on a slot taken twice is parked on a free slot, an unknown train or
    /// a negative count is dropped.
    bool Load();

    /// Moves on with every change the slots can show: a train put on or taken off a slot, a
    /// train's state, level or identifier, a train gone, a slot marker made. What is worked out
    /// from the slots (the markers, the idle hint) is worked out again only when it moved on.
    std::uint64_t YardRevision() const { return mYardRevision; }
    void NoteYardChanged() { ++mYardRevision; }

    // Reading the yard ----------------------------------------------------------------------
    int SlotCount() const { return static_cast<int>(mTrainDic.size()); }
    bool HasSlot(std::int32_t slot) const { return slot >= 0 && slot < SlotCount(); }
    /// The train on a slot, or null (empty slot or no such slot).
    Train* TrainAt(std::int32_t slot) const {
        return HasSlot(slot) ? mTrainDic[static_cast<std::size_t>(slot)].Get() : nullptr;
    }
    const std::vector<std::int32_t>& WaitingBoxes() const { return mTrainStock; }
    /// Merges in progress, oldest first.
    const std::vector<std::unique_ptr<::TrainSynthesis>>& Merges() const { return mSynthesisList; }
    std::int32_t LeaveTime() const { return mLeaveTime; }
    Arrows& GetArrows() const { return *mArrows; }
    engine::SceneObject& TrainRoot() const { return *mTrainRoot; }
    engine::SceneObject& UILayer() const { return *mUI; }
    engine::SceneObject* ZabutonAt(std::int32_t slot) const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// Puts a train on a slot (null: empties it); what the slots show has changed.
    void SetSlot(std::int32_t slot, Train* train);
    void LoadTrainData();
    engine::SceneObject* Layer(std::int32_t id) const;
    void PlaceWaitingBoxes();
    void LoadWaitingBoxes();
    /// Builds one train: the rare variant when `rare`, else rolled when `rollRarity`.
    engine::SceneObject* Build(std::int32_t train_id, std::int32_t pos_id, eTrainState pattern, bool rare,
                               bool rollRarity);
    void AdvanceMerges();
    void AddEmptySlots(std::int32_t count);

    std::map<std::int32_t, TrainData> mTrainDataDic;
    std::vector<std::int32_t> mCatalogueOrder;                        ///< identifiers in table order
    std::map<std::int32_t, engine::Ref<engine::SceneObject>> mLayers; ///< per-identifier layers
    std::vector<engine::Ref<Train>> mTrainDic; ///< the train on each slot, by index (empty ref: free slot)
    std::vector<engine::Ref<engine::Label>> mTrainLevelList; ///< level label of each slot marker
    struct ShownLevel {
        const engine::Label* mLabel = nullptr; ///< the label last written (null: none yet)
        bool mShown = false;
        std::int32_t mLevel = 0;
    };
    std::vector<ShownLevel> mShownLevels; ///< what each slot marker was last set to show
    std::vector<Train*> mHintCandidates;  ///< scratch list of the idle hint's search, reused
    std::uint64_t mYardRevision = 1;
    std::uint64_t mMarkersRevision = 0; ///< the revision the slot markers show (0: not set yet)
    /// The yard (revision and run limit) in which the idle hint last found nothing to suggest.
    std::uint64_t mIdleRevision = 0;
    std::int32_t mIdleRunLimit = -1;
    std::int32_t mIdleRunning = -1;
    std::vector<engine::Ref<engine::SceneObject>> mZabutons; ///< slot markers by index
    std::map<std::int32_t, std::int32_t> mTrainCountList;    ///< trains created so far, by identifier
    std::map<std::int32_t, std::int32_t> mRareTrainCount;    ///< rare trains created so far
    std::int32_t mHighestTrain = 1;
    std::vector<std::int32_t> mTrainStock;                         ///< bonus boxes waiting, oldest first
    std::set<std::int32_t> mReservedSlots;                         ///< empty slots held for trains on their way
    std::vector<std::unique_ptr<::TrainSynthesis>> mSynthesisList; ///< merges in progress
    bool mIsBoost = false;
    bool mIsActive = true;
    std::int32_t mLeaveTime = 0;                     ///< frames since the last touch of an active train
    engine::Ref<TrainInformation> mTrainInformation; ///< the idle hint shown, if any
    bool mIdleHintHeld = false;                      ///< see HoldIdleHint
    engine::Ref<HoldLights> mHoldLights;
    bool mIsLoad = false; ///< false until start-up finished; trains made before are not counted

    engine::Ref<Arrows> mArrows;
    engine::Ref<engine::SceneObject> mTrainRoot;
    engine::Ref<engine::SceneObject> mZabutonRoot;
    engine::Ref<engine::SceneObject> mUI;
};
