/*
 * Keeps the yard's slots and what stands on them: it reads the catalogue, builds trains, moves and
 * merges them, and saves and restores the yard. mTrainDic is the centre; its index is the slot
 * number, and a train's key and base position have to agree with it. Changes of a slot are noted,
 * so that the idle hint and the slot labels can skip an unchanged yard. At start-up the catalogue
 * comes first, then the saved or new yard, and then mIsLoad opens counting and saving. From then
 * on each frame places waiting boxes, advances merges, times the idle hint and refreshes the
 * labels.
 */
#include "yard/TrainManager.h"

#include "economy/CoreEvents.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "foundation/CSVReader.h"
#include "foundation/SaveData.h"
#include "foundation/TableCheck.h"
#include "hud/SoundManager.h"
#include "yard/Arrows.h"
#include "yard/HoldLights.h"
#include "yard/Train.h"
#include "yard/TrainInformation.h"
#include "yard/TrainSynthesis.h"
#include "yard/YardAssets.h"
#include "yard/Zabuton.h"

#include <algorithm>
#include <limits>
#include <string>

using engine::SceneObject;

namespace {

/// One tier of the rarity roll: trains up to an identifier, from a rank on, get one 5 % draw.
struct RareTier {
    std::int32_t mMaxID;
    std::int32_t mMinRank;
};
// The tiers overlap, and RareTrainCheck draws once for each tier that fits. Train 6 at rank 20
// fits all four and has a chance of about 18.5 %; train 25 at rank 20 fits the last alone and has
// 5 %. Identifiers above 27 fit none.
constexpr RareTier cRareTiers[] = {{6, 5}, {13, 10}, {20, 15}, {27, 20}};

} // namespace

// Both are defined here, where TrainSynthesis is a complete type, as destroying the
// std::unique_ptr entries of the merge list requires.
TrainManager::TrainManager() = default;
TrainManager::~TrainManager() = default;

// Has to run before the first frame: LoadTrainData puts its layers under the train root, and
// OnFirstFrame sizes the lights by the marker root.
void TrainManager::SetLayout(Arrows& arrows, SceneObject& trainRoot, SceneObject& zabutonRoot, SceneObject& ui) {
    mArrows.Reset(&arrows);
    mTrainRoot.Reset(&trainRoot);
    mZabutonRoot.Reset(&zabutonRoot);
    mUI.Reset(&ui);
}

// Start-up ----------------------------------------------------------------------------------

void TrainManager::OnFirstFrame() {
    mIsBoost = false;
    // Comes before Load and CreateTrain, because it makes the layers, data entries and counters
    // that both look up.
    LoadTrainData();
    GetArrows().Init();
    // False means that one of the three main train lists is absent from the save. Lists that are
    // present but empty restore an empty yard instead of starting a new game.
    if (!Load()) {
        // A new game: the rank's slots and one level-1 box on slot 0.
        AddEmptySlots(UserData::Instance()->GetNowUserData().HaveTrainNum());
        InstantiateZabuton();
        CreateTrain(1, eTrainState::BOX);
        mHighestTrain = 1;
    }
    mLeaveTime = 0;
    mIsActive = true;
    // Set after the yard is restored, because Build counts a train while this is set, and restored
    // trains are already in the saved counters.
    mIsLoad = true;
    // The lights of a held train's partners go over the slot markers and under the trains.
    SceneObject& lights = GetEngine().CreateObject("HoldLights", mZabutonRoot.Get());
    lights.Transform().SetSize(mZabutonRoot->Transform().Size());
    mHoldLights.Reset(&lights.AddComponent<HoldLights>());
    mHoldLights->Out();
    GameManager::Instance()->SetBG(mHighestTrain);
}

// Changes the slot's entry and nothing else: a moved train's key and base position are up to the
// caller, and so is passing a slot that exists.
void TrainManager::SetSlot(std::int32_t slot, Train* train) {
    mTrainDic[static_cast<std::size_t>(slot)].Reset(train);
    NoteYardChanged();
}

// Leaves slots 0 to `count` - 1 empty, clearing those that exist and appending the rest. With 9
// slots and a count of 12, slots 0 to 8 are cleared and 9 to 11 added. Slots beyond the count keep
// their trains.
void TrainManager::AddEmptySlots(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) < mTrainDic.size()) {
            SetSlot(i, nullptr);
        } else {
            mTrainDic.emplace_back();
            NoteYardChanged();
        }
    }
}

// Shared by LoadTrainData and CheckCatalogue, so that loading and checking go by the same column
// names. The table is built on the first call.
const TableDesc& TrainManager::CatalogueTable() {
    static const TableDesc table{
        cCatalogue,
        {"ID", "TrainName", "FileName", "Level", "Speed", "Profit", "Price", "Profile", "TrainNameEng", "ProfileEng"}};
    return table;
}

