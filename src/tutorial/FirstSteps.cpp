/*
 * Runs a hand-pointer guide over the yard, one decision a frame. OnFirstFrame decides whether to
 * teach at all, reads what a resumed game has done and creates the three pictures; until then
 * OnFrame does nothing. After that OnFrame takes a snapshot with Gather, asks MayShow whether
 * pointing is allowed, lets Choose pick a step from the snapshot alone, and has Animate draw it.
 * mMerged and mSent only ever turn true here, so a lesson learnt stays learnt. Finish ends the
 * teaching, from OnFirstFrame or from inside Gather.
 */
#include "tutorial/FirstSteps.h"

#include "economy/CoreEvents.h"
#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/DrawMotion.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"
#include "engine/TriggerArea.h"
#include "windows/SceneManagers.h"
#include "yard/Arrows.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"
#include "yard/YardAssets.h"

#include <algorithm>
#include <cmath>

namespace {

/// Slow at both ends.
float Smooth(float t) {
    // The clamp lets callers pass times outside their range: they get exactly 0 or 1, so products
    // of two ramps hold steady between them.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

/// Progress of `time` through the frames [from, to), eased, 0 before and 1 after.
float Between(int time, int from, int to) {
    // `from` and `to` must differ, since their distance is the divisor. Between(35, 20, 80) is a
    // quarter of the way and eases to 0.0625 * 2.5 = 0.156.
    return Smooth(static_cast<float>(time - from) / static_cast<float>(to - from));
}

engine::Vec2 Mix(engine::Vec2 a, engine::Vec2 b, float t) { return a + (b - a) * t; }

bool IsBox(eTrainState state) {
    return state == eTrainState::BOX || state == eTrainState::BOX_SHOP || state == eTrainState::BOX_BONUS;
}

} // namespace

FirstStepsAnswers& FirstStepsAnswers::Of(engine::Engine& engine) { return engine.Registry<FirstStepsAnswers>(); }

// The choice ------------------------------------------------------------------------------------

FirstSteps::Step FirstSteps::Choose(const Facts& facts) {
    using eWhat = Slot::eWhat;
    Step step;
    const auto firstBox = [&]() -> std::int32_t {
        for (std::size_t i = 0; i < facts.mSlots.size(); ++i) {
            if (facts.mSlots[i].mWhat == eWhat::BOX) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    };
    // The lessons are strictly ordered: as long as nothing has merged, neither a run nor a
    // purchase is suggested, even if one is possible.
    if (!facts.mMerged) {
        for (std::size_t a = 0; a < facts.mSlots.size(); ++a) {
            const Slot& first = facts.mSlots[a];
            // Trains at cMaxLevel are passed over, so two of them never count as a pair.
            if (first.mWhat != eWhat::STANDING || first.mLevel >= TrainManager::cMaxLevel) {
                continue;
            }
            // Starting after `a` looks at a pair once and never matches a train with itself. With
            // standing levels 1, 2, 2, 1 the result is slots 0 and 3, because the outer slot
            // decides.
            for (std::size_t b = a + 1; b < facts.mSlots.size(); ++b) {
                const Slot& second = facts.mSlots[b];
                if (second.mWhat == eWhat::STANDING && second.mLevel == first.mLevel) {
                    step.mKind = Step::eKind::DRAG;
                    step.mSlot = static_cast<std::int32_t>(a);
                    step.mFrom = first.mHome;
                    step.mTo = second.mHome;
                    return step;
                }
            }
        }
        // No pair yet: the way to one is the box still to open.
        if (const std::int32_t box = firstBox(); box >= 0) {
            step.mKind = Step::eKind::TAP_SLOT;
            step.mSlot = box;
        }
        return step;
    }
    if (!facts.mSent) {
        const Slot* highest = nullptr;
        for (std::size_t i = 0; i < facts.mSlots.size(); ++i) {
            const Slot& slot = facts.mSlots[i];
            // The strict comparison keeps the earliest slot among equals: levels 3, 5, 5 give slot
            // 1.
            if (slot.mWhat == eWhat::STANDING && (highest == nullptr || slot.mLevel > highest->mLevel)) {
                highest = &slot;
                step.mSlot = static_cast<std::int32_t>(i);
            }
        }
        if (highest == nullptr || !facts.mRunSlotFree) {
            // The search has already written a slot; clearing it makes this answer equal to an
            // empty step.
            step.mSlot = -1;
        } else {
            step.mKind = Step::eKind::DRAG;
            step.mFrom = highest->mHome;
            step.mTo = facts.mStartArea;
        }
        return step;
    }
    // The name is needed as well as the permission, because OnFrame finds the button by it.
    if (facts.mCanBuy && !facts.mBuyButton.empty()) {
        step.mKind = Step::eKind::TAP_BUTTON;
        step.mButton = facts.mBuyButton;
    }
    return step;
}

// In the scene -------------------------------------------------------------------------------------

void FirstSteps::GreetingEnded() {
    if (!mAwaitingGreeting) {
        return; // no greeting was awaited: this is not the end of a new game's greeting
    }
    // Cleared before the box is made, so a repeated call returns above and brings no further box.
    mAwaitingGreeting = false;
    TrainManager* yard = TrainManager::Instance();
    // A yard that has merged before (a player starting over by name) needs no second box.
    if (mTeaching && yard != nullptr && yard->HighestTrain() <= cSecondBoxLevel) {
        yard->CreateTrain(cSecondBoxLevel, false, eTrainState::BOX);
    }
}

void FirstSteps::OnFirstFrame() {
    const SceneManagers* scenes = SceneManagers::Instance();
    const FirstStepsAnswers& answers = FirstStepsAnswers::Of(GetEngine());
    // The lessons are the tutorial's: a game without it, or one whose tutorial was finished or
    // that has bought already, is past them.
    mTeaching = scenes != nullptr && scenes->HasTutorial() && !CoreEvents::Of(GetEngine()).TutorialFinished() &&
                !(answers.mHasBought && answers.mHasBought());
    // Set on both paths, since it only says that the decision has been made; mTeaching says how it
    // turned out.
    mStarted = true;
    if (!mTeaching) {
        Finish();
        return;
    }
    // What a resumed game has done already.
    if (const TrainManager* yard = TrainManager::Instance()) {
        // A highest level above 1 is taken as proof of an earlier merge.
        mMerged = yard->HighestTrain() > 1;
        mSent = yard->GetArrows().RunTrainNum() > 0;
    }
    if (const UserData* record = UserData::Instance()) {
        // Recorded profit also counts as a run, for a game resumed while no train is out.
        mSent = mSent || record->TotalProfit() > 0;
    }
    if (TrainManager* yard = TrainManager::Instance()) {
        // Held for as long as the lessons last; Finish releases it.
        yard->HoldIdleHint(true);
    }

    // The dragged train's picture goes under the hand; the ring of a tap spreads under it too.
    engine::Image& ghost = engine::Layout::Picture(Object(), "GuideGhost", "", {}, {200.0f, 140.0f});
    mGhost.Reset(&ghost);
    engine::Image& ring =
        engine::Layout::Picture(Object(), "GuideRing", YardAssets::cRingSprite, {}, {cRingSize, cRingSize});
    mRing.Reset(&ring);
    engine::Image& hand =
        engine::Layout::Picture(Object(), "GuideHand", YardAssets::cHandSprite, {}, {cHandSize, cHandSize});
    mHand.Reset(&hand);
    // Called after the three references are set, since Hide switches the pictures off through
    // them.
    Hide();
}

// May run before the pictures exist, when OnFirstFrame finds nothing to teach; Hide copes with the
// empty references.
void FirstSteps::Finish() {
    mTeaching = false;
    Hide();
    if (TrainManager* yard = TrainManager::Instance()) {
        yard->HoldIdleHint(false);
    }
    PauseFrames();
}

bool FirstSteps::MayShow() const {
    const SceneManagers* scenes = SceneManagers::Instance();
    if (mAwaitingGreeting || scenes == nullptr || scenes->State() != SceneState::Main) {
        return false;
    }
    for (const engine::RectTransform* window : scenes->InterfaceRoot().Transform().Children()) {
        const auto* motion = window->Object().GetComponent<engine::DrawMotion>();
        if (motion != nullptr && motion->IsAfterimage()) {
            continue; // the fading picture of a window already closed takes no touch and hides nothing
        }
        if (window->Object().IsActiveSelf()) {
            return false; // the hand never stands over or beside a window
        }
    }
    const TrainManager* yard = TrainManager::Instance();
    // A yard that is not active rules the hand out even on the main screen with no window up.
    if (yard == nullptr || !yard->IsActive()) {
        return false;
    }
    for (std::int32_t slot = 0; slot < yard->SlotCount(); ++slot) {
        if (const Train* train = yard->TrainAt(slot); train != nullptr && train->State() == eTrainState::HOLD) {
            return false; // the player's own finger is on a train
        }
    }
    return true;
}

// More than a read: it also records progress in mMerged and mSent and can end the lessons, so
// OnFrame must check mTeaching again afterwards.
FirstSteps::Facts FirstSteps::Gather() {
    Facts facts;
    const TrainManager* found = TrainManager::Instance();
    if (found == nullptr) {
        // Without a yard the facts stay at their defaults, from which Choose picks nothing.
        return facts;
    }
    const TrainManager& yard = *found;
    // One entry per yard slot, empty ones included, so that an index chosen by Choose can be
    // handed straight to TrainAt.
    facts.mSlots.resize(static_cast<std::size_t>(yard.SlotCount()));
    bool shopBox = false;
    for (std::int32_t i = 0; i < yard.SlotCount(); ++i) {
        const Train* train = yard.TrainAt(i);
        if (train == nullptr) {
            continue;
        }
        Slot& slot = facts.mSlots[static_cast<std::size_t>(i)];
        slot.mLevel = train->Level();
        slot.mHome = train->BasePosition().xy();
        // A box still coming down stays EMPTY, so the hand does not point at it before it lands.
        if (IsBox(train->State()) && train->HasLanded()) {
            slot.mWhat = Slot::eWhat::BOX;
        } else if (train->State() == eTrainState::STOP && train->ID() < TrainManager::cSpecialID) {
            slot.mWhat = Slot::eWhat::STANDING;
        }
        // Unlike the test above, this does not wait for the landing.
        shopBox = shopBox || train->State() == eTrainState::BOX_SHOP;
        // Remembered rather than recomputed: once the train is back from its run, its state no
        // longer shows that it was sent.
        mSent = mSent || train->State() == eTrainState::RUN;
    }
    mMerged = mMerged || !yard.Merges().empty() || yard.HighestTrain() > 1;
    facts.mMerged = mMerged;
    facts.mSent = mSent;
    if (shopBox) {
        facts.mCanBuy = false;
        Finish(); // a bought box has come down: the last lesson is learnt
        return facts;
    }
    facts.mRunSlotFree = yard.GetArrows().RunTrainNum() < UserData::Instance()->GetNowUserData().RunTrainNum();
    // Looked up again on later frames for as long as none has been found, then kept.
    if (!mStartArea) {
        const auto areas = GetEngine().FindObjectsWithTag("StartArea");
        mStartArea.Reset(areas.empty() ? nullptr : areas.front());
    }
    if (const engine::SceneObject* area = mStartArea.Get()) {
        const auto* trigger = area->GetComponent<engine::TriggerArea>();
        // The middle of the trigger's rectangle is preferred as the drop point; the object's own
        // position serves only when it has no trigger.
        facts.mStartArea = trigger != nullptr ? trigger->WorldRect().center : area->Transform().WorldPosition().xy();
    }
    const FirstStepsAnswers& answers = FirstStepsAnswers::Of(GetEngine());
    facts.mBuyButton = answers.mBuyButton;
    // Calling an empty std::function throws, so an unanswered question is tested first and counts
    // as no.
    facts.mCanBuy = answers.mCanBuy && answers.mCanBuy();
    return facts;
}

void FirstSteps::Hide() {
    // Forgetting the step makes the next one differ from it, so even the same step starts its
    // motion from the beginning when the hand returns.
    mShown = {};
    mTime = 0;
    for (const auto* image : {mHand.Get(), mRing.Get(), mGhost.Get()}) {
        if (image != nullptr) {
            image->Object().SetActive(false);
        }
    }
}

void FirstSteps::OnFrame() {
    if (!mStarted || !mTeaching) {
        return;
    }
    // Gathered even while the hand may not show, so a merge or a run made in the meantime is still
    // noticed.
    const Facts facts = Gather();
    if (!mTeaching) {
        return; // the first purchase ended the lessons
    }
    Step step = MayShow() ? Choose(facts) : Step{};
    if (step.mKind == Step::eKind::TAP_BUTTON) {
        engine::SceneObject* button = mBuyButton.Get();
        // The kept reference is reused while it is alive and still has the wanted name, which
        // saves a search by name on every frame.
        if (button == nullptr || button->Name() != step.mButton) {
            button = GetEngine().FindObject(step.mButton);
            mBuyButton.Reset(button);
        }
        // Only a button the finger would reach: a hand over a covered one would point at nothing.
        if (button == nullptr || !engine::Button::ReachOf(*button).mReachable) {
            step = {};
        }
    }
    if (step.mKind == Step::eKind::NONE) {
        Hide();
        return;
    }
    // The comparison covers all fields, so another slot or a moved target restarts the motion,
    // while an unchanged step lets its time run on.
    if (!(step == mShown)) {
        mShown = step;
        mTime = 0;
    }
    // Drawn before the time advances, so a new step is seen once with time 0, which is when
    // Animate loads the dragged train's sprite.
    Animate(mShown, mTime);
    ++mTime;
}

void FirstSteps::Animate(const Step& step, int time) {
    engine::Image* hand = mHand.Get();
    engine::Image* ring = mRing.Get();
    engine::Image* ghost = mGhost.Get();
    if (hand == nullptr || ring == nullptr || ghost == nullptr) {
        return;
    }
    engine::Vec2 tip;      // where the fingertip is
    float press = 0.0f;    // 1 while the finger is down
    float alpha = 1.0f;    // the hand fades in and out around a drag
    float ringAge = -1.0f; // 0..1 through the ring's spread, negative: no ring
    if (step.mKind == Step::eKind::DRAG) {
        // The drag in frames: fade in 0 to 10, press 6 to 16, travel 20 to 80, release 84 to 92,
        // draw back 84 to 96, fade out 96 to 108, then hidden until 124.
        const int t = time % cDragPeriod;
        alpha = Between(t, 0, 10) * (1.0f - Between(t, 96, 108));
        press = Between(t, 6, 16) * (1.0f - Between(t, 84, 92));
        // With press 0 the fingertip hovers at mFrom + (34, -40), and with press 1 it touches
        // mFrom. The press is complete at frame 16, before the travel begins.
        const engine::Vec2 lifted = step.mFrom + cHover * (1.0f - press);
        tip = Mix(lifted, step.mTo, Between(t, 20, 80));
        if (t >= 80) {
            // Rests on mTo until frame 84, then backs off to the hover point; at frame 90 it is
            // halfway, at mTo + (17, -20).
            tip = step.mTo + cHover * Between(t, 84, 96);
        }
        if (t >= 84 && t < 108) {
            ringAge = static_cast<float>(t - 84) / 24.0f;
        }
        if (t >= 108) {
            alpha = 0.0f;
        }
    } else {
        engine::Vec2 target;
        if (step.mKind == Step::eKind::TAP_SLOT) {
            const TrainManager* yard = TrainManager::Instance();
            const Train* train = yard != nullptr ? yard->TrainAt(step.mSlot) : nullptr;
            // Read from the train on every frame, not stored in the step, so the hand follows it
            // if it moves.
            target = train != nullptr ? train->Transform().WorldPosition().xy() : engine::Vec2{};
        } else if (const engine::SceneObject* button = mBuyButton.Get()) {
            target = button->Transform().WorldPosition().xy() + cButtonAim;
        }
        const int t = time % cTapPeriod;
        // Down over frames 4 to 16, held to 22, up again by 36, then at rest until 64. At frame 29
        // the press is 0.5.
        press = Between(t, 4, 16) * (1.0f - Between(t, 22, 36));
        tip = target + cHover * (1.0f - press);
        if (t >= 16 && t < 44) {
            ringAge = static_cast<float>(t - 16) / 28.0f;
        }
    }
    // In a drag, the train's picture is carried along under the finger, as the real one would be.
    const TrainManager* yard = TrainManager::Instance();
    const Train* dragged = step.mKind == Step::eKind::DRAG && yard != nullptr ? yard->TrainAt(step.mSlot) : nullptr;
    // Visible only while the finger presses, which in a drag is frames 7 to 91 of the period.
    ghost->Object().SetActive(dragged != nullptr && alpha > 0.0f && press > 0.0f);
    if (dragged != nullptr) {
        // A changed step restarts at time 0, so another train's sprite and size replace the
        // previous ones here.
        if (time == 0 || ghost->GetSprite() == nullptr) {
            ghost->SetSprite(dragged->GetSprite(eTrainState::STOP, dragged->Rare()));
            ghost->Transform().SetSize(dragged->Transform().Size());
        }
        ghost->Transform().SetWorldPosition(engine::Vec3{tip.x, tip.y, 0.0f});
        ghost->Transform().SetLocalScale(1.0f + 0.12f * press); // lifted, as a held train is
        ghost->mColor = engine::Color::White().WithAlpha(cGhostAlpha * alpha * press);
    }
    const float scale = 1.0f - 0.1f * press;
    hand->Object().SetActive(alpha > 0.0f);
    hand->mColor = engine::Color::White().WithAlpha(alpha);
    // Places the picture's middle so that its fingertip lands on `tip`. The offset shrinks with
    // the picture: fully pressed, the scale is 0.9 and the middle sits at tip + (59.4, -69.3).
    // Unscaled, the fingertip would slide off the target during a press.
    hand->Transform().SetWorldPosition(engine::Vec3{tip.x - cFingertip.x * scale, tip.y - cFingertip.y * scale, 0.0f});
    hand->Transform().SetLocalScale(scale);
    ring->Object().SetActive(ringAge >= 0.0f);
    if (ringAge >= 0.0f) {
        // In a drag the ring is pinned to mTo, because the fingertip starts to draw back at the
        // same frame the ring appears.
        const engine::Vec2 at = step.mKind == Step::eKind::DRAG ? step.mTo : tip;
        ring->Transform().SetWorldPosition(engine::Vec3{at.x, at.y, 0.0f});
        // The square root makes it spread fast and then slow down: a quarter of the way through,
        // the scale is already 0.3 + 0.7 * 0.5 = 0.65.
        ring->Transform().SetLocalScale(0.3f + 0.7f * std::sqrt(ringAge));
        ring->mColor = engine::Color::White().WithAlpha(0.9f * (1.0f - ringAge));
    }
}
