/*
 * Runs one merge of two equal-level trains as a frame-counted sequence. SynthesisTrain locks both
 * trains, fixes the result's identifier through Check and starts the counter mGosei at 1. MainLoop
 * then advances one step per call: the pair spreads apart, closes in again, is replaced in Swap by
 * the new train, which pulses, and the experience is paid at the end. A special train in the pair
 * halts the counter until Yes or No is called.
 */
#include "yard/TrainSynthesis.h"

#include "economy/CoreEvents.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "hud/HudAssets.h"
#include "hud/SoundManager.h"
#include "yard/EffectManager.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"
#include "yard/YardAssets.h"

#include <algorithm>
#include <initializer_list>

using engine::Vec3;

namespace {

/// Drone prizes taken so far.
std::int32_t BonusCount() { return CoreEvents::Of(engine::Engine::Current()).DronePrizes(); }

// True for an empty list, since no identifier then falls short.
bool AllCountsAtLeast(const TrainManager& yard, std::initializer_list<std::int32_t> ids, std::int32_t count) {
    return std::all_of(ids.begin(), ids.end(), [&](std::int32_t id) { return yard.GetTrainTotalCount(id) >= count; });
}

} // namespace

// Returns the result's identifier, or -1 with both trains set to STOP and no merge begun. Only
// equality of levels is tested here, so the caller must keep top-level pairs out: Check would
// otherwise give an identifier past the last normal train.
std::int32_t TrainSynthesis::SynthesisTrain(Train& a, Train& b) {
    if (a.Level() != b.Level()) {
        a.ChangeState(eTrainState::STOP);
        b.ChangeState(eTrainState::STOP);
        return -1;
    }
    mGosei = 1;
    mGoseiTrain = {engine::Ref<Train>(a), engine::Ref<Train>(b)};
    mExpResult = 0;
    mIsNewTrain = false;
    // Kept apart from the train because Swap destroys both trains and still needs the slot for the
    // result.
    mTargetKey = b.Key();
    a.Transform().SetAnchoredPosition(b.BasePosition());
    b.Transform().SetAnchoredPosition(b.BasePosition());
    a.ChangeState(eTrainState::GOSEI);
    b.ChangeState(eTrainState::GOSEI);
    mNewID = Check(a);
    CoreEvents& events = CoreEvents::Of(engine::Engine::Current());
    // The event goes out when the merge starts, before the result exists. A special result is
    // announced each time but leaves mIsNewTrain false, so it earns no doubled experience in Swap.
    if (mNewID >= TrainManager::cSpecialID) {
        events.mNewTrainMade.Emit(mNewID, b.ID());
    } else if (TrainManager::Instance()->HighestTrain() < mNewID) {
        events.mNewTrainMade.Emit(mNewID, b.ID());
        mIsNewTrain = true;
    }
    return mNewID;
}

// Only the identifier of the train passed in, the dropped one, selects a special outcome; a
// partner of equal level but another identifier has no say.
std::int32_t TrainSynthesis::Check(const Train& data) {
    const TrainManager& yard = *TrainManager::Instance();
    const eRailState rail = GameManager::Instance()->RailState();
    // The conditions are tested first, so no random number is used up when they fail. The limit is
    // inclusive: atMost 5 accepts 0 to 5, six draws in 100.
    engine::Random& random = data.GetEngine().GetRandom();
    // Each special outcome needs all its conditions, then a draw from 0 to 99.
    auto lucky = [&](bool conditions, int atMost) { return conditions && random.Range(0, 100) <= atMost; };
    struct Outcome {
        std::uint64_t mExp;
        std::int32_t mID;
        const char* mLog;
    };
    std::optional<Outcome> special;
    switch (data.ID()) {
    case 6:
        if (lucky(yard.GetTrainTotalCount(3) >= 50, 5)) {
            special = Outcome{20000, 50, "スケバン誕生"};
        }
        break;
    case 13:
        if (lucky(BonusCount() >= 50 && rail >= eRailState::FOUR, 3)) {
            special = Outcome{2000000, 51, "溶解女誕生"};
        }
        break;
    case 20:
        if (lucky(AllCountsAtLeast(yard, {2, 3, 9, 12, 16, 19}, 10), 5)) {
            special = Outcome{200000000, 52, "店長誕生"};
        }
        break;
    case 27:
        if (lucky(BonusCount() >= 100 && yard.GetTrainTotalCount(18) >= 50 && rail == eRailState::TEN, 5)) {
            special = Outcome{2000000000, 53, "金誕生"};
        }
        break;
    default:
        break;
    }
    if (special) {
        mExpResult += special->mExp;
        engine::Log::Info(special->mLog);
        return special->mID;
    }
    // A normal train's identifier equals its level, so level + 1 names the next train: two of
    // level 7 give identifier 8.
    return data.Level() + 1;
}