// Every row gives its identifier a data entry, a layer and two counters at 0, so an identifier
// found in one of these maps is in the others too.
void TrainManager::LoadTrainData() {
    for (const CSVReader::Row& cells : CSVReader::Instance()->ReadRows(cCatalogue)) {
        const TableRow row(CatalogueTable(), cells);
        TrainData data;
        data.mID = row.Int("ID");
        data.mTrainName = row.Text("TrainName");
        data.mFileName = row.Text("FileName");
        data.mLevel = row.Int("Level");
        data.mSpeed = row.Float("Speed");
        data.mProfit = row.U64("Profit");
        data.mPrice = row.U64("Price");
        data.mProfile = row.Text("Profile");
        data.mTrainNameEng = row.Text("TrainNameEng");
        data.mProfileEng = row.Text("ProfileEng");
        // emplace keeps an existing entry and reports false, so a repeated identifier stops the
        // load before a second layer is made for it.
        if (!mTrainDataDic.emplace(data.mID, data).second) {
            throw TableError(std::string(cCatalogue) + ": train " + std::to_string(data.mID) + " appears twice");
        }
        // Keeps the row order, in which Save writes the counters.
        mCatalogueOrder.push_back(data.mID);

        // Layers made later are drawn above earlier ones: later rows stand above earlier rows.
        SceneObject& layer = GetEngine().CreateObject(std::to_string(data.mID), mTrainRoot.Get());
        layer.Transform().SetAnchoredPosition(mTrainRoot->Transform().AnchoredPosition());
        layer.Transform().SetSize(mTrainRoot->Transform().Size());
        layer.Transform().SetLocalScale(1.0f);
        mLayers[data.mID].Reset(&layer);

        mTrainCountList[data.mID] = 0;
        mRareTrainCount[data.mID] = 0;
    }
}

// Works on the rows alone and makes no layers or trains. The normal identifiers and the special
// range are both required, since Build throws for an identifier without a row.
void TrainManager::CheckCatalogue(const CSVReader::Table& rows) {
    const TableCheck table(CatalogueTable(), rows);
    const auto ids = table.Keys("ID", "train");
    table.Require(ids, 1, cMaxLevel, "ID", "train");
    table.Require(ids, cSpecialID, cLastSpecialID, "ID", "train");
    for (std::size_t row = 0; row < table.Count(); ++row) {
        const std::int32_t id = table.Int(row, "ID");
        const std::int32_t level = table.IntIn(row, "Level", 1, cMaxLevel, "a train level");
        // The highest train is used both as an identifier and as a level, so the two must agree
        // for normal trains: train 7 with level 8 fails. A special train may have any level from 1
        // to cMaxLevel.
        if (id <= cMaxLevel && id >= 1 && level != id) {
            table.Fail(row, "Level",
                       "train " + std::to_string(id) + " has level " + std::to_string(level) +
                           ": a normal train's level is its identifier");
        }
        // Written as a negated "above 0" so that a NaN fails too; a test for "0 or less" would let
        // it through.
        if (!(table.Float(row, "Speed") > 0.0f)) {
            table.Fail(row, "Speed", table.Text(row, "Speed") + " is not above 0: a lap takes 1 / speed seconds");
        }
        // The two values are dropped; reading them is the check.
        table.U64(row, "Profit");
        table.U64(row, "Price");
    }
}

// Catalogue ---------------------------------------------------------------------------------

const TrainManager::TrainData* TrainManager::GetTrainData(std::int32_t target) const {
    // Null stands for an identifier that is not in the catalogue. Load relies on this to drop
    // saved trains and boxes it cannot build.
    const auto found = mTrainDataDic.find(target);
    return found == mTrainDataDic.end() ? nullptr : &found->second;
}

// at() throws std::out_of_range for an identifier outside the catalogue, where GetTrainData
// answers null.
std::int32_t TrainManager::GetTrainTotalCount(std::int32_t id) const { return mTrainCountList.at(id); }

std::int32_t TrainManager::GetRareTrainCount(std::int32_t id) const { return mRareTrainCount.at(id); }

SceneObject* TrainManager::Layer(std::int32_t id) const {
    const auto found = mLayers.find(id);
    return found == mLayers.end() ? nullptr : found->second.Get();
}

// Creating trains ---------------------------------------------------------------------------

SceneObject* TrainManager::CreateTrain(std::int32_t train_id, eTrainState pattern) {
    // The false does not rule out a rare train: InstantiateTrain still rolls for one.
    return CreateTrain(train_id, false, pattern);
}

// Null means that no train was made now. A bonus box put on the waiting list also returns null, so
// callers cannot tell from the result whether it was kept.
SceneObject* TrainManager::CreateTrain(std::int32_t train_id, bool rare, eTrainState pattern) {
    if (const std::int32_t slot = FreeSlot(); slot >= 0) {
        return InstantiateTrain(train_id, slot, pattern, rare);
    }
    if (pattern == eTrainState::BOX_BONUS) {
        // A bonus box was won (for a video or medals): it waits for a slot rather than being lost.
        if (mTrainStock.size() < cMaxWaitingBoxes) {
            // The identifier is all that waits; PlaceWaitingBoxes builds the box later, and its
            // rarity is rolled then.
            mTrainStock.push_back(train_id);
        } else {
            engine::Log::Error("the yard is full and " + std::to_string(cMaxWaitingBoxes) +
                               " bonus boxes wait already; bonus box " + std::to_string(train_id) + " is dropped");
        }
    }
    return nullptr;
}

// The lowest slot that is neither occupied nor reserved, or -1. With trains on slots 0 and 1 and
// slot 2 reserved, the answer is 3.
std::int32_t TrainManager::FreeSlot() const {
    for (std::int32_t slot = 0; slot < SlotCount(); ++slot) {
        if (!mTrainDic[static_cast<std::size_t>(slot)] && !IsReserved(slot)) {
            return slot;
        }
    }
    return -1;
}

// The slot stays empty in mTrainDic, but FreeSlot skips it from now on, so two reservations cannot
// get the same one. A reservation ends through CreateTrainOnReserved or ReleaseSlot; after a -1
// there is nothing to release.
std::int32_t TrainManager::ReserveSlot() {
    const std::int32_t slot = FreeSlot();
    if (slot >= 0) {
        mReservedSlots.insert(slot);
    }
    return slot;
}

// Does nothing for a slot that is not reserved, including the -1 of a failed reservation.
void TrainManager::ReleaseSlot(std::int32_t slot) { mReservedSlots.erase(slot); }

SceneObject* TrainManager::CreateTrainOnReserved(std::int32_t train_id, std::int32_t slot, eTrainState pattern) {
    // erase tests the reservation and uses it up in one step. It is therefore spent even when the
    // slot turns out to be occupied, and a second call for the same slot returns null.
    if (mReservedSlots.erase(slot) == 0 || TrainAt(slot) != nullptr) {
        return nullptr;
    }
    return InstantiateTrain(train_id, slot, pattern, false);
}

// The caller chooses the slot. Neither a train standing there nor a reservation is looked at, and
// the new train takes over the slot's entry.
SceneObject* TrainManager::CreateTrain(std::int32_t train_id, std::int32_t pos_id, eTrainState pattern) {
    if (!HasSlot(pos_id)) { // a train is only ever placed on one of the yard's slots
        return nullptr;
    }
    return InstantiateTrain(train_id, pos_id, pattern, false);
}

// The way in for newly made trains, with the rarity roll on. Load calls Build directly with the
// roll off.
SceneObject* TrainManager::InstantiateTrain(std::int32_t train_id, std::int32_t pos_id, eTrainState pattern,
                                            bool rare) {
    return Build(train_id, pos_id, pattern, rare, true);
}

// Makes the object, enters it in its slot and fills in its catalogue values. Both failure tests
// throw before the slot is touched, so a failed build leaves the slot's entry as it was.
SceneObject* TrainManager::Build(std::int32_t train_id, std::int32_t pos_id, eTrainState pattern, bool rare,
                                 bool rollRarity) {
    engine::Engine& engine = GetEngine();
    SceneObject* layer = Layer(train_id);
    const TrainData* data = GetTrainData(train_id);
    if (layer == nullptr || data == nullptr) {
        throw TableError(std::string(cCatalogue) + ": no train " + std::to_string(train_id));
    }
    SceneObject* object = engine.Instantiate(YardAssets::cTrainTemplate, layer);
    Train* train = object != nullptr ? object->GetComponent<Train>() : nullptr;
    if (train == nullptr) {
        throw std::runtime_error(std::string(YardAssets::cTrainTemplate) + " does not make a train");
    }
    object->SetTag(Train::cTag);
    SetSlot(pos_id, train);
    // Resets the train's per-state bookkeeping, so it has to come before ChangeState below.
    train->Initialization();
    train->SetYard(*this);
    train->SetID(train_id);
    // A train asked for as rare skips the roll. With both flags false, as for a restored ordinary
    // train, no random number is drawn.
    train->SetRare(rare || (rollRarity && RareTrainCheck(train_id, false)));
    // The counters cover trains made after start-up; restored ones were counted when they were
    // first made and come back with the saved numbers.
    if (mIsLoad) {
        // A count saved at the largest number stays there rather than wrapping below zero.
        const auto countOne = [](std::int32_t& count) {
            count = count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
        };
        countOne(mTrainCountList[train_id]);
        if (train->Rare()) {
            countOne(mRareTrainCount[train_id]);
        }
    }
    train->SetFileName(data->mFileName);
    train->SetLevel(data->mLevel);
    train->SetSpeed(data->mSpeed);
    train->SetProfit(data->mProfit);
    train->SetKey(pos_id);
    train->SetBasePosition(GetTrainPosition(pos_id));
    train->SetHomeLayer(*layer);
    // Follows the file name, rarity, position and layer, because the picture of a state is chosen
    // by name and rarity, and a state may place the train by its slot.
    train->ChangeState(pattern);
    // ChangeActive and ChangeBoost reach the trains that stand in the yard when they are called,
    // so a later one has to be given the current flags here.
    train->SetIsActive(mIsActive);
    train->ChangeBoost(mIsBoost);
    return object;
}