// Returns true once, on the frame the merge finishes; while paused, idle or still running it
// returns false.
bool TrainSynthesis::MainLoop() {
    if (mIsPause || mGosei < 1) {
        return false;
    }
    // The first call after SynthesisTrain sees 2.
    const int g = ++mGosei;
    Train* dropped = mGoseiTrain[0].Get();
    Train* target = mGoseiTrain[1].Get();
    const Vec3 home = TrainManager::GetTrainPosition(mTargetKey);
    auto glide = [](Train* train, Vec3 to) {
        if (train != nullptr) {
            // Covers a tenth of the remaining distance per frame: 100 away becomes 90, then 81.
            train->Transform().SetAnchoredPosition(engine::Lerp(train->Transform().AnchoredPosition(), to, 0.1f));
        }
    };
    if (g >= 2 && g <= cAskFrame) {
        glide(dropped, home + Vec3{-cSpread, 0.0f, 0.0f});
        glide(target, home + Vec3{cSpread, 0.0f, 0.0f});
        const bool special = (dropped != nullptr && dropped->ID() >= TrainManager::cSpecialID) ||
                             (target != nullptr && target->ID() >= TrainManager::cSpecialID);
        if (g == cAskFrame && special) {
            // Merging a special train away asks the player first; the merge waits for the answer.
            CoreEvents::Of(engine::Engine::Current()).mSpecialMergeAsked.Emit(*this);
            mIsPause = true;
        }
    } else if (g <= cSwapFrame) {
        glide(dropped, home);
        glide(target, home);
        if (g == cSwapFrame) {
            Swap();
        }
    } else if (g <= 50) {
        if (engine::SceneObject* result = mResultTrain.Get()) {
            // Grows through frame 40, then shrinks for ten frames.
            const float step = g <= 40 ? cScaleRate : -cScaleRate;
            const Vec3 scale = result->Transform().LocalScale();
            result->Transform().SetLocalScale(Vec3{scale.x + step, scale.y + step, scale.z + step});
        }
    } else if (g == cEndFrame) {
        // Zero makes further calls return at once, so the experience cannot be paid twice.
        mGosei = 0;
        mResultTrain.Reset();
        UserData::Instance()->AddExp(mExpResult);
        return true;
    }
    return false;
}

void TrainSynthesis::Swap() {
    TrainManager& yard = *TrainManager::Instance();
    engine::Engine& engine = engine::Engine::Current();
    for (auto& train : mGoseiTrain) {
        if (Train* t = train.Get()) {
            // The slot is vacated before the train is destroyed, and the target's slot must be
            // free before the result is created on it.
            yard.EmptySlot(t->Key());
            engine.Destroy(t->Object());
        }
        train.Reset();
    }
    engine::SceneObject* result = yard.CreateTrain(mNewID, mTargetKey, eTrainState::STOP);
    mResultTrain.Reset(result);
    const Train* made = result != nullptr ? result->GetComponent<Train>() : nullptr;
    // Without a result the level experience is skipped, but MainLoop still runs on to its end
    // frame and pays what Check added.
    if (made == nullptr) {
        return;
    }
    const auto level = static_cast<std::uint64_t>(made->Level());
    // A first-time level 8 train adds 16, a repeat 8; a rare one brings 32 more below.
    mExpResult += mIsNewTrain ? level * 2 : level;
    if (made->Rare()) {
        mRareExp = level * 4; // granted at once, apart from the rest
        UserData::Instance()->AddExp(mRareExp);
    }
    const Vec3 at = made->Transform().AnchoredPosition();
    // The burst plays in the yard's effect layer, over the trains and under every window.
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->Spawn(YardAssets::cMergeEffectTemplate, made->Transform().WorldPosition(), 1.0f);
    }
    engine.Instantiate(HudAssets::cAddExpTemplate, &yard.UILayer(), at);
    SoundManager::Instance()->PlaySE(YardAssets::cMergeSound);
}

// The counter stood still during the pause, so the next MainLoop call goes on with the frame after
// the question.
void TrainSynthesis::Yes() { mIsPause = false; }

// Frees both trains but leaves the pause set, so MainLoop never reaches the swap; mDeclined marks
// the merge as refused.
void TrainSynthesis::No() {
    for (auto& train : mGoseiTrain) {
        if (Train* t = train.Get()) {
            t->ChangeState(eTrainState::STOP);
        }
    }
    mDeclined = true;
}