// With `kakutei` the answer is true without a draw. Otherwise the fitting tiers are tried in turn
// until one hits.
bool TrainManager::RareTrainCheck(std::int32_t id, bool kakutei) {
    if (kakutei) {
        return true;
    }
    const std::int32_t rank = UserData::Instance()->Rank();
    engine::Random& random = GetEngine().GetRandom();
    for (const RareTier& tier : cRareTiers) {
        // The random draw stands last, so a tier that does not fit uses up no random number. Of
        // the values 0 to 99, the five multiples of 20 (0, 20, 40, 60, 80) hit, which makes 5 %.
        if (id <= tier.mMaxID && rank >= tier.mMinRank && random.Range(0, 100) % 20 == 0) {
            return true;
        }
    }
    return false;
}

// The yard ----------------------------------------------------------------------------------

engine::Vec3 TrainManager::GetTrainPosition(std::int32_t index) {
    // Three columns 235 apart, filled row by row downwards with rows 215 apart. Slot 5 is column 2
    // of row 1: x = -235 + 470 = 235, y = 345 - 215 = 130.
    return {-235.0f + 235.0f * static_cast<float>(index % 3), 345.0f - 215.0f * static_cast<float>(index / 3), 0.0f};
}

SceneObject* TrainManager::ZabutonAt(std::int32_t slot) const {
    if (slot < 0 || slot >= static_cast<std::int32_t>(mZabutons.size())) {
        return nullptr;
    }
    return mZabutons[static_cast<std::size_t>(slot)].Get();
}

// Moves a train to an empty slot or swaps it with a standing one. Every refusal returns before
// anything is changed, so the dropped train still has its old slot and base position to go home
// to.
void TrainManager::TrainChangePosition(std::int32_t before, std::int32_t after) {
    if (before < 0 || after < 0) {
        return;
    }
    Train* moving = TrainAt(before);
    Train* standing = TrainAt(after);
    if (moving == nullptr || !HasSlot(after)) {
        return;
    }
    if (standing == nullptr) {
        if (IsReserved(after)) {
            return; // held for a train on its way: the dropped train goes home
        }
        SetSlot(after, moving);
        SetSlot(before, nullptr);
        moving->SetBasePosition(GetTrainPosition(after));
        moving->SetKey(after);
        return;
    }
    // Only a train in STOP gives up its slot; a running one, for example, keeps it and the swap is
    // refused.
    if (standing->State() != eTrainState::STOP) {
        return;
    }
    // For both trains the entry, base position and key have to change together: Save and the
    // labels go by the entry, the train's way home by its base position.
    SetSlot(after, moving);
    SetSlot(before, standing);
    moving->SetBasePosition(GetTrainPosition(after));
    moving->SetKey(after);
    standing->SetBasePosition(GetTrainPosition(before));
    standing->SetKey(before);
}

// Goes by level, not identifier, so two different trains of the same level may merge. At cMaxLevel
// there is no higher level to merge into.
bool TrainManager::CanMerge(const Train& hold, const Train& target) {
    return hold.Level() == target.Level() && hold.Level() != cMaxLevel;
}

// Starts a merge and hands it to mSynthesisList, where AdvanceMerges runs it frame by frame. True
// means that it was started, not that it is finished.
bool TrainManager::TrainSynthesis(Train& hold, Train& target) {
    if (!CanMerge(hold, target)) {
        return false;
    }
    // The leading :: picks the class; inside TrainManager the bare name means this method.
    auto merge = std::make_unique<::TrainSynthesis>();
    const std::int32_t result = merge->SynthesisTrain(hold, target);
    mSynthesisList.push_back(std::move(merge));
    // The resulting identifier is known as soon as the merge starts. Special identifiers are no
    // levels and must not raise the highest train, which has to stay within 1 to cMaxLevel.
    if (result < cSpecialID && result > mHighestTrain) {
        mHighestTrain = result;
        CoreEvents::Of(GetEngine()).mHighestTrainRaised.Emit(result); // the book's "new" badge
        GameManager::Instance()->SetBG(result);
    }
    return true;
}

// Takes the train off its slot without destroying it. A slot outside the yard is ignored.
void TrainManager::EmptySlot(std::int32_t slot) {
    if (HasSlot(slot)) {
        SetSlot(slot, nullptr);
    }
}

void TrainManager::RankUpProcess() {
    const UserDataInfo& info = UserData::Instance()->GetNowUserData();
    // The arrows follow the run limit, a number separate from the slot count, so they are renewed
    // before the early return for a rank that brings no new slot.
    GetArrows().InstantiateArrow(info.RunTrainNum());
    GetArrows().SetArrowCount();
    if (SlotCount() >= info.HaveTrainNum()) {
        return;
    }
    // Each pass adds one slot, so growing from 9 to 11 makes slots 9 and 10. The sound below plays
    // once, however many were added.
    while (SlotCount() < info.HaveTrainNum()) {
        AddHaveTrain();
    }
    SoundManager::Instance()->PlaySE(YardAssets::cSlotsAddedSound);
}

void TrainManager::AddHaveTrain() {
    const std::int32_t index = SlotCount();
    InstantiateZabuton(index);
    mTrainDic.emplace_back(); // the new slot's index is the old count
    NoteYardChanged();
}

// A toggle: each call flips the yard's flag and passes the new value to every train on a slot.
void TrainManager::ChangeBoost() {
    mIsBoost = !mIsBoost;
    for (std::int32_t slot = 0; slot < SlotCount(); ++slot) {
        const engine::Ref<Train>& train = mTrainDic[static_cast<std::size_t>(slot)];
        if (Train* t = train.Get()) {
            t->ChangeBoost(mIsBoost);
        }
    }
}

void TrainManager::ChangeActive(bool active) {
    mIsActive = active;
    for (std::int32_t slot = 0; slot < SlotCount(); ++slot) {
        const engine::Ref<Train>& train = mTrainDic[static_cast<std::size_t>(slot)];
        if (Train* t = train.Get()) {
            t->SetIsActive(active);
        }
    }
}

// Restarts the idle count and removes the hint if one is up. Besides touches, it serves
// HoldIdleHint and a search that found no candidates. Clearing the reference lets OnFrame count
// again.
void TrainManager::TouchScreen() {
    mLeaveTime = 0;
    if (TrainInformation* hint = mTrainInformation.Get()) {
        GetEngine().Destroy(hint->Object());
    }
    mTrainInformation.Reset();
}

// While held, OnFrame keeps the count at 0, so after the release the full waiting time passes
// before a hint can come.
void TrainManager::HoldIdleHint(bool held) {
    mIdleHintHeld = held;
    if (held) {
        TouchScreen();
    }
}

// False means that no normal train is standing, and OnFrame then starts the wait over. True covers
// both a hint that was made and a yard with nothing to suggest; in the second case the count stays
// at its threshold and the next frame asks again.
bool TrainManager::SelectTrainInfo() {
    // Nothing to suggest in this very yard last time: nothing now either.
    const std::int32_t running = GetArrows().RunTrainNum();
    const std::int32_t limit = UserData::Instance()->GetNowUserData().RunTrainNum();
    if (mIdleRevision == mYardRevision && mIdleRunLimit == limit && mIdleRunning == running) {
        return true;
    }
    std::vector<Train*>& candidates = mHintCandidates; // standing normal trains, in slot order
    candidates.clear();
    for (std::int32_t slot = 0; slot < SlotCount(); ++slot) {
        const engine::Ref<Train>& ref = mTrainDic[static_cast<std::size_t>(slot)];
        Train* train = ref.Get();
        if (train != nullptr && train->State() == eTrainState::STOP && train->ID() < cSpecialID) {
            candidates.push_back(train);
        }
    }
    if (candidates.empty()) {
        return false;
    }
    Train* highest = nullptr;
    Train* pairFirst = nullptr;
    Train* pairSecond = nullptr;
    // Finds the first pair of equal level in slot order: levels 3, 5, 3, 5 on slots 0 to 3 give
    // slots 0 and 2. The search stops at a pair, so `highest` covers all candidates only when
    // there is none, which is the case it is used in.
    for (Train* candidate : candidates) {
        if (highest == nullptr || candidate->Level() > highest->Level()) {
            highest = candidate;
        }
        for (Train* other : candidates) {
            if (other != candidate && other->Level() == candidate->Level()) {
                pairFirst = candidate;
                pairSecond = other;
                break;
            }
        }
        if (pairFirst != nullptr) {
            break;
        }
    }
    engine::Vec3 from;
    engine::Vec3 to;
    // A pair goes before sending a train off. The start area is suggested only while fewer trains
    // run than the limit allows, and then for the highest standing train.
    if (pairFirst != nullptr) {
        from = pairFirst->BasePosition();
        to = pairSecond->BasePosition();
    } else if (running < limit) {
        const auto areas = GetEngine().FindObjectsWithTag("StartArea");
        if (areas.empty()) {
            // Nothing is remembered here, so the next frame searches again.
            return true;
        }
        from = highest->BasePosition();
        to = areas.front()->Transform().AnchoredPosition();
    } else {
        // Nothing to suggest now; looked at again once the yard, its run limit or the running count changes.
        mIdleRevision = mYardRevision;
        mIdleRunLimit = limit;
        mIdleRunning = running;
        return true;
    }
    // Made at the top level, then placed in the train root keeping where it is on screen.
    SceneObject& holder = GetEngine().CreateObject("Train Info");
    holder.Transform().SetLocalScale(engine::cSceneUnit); // a top-level object measures in scene units
    holder.Transform().SetParent(&mTrainRoot->Transform(), true);
    TrainInformation& hint = holder.AddComponent<TrainInformation>();
    // SetInfo shrinks the holder from the scale it has and places it relative to its parent, so it
    // has to come after the scale and parent are set.
    hint.SetInfo(from, to);
    holder.Transform().SetSize({200.0f, 200.0f});
    // While this reference is set, OnFrame stops counting and asks for no second hint.
    mTrainInformation.Reset(&hint);
    return true;
}

// Brings the slot labels up to date. A level shows for a running, standing or held train; for an
// empty slot or any other state, such as a box, the text is cleared and the plate hidden.
void TrainManager::SetZabutonInfo(std::int32_t /*level*/) {
    if (mMarkersRevision == mYardRevision) {
        return; // the slots show what they showed
    }
    mMarkersRevision = mYardRevision;
    for (std::int32_t slot = 0; slot < SlotCount(); ++slot) {
        const engine::Ref<Train>& ref = mTrainDic[static_cast<std::size_t>(slot)];
        if (static_cast<std::size_t>(slot) >= mTrainLevelList.size()) {
            break;
        }
        engine::Label* label = mTrainLevelList[static_cast<std::size_t>(slot)].Get();
        if (label == nullptr) {
            continue;
        }
        const Train* train = ref.Get();
        const bool shown =
            train != nullptr && (train->State() == eTrainState::RUN || train->State() == eTrainState::STOP ||
                                 train->State() == eTrainState::HOLD);
        // A slot whose marker shows what it showed before is left alone.
        const std::int32_t level = shown ? train->Level() : 0;
        if (mShownLevels.size() <= static_cast<std::size_t>(slot)) {
            mShownLevels.resize(static_cast<std::size_t>(slot) + 1);
        }
        ShownLevel& last = mShownLevels[static_cast<std::size_t>(slot)];
        // The label is part of the comparison, so a slot that gets a different label is written
        // again even when its train is the same.
        if (last.mLabel == label && last.mShown == shown && last.mLevel == level) {
            continue;
        }
        last = {label, shown, level};
        label->mText = shown ? std::to_string(train->Level()) : std::string();
        if (engine::RectTransform* plate = label->Transform().Parent()) {
            plate->Object().SetActive(shown);
        }
    }
}

void TrainManager::InstantiateZabuton() {
    for (std::int32_t i = 0; i < SlotCount(); ++i) {
        InstantiateZabuton(i);
    }
}

// Places the marker 50 units below the train's own position: for slot 0 that is (-235, 295).
// Labels are appended, not placed by index, so markers have to be made in slot order, as the loop
// above and AddHaveTrain do.
void TrainManager::InstantiateZabuton(std::int32_t index) {
    SceneObject* marker = GetEngine().Instantiate(YardAssets::cZabutonTemplate, mZabutonRoot.Get());
    if (marker == nullptr) {
        return;
    }
    marker->Transform().SetAnchoredPosition(GetTrainPosition(index) + engine::Vec3{0.0f, -50.0f, 0.0f});
    Zabuton* zabuton = marker->GetComponent<Zabuton>();
    if (zabuton != nullptr) {
        zabuton->SetIndex(index);
        mTrainLevelList.emplace_back(zabuton->LevelLabel());
    }
    if (static_cast<std::size_t>(index) >= mZabutons.size()) {
        mZabutons.resize(static_cast<std::size_t>(index) + 1);
    }
    mZabutons[static_cast<std::size_t>(index)].Reset(marker);
    NoteYardChanged();
}

// Clears the trains but keeps the slots and their markers, so the yard has as many places as
// before.
void TrainManager::AllDestroy() {
    // Searches by tag, not by slot, so a tagged train that has already lost its slot goes too.
    for (SceneObject* object : GetEngine().FindObjectsWithTag(Train::cTag)) {
        GetEngine().Destroy(*object);
    }
    for (std::int32_t slot = 0; slot < SlotCount(); ++slot) {
        SetSlot(slot, nullptr);
    }
    // Merges in progress go with their trains; left running, one would put its result back into
    // the cleared yard.
    mSynthesisList.clear();
    GetArrows().ResetArrow();
}

// Every frame -------------------------------------------------------------------------------

void TrainManager::OnFrame() {
    // Runs before the merges, so a slot that a merge frees in this frame is offered to the waiting
    // boxes in the next one.
    PlaceWaitingBoxes();
    AdvanceMerges();
    if (mIdleHintHeld) {
        mLeaveTime = 0;
    } else if (!mTrainInformation) {
        // Held at the threshold once there: a yard with nothing to suggest asks again every frame
        // for as long as it is left alone, and the count never wraps.
        mLeaveTime = std::min(mLeaveTime + 1, cInfoUpToTime);
        if (mLeaveTime >= cInfoUpToTime && !SelectTrainInfo()) {
            TouchScreen();
        }
    }
    // Comes last, so the labels already show what the boxes and merges changed in this frame.
    SetZabutonInfo();
}

void TrainManager::AdvanceMerges() {
    // The index moves on only when nothing was erased. If the second of three merges ends, the
    // third slides to index 1 and still gets its step in this frame.
    for (std::size_t i = 0; i < mSynthesisList.size();) {
        ::TrainSynthesis& merge = *mSynthesisList[i];
        if (merge.MainLoop() || merge.IsDeclined()) {
            mSynthesisList.erase(mSynthesisList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void TrainManager::PlaceWaitingBoxes() {
    // Oldest first, each on the lowest free slot; the others keep their places in the list until
    // more slots free up. Every box that was won arrives.
    while (!mTrainStock.empty()) {
        const std::int32_t slot = FreeSlot();
        if (slot < 0) {
            return;
        }
        const std::int32_t id = mTrainStock.front();
        // Taken off the list before it is built, so the same box cannot be placed twice. Each pass
        // shortens the list, so the loop ends even if slots remain.
        mTrainStock.erase(mTrainStock.begin());
        InstantiateTrain(id, slot, eTrainState::BOX_BONUS, false);
    }
}

// Saving ------------------------------------------------------------------------------------

void TrainManager::Save() {
    if (!mIsLoad) {
        return; // start-up has not restored the yard yet: the file keeps the saved one
    }
    // These five lists run in parallel: entry i of each describes the same train. Empty slots
    // leave no entry, which is why the slot number is stored as well.
    std::vector<std::int32_t> ids;
    std::vector<std::int32_t> states;
    std::vector<std::int32_t> positions;
    std::vector<float> lapTimes;
    std::vector<std::int32_t> rares;
    for (std::int32_t slot = 0; slot < SlotCount(); ++slot) {
        const engine::Ref<Train>& ref = mTrainDic[static_cast<std::size_t>(slot)];
        if (const Train* train = ref.Get()) {
            // Boxes, held and merging trains all come back as standing trains.
            ids.push_back(train->ID());
            // 2 stands for running and 1 for everything else; Load reads them back the same way.
            states.push_back(train->State() == eTrainState::RUN ? 2 : 1);
            positions.push_back(slot);
            lapTimes.push_back(train->GetAnimationTime());
            rares.push_back(train->Rare() ? 1 : 0);
        }
    }
    std::vector<std::int32_t> countIds;
    std::vector<std::int32_t> counts;
    std::vector<std::int32_t> rareCounts;
    // Covers the whole catalogue, so trains that were made once but are no longer in the yard keep
    // their counts.
    for (const std::int32_t id : mCatalogueOrder) {
        countIds.push_back(id);
        counts.push_back(mTrainCountList.at(id));
        rareCounts.push_back(mRareTrainCount.at(id));
    }
    SaveData::SetInt("mHighestTrain", mHighestTrain);
    SaveData::SetList("haveTrainID", ids);
    SaveData::SetList("haveTrainState", states);
    SaveData::SetList("haveTrainPosition", positions);
    SaveData::SetList("haveTrainAnimTime", lapTimes);
    SaveData::SetList("rareTrain", rares);
    SaveData::SetList("trainID", countIds);
    SaveData::SetList("trainCount", counts);
    SaveData::SetList("rareTrainCount", rareCounts);
    SaveData::SetList(cWaitingBoxesKey, mTrainStock);
    // A failed write is logged and the game goes on; the next call collects everything afresh.
    if (!SaveData::Save()) {
        engine::Log::Error("could not write the save file");
    }
}

namespace {

/// A saved count cannot be negative; one that is gets 0 and an error line.
std::int32_t SavedCount(std::int32_t count, const char* what, std::int32_t id) {
    if (count >= 0) {
        return count;
    }
    engine::Log::Error(std::string("saved ") + what + " of train " + std::to_string(id) + " is negative (" +
                       std::to_string(count) + "); counted as 0");
    return 0;
}

} // namespace

void TrainManager::LoadWaitingBoxes() {
    mTrainStock.clear();
    const auto saved = SaveData::GetList<std::int32_t>(cWaitingBoxesKey).value_or(std::vector<std::int32_t>{});
    // Unknown identifiers are sorted out before the limit is tested, so they take no place from
    // boxes that can be built. The first known box beyond the limit ends the loop.
    for (const std::int32_t id : saved) {
        if (GetTrainData(id) == nullptr) {
            engine::Log::Error("saved waiting bonus box " + std::to_string(id) +
                               " is not in the catalogue; it is dropped");
        } else if (mTrainStock.size() >= cMaxWaitingBoxes) {
            engine::Log::Error("saved waiting bonus boxes beyond " + std::to_string(cMaxWaitingBoxes) +
                               " are dropped (" + std::to_string(saved.size()) + " saved)");
            break;
        } else {
            mTrainStock.push_back(id);
        }
    }
}

// Restores the waiting boxes, counters and highest train first, then the yard. When a main train
// list is absent it returns false before making any slot or marker, so OnFirstFrame can set up a
// new yard without doubling them.
bool TrainManager::Load() {
    // The bonus boxes that were waiting for a slot wait on; they land from the first frame.
    LoadWaitingBoxes();
    const auto countIds = SaveData::GetList<std::int32_t>("trainID");
    const auto counts = SaveData::GetList<std::int32_t>("trainCount");
    const auto rareCounts = SaveData::GetList<std::int32_t>("rareTrainCount").value_or(std::vector<std::int32_t>{});
    if (countIds && counts) {
        // Stops at the shorter list. Catalogue trains without a saved counter keep the 0 that
        // LoadTrainData gave them.
        for (std::size_t i = 0; i < countIds->size() && i < counts->size(); ++i) {
            const std::int32_t id = (*countIds)[i];
            // Needed because operator[] below would add an entry for an identifier that has no
            // catalogue row.
            if (!mTrainCountList.contains(id)) {
                engine::Log::Error("saved counter of train " + std::to_string(id) +
                                   ", which is not in the catalogue, is dropped");
                continue;
            }
            mTrainCountList[id] = SavedCount((*counts)[i], "count", id);
            mRareTrainCount[id] = i < rareCounts.size() ? SavedCount(rareCounts[i], "rare count", id) : 0;
        }
    }
    // The highest train is a normal level: the box table and the background are keyed by it.
    const std::int32_t highest = SaveData::GetInt("mHighestTrain", 1);
    mHighestTrain = std::clamp(highest, 1, cMaxLevel);
    if (mHighestTrain != highest) {
        engine::Log::Error("saved mHighestTrain " + std::to_string(highest) + " is not a train level; it is now " +
                           std::to_string(mHighestTrain));
    }

    const auto ids = SaveData::GetList<std::int32_t>("haveTrainID");
    const auto states = SaveData::GetList<std::int32_t>("haveTrainState");
    const auto positions = SaveData::GetList<std::int32_t>("haveTrainPosition");
    const auto lapTimes = SaveData::GetList<float>("haveTrainAnimTime").value_or(std::vector<float>{});
    const auto rares = SaveData::GetList<std::int32_t>("rareTrain").value_or(std::vector<std::int32_t>{});
    if (!ids || !states || !positions) {
        return false;
    }
    // The shortest list decides: lengths 5, 4 and 5 restore four trains. Lap times and rarity are
    // left out, because a missing entry there has a usable default: no lap position is set, and
    // the train is not rare.
    const std::size_t saved = std::min({ids->size(), states->size(), positions->size()});
    if (ids->size() != saved || states->size() != saved || positions->size() != saved) {
        engine::Log::Error("the saved train lists differ in length (" + std::to_string(ids->size()) + ", " +
                           std::to_string(states->size()) + ", " + std::to_string(positions->size()) +
                           "); the trains beyond the shortest are dropped");
    }
    const UserDataInfo& rank = UserData::Instance()->GetNowUserData();
    // Slots and markers have to stand before the first train, since Build writes straight into its
    // slot's entry.
    AddEmptySlots(rank.HaveTrainNum());
    InstantiateZabuton();
    GetArrows().InstantiateArrow(rank.RunTrainNum());

    // Trains whose slot is outside the yard or taken by an earlier train keep their place in the
    // yard: they are parked on the lowest free slots once every train with a good slot stands.
    std::vector<std::size_t> homeless;
    std::int32_t running = 0;
    // Puts saved entry i on the given slot. `running` is shared by both passes below, so trains
    // with a good slot claim the run limit first, and a parked one comes back standing once it is
    // used up.
    auto build = [&](std::size_t i, std::int32_t slot) {
        const std::int32_t id = (*ids)[i];
        bool run = (*states)[i] == 2;
        if (run && running >= rank.RunTrainNum()) {
            engine::Log::Error("saved train " + std::to_string(id) + " on slot " + std::to_string(slot) +
                               " runs beyond the " + std::to_string(rank.RunTrainNum()) +
                               " trains allowed to run; it comes back standing");
            run = false;
        }
        running += run ? 1 : 0;
        const bool rare = i < rares.size() && rares[i] == 1;
        // The saved variant comes back as it was: no rarity roll.
        engine::SceneObject* object = Build(id, slot, run ? eTrainState::RUN : eTrainState::STOP, rare, false);
        if (run && i < lapTimes.size()) {
            // A lap position is a fraction of the lap.
            object->GetComponent<Train>()->SetAnimationTime(std::clamp(lapTimes[i], 0.0f, 1.0f));
        }
    };
    for (std::size_t i = 0; i < saved; ++i) {
        const std::int32_t id = (*ids)[i];
        const std::int32_t slot = (*positions)[i];
        // Has to be tested before building, because Build throws for an identifier without a
        // catalogue row.
        if (GetTrainData(id) == nullptr) {
            engine::Log::Error("saved train " + std::to_string(id) + " is not in the catalogue; it is dropped");
            continue;
        }
        // This only reports; `build` compares the state with 2, so any other value gives a
        // standing train.
        if (const std::int32_t state = (*states)[i]; state != 1 && state != 2) {
            engine::Log::Error("saved train " + std::to_string(id) + " has the unknown state " + std::to_string(state) +
                               "; it comes back standing");
        }
        if (!HasSlot(slot) || TrainAt(slot) != nullptr) {
            homeless.push_back(i);
            continue;
        }
        build(i, slot);
    }
    // A second pass keeps a displaced train from taking a later one's place. With saved slots 0, 0
    // and 1, the second train waits until the third stands on slot 1 and is then parked on slot 2.
    for (const std::size_t i : homeless) {
        const std::int32_t id = (*ids)[i];
        const std::string where = "saved train " + std::to_string(id) + " on slot " + std::to_string((*positions)[i]) +
                                  (HasSlot((*positions)[i]) ? " (taken twice)" : " (outside the yard)");
        std::int32_t free = -1;
        // Sees the trains parked just before as well, because Build fills the slot's entry at
        // once.
        for (std::int32_t slot = 0; slot < SlotCount(); ++slot) {
            const engine::Ref<Train>& train = mTrainDic[static_cast<std::size_t>(slot)];
            if (!train) {
                free = slot;
                break;
            }
        }
        if (free < 0) {
            engine::Log::Error(where + " finds no free slot; it is dropped");
            continue;
        }
        engine::Log::Error(where + " is parked on slot " + std::to_string(free));
        build(i, free);
    }
    // True even if every saved train was dropped: the yard counts as restored, and OnFirstFrame
    // adds no starting box.
    return true;
}
