/*
 * Runs one train as a state machine: falling box, standing, held, running. ChangeState carries out
 * the transitions, apart from a box's timed opening, and OnFrame calls the step for the current
 * state. Standing and running trains pause their frames when idle, so whatever gives them new work
 * must call ResumeFrames. Touches start and end a hold, while trigger contacts record what lies
 * under the train in mTarget, mReady, mIsTrash and mMoveTarget. DropAnswer reads these to light
 * the target, and OnTouchUp tests them in the same order to act, so the two must change together.
 */
#include "yard/Train.h"

#include "economy/CoreEvents.h"

#include "economy/Amount.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "engine/Trail.h"
#include "engine/TriggerArea.h"
#include "hud/EffectAddProfit.h"
#include "hud/HudAssets.h"
#include "hud/SoundManager.h"
#include "yard/Arrows.h"
#include "yard/EffectManager.h"
#include "yard/Effect_BoxBonus.h"
#include "yard/HoldLights.h"
#include "yard/TrainDummy.h"
#include "yard/TrainManager.h"
#include "yard/YardAssets.h"
#include "yard/Zabuton.h"

#include <algorithm>
#include <array>
#include <cmath>

using engine::Vec2;
using engine::Vec3;

const char* ToString(eTrainState state) {
    switch (state) {
    case eTrainState::NONE:
        return "NONE";
    case eTrainState::STOP:
        return "STOP";
    case eTrainState::RUN:
        return "RUN";
    case eTrainState::HOLD:
        return "HOLD";
    case eTrainState::GOSEI:
        return "GOSEI";
    case eTrainState::BOX:
        return "BOX";
    case eTrainState::BOX_SHOP:
        return "BOX_SHOP";
    case eTrainState::BOX_BONUS:
        return "BOX_BONUS";
    case eTrainState::BOX_CLEAR:
        return "BOX_CLEAR";
    case eTrainState::END:
        return "END";
    }
    // Reached only by a value outside the enumerators above, such as a bad cast.
    return "?";
}

namespace {

// BOX_CLEAR is left out on purpose of the callers: a box that is already rocking open can't be
// opened again by a touch or by OpenLandedBox.
bool IsBoxState(eTrainState state) {
    return state == eTrainState::BOX || state == eTrainState::BOX_SHOP || state == eTrainState::BOX_BONUS;
}

constexpr float cPi = 3.14159265358979f;
/// The warm light of an answer, multiplied into the answering picture at the top of its swell.
constexpr engine::Color cAnswerTint{1.0f, 0.84f, 0.32f, 1.0f};

// A child named "Image" takes precedence over the area's own picture. If that child exists but
// carries no Image, the result is null; the area itself is not tried.
engine::Image* AreaImage(engine::SceneObject* area) {
    if (area == nullptr) {
        return nullptr;
    }
    engine::RectTransform* picture = area->Transform().Find("Image");
    return picture != nullptr ? picture->Object().GetComponent<engine::Image>() : area->GetComponent<engine::Image>();
}

} // namespace

// Both children are optional. Without "TrailObj" StartTrail makes nothing, and without "Particle"
// the trail simply has no particles.
void Train::OnActivate() {
    if (engine::RectTransform* trail = Transform().Find("TrailObj")) {
        mTrailObj.Reset(&trail->Object());
    }
    if (engine::RectTransform* particle = Transform().Find("Particle")) {
        mParticle.Reset(particle->Object().GetComponent<engine::ParticleEmitter>());
    }
    Initialization();
}

void Train::SetYard(TrainManager& yard) { mYard.Reset(&yard); }

// Does nothing until SetYard has supplied the yard, so values set before that go unreported. The
// setters below and the state changes go through here; a new field the yard shows should do the
// same.
void Train::NoteChange() {
    if (TrainManager* yard = mYard.Get()) {
        yard->NoteYardChanged();
    }
}

void Train::SetID(std::int32_t id) {
    mID = id;
    NoteChange();
}

void Train::SetProfit(std::uint64_t profit) {
    mProfit = profit;
    NoteChange();
}

void Train::SetLevel(std::int32_t level) {
    mLevel = level;
    NoteChange();
}

// Puts the contact, fall and clock fields back to their starting values. Component references are
// looked up only when empty. mState is left alone, so the caller still has to choose a state
// through ChangeState.
void Train::Initialization() {
    if (!mAnim) {
        mAnim.Reset(Object().GetComponent<engine::Animator>());
    }
    if (!mSpriteRenderer) {
        mSpriteRenderer.Reset(Object().GetComponent<engine::Image>());
    }
    mMoveTarget = -1;
    mMarkersUnder.clear();
    mRotRight = true;
    mTarget.Reset();
    mTime = 0;
    mIsTrash = false;
    mFallLerp = 0.0f;
    mVelocityY = 0.0f;
    mIsFall = true;
    const TrainManager* yard = TrainManager::Instance();
    // With no yard to ask, the train accepts touches.
    mIsActive = yard != nullptr ? yard->IsActive() : true;
    Vec3 world = Transform().WorldPosition();
    world.z = 0.0f;
    Transform().SetWorldPosition(world);
}

std::uint64_t Train::Profit() const {
    // Written as a negated comparison so that a NaN speed also ends here, along with zero and
    // negative ones, before the division below.
    if (!(mBaseSpeed > 0.0f)) {
        return 0;
    }
    // A lap pays the same at any speed: double speed runs twice the laps and so earns twice the
    // income per second, as the main screen shows. Computed in single precision on purpose: this
    // is the per-lap pay the whole economy uses.
    const float perLap = static_cast<float>(mProfit) / mBaseSpeed;
    // Converting a float that doesn't fit the integer type is undefined, so huge pay is capped
    // first. The literal rounds to 2^64 as a float, hence >= and not >. For ordinary values,
    // mProfit 100 at base speed 0.5 gives 200 a lap.
    return perLap >= 18446744073709551615.0f ? UINT64_MAX : static_cast<std::uint64_t>(perLap);
}

// Moves the home, not the train: a standing train glides over in OnFrame, and one on the track
// keeps running while its dummy jumps to the new place at once.
void Train::SetBasePosition(Vec3 position) {
    mBasePosition = position;
    ResumeFrames(); // glides there
    if (TrainDummy* dummy = mDummy.Get()) {
        dummy->Transform().SetAnchoredPosition(position);
    }
}

// Standing and running pictures depend on the train's file name and rarity. The box pictures
// ignore both, so a box doesn't show what is inside. Other states have no picture of their own and
// give null, which is why ChangeState doesn't set a sprite for them.
std::shared_ptr<const engine::Sprite> Train::GetSprite(eTrainState state, bool rare) const {
    engine::Resources& resources = GetEngine().GetResources();
    switch (state) {
    case eTrainState::STOP:
        return resources.LoadSprite(mFileName + (rare ? YardAssets::cRareStandingPose : YardAssets::cStandingPose));
    case eTrainState::RUN:
        return resources.LoadSprite(mFileName + (rare ? YardAssets::cRareRunningPose : YardAssets::cRunningPose));
    case eTrainState::BOX:
        return resources.LoadSprite(YardAssets::cBoxSprite);
    case eTrainState::BOX_SHOP:
        return resources.LoadSprite(YardAssets::cShopBoxSprite);
    case eTrainState::BOX_BONUS:
        return resources.LoadSprite(YardAssets::cBonusBoxSprite);
    default:
        return nullptr;
    }
}

// Does the work of leaving the old state and entering the new one, then records it. The previous
// state matters as much as the new one: NONE means the train is being placed directly, without a
// drop or a glide, while HOLD means the player has just let go.
void Train::ChangeState(eTrainState state) {
    const eTrainState previous = mState;
    if (previous == eTrainState::HOLD && state != eTrainState::HOLD) {
        Land(); // however the hold ends, the lift, the shadow and the answer end with it
    }
    engine::Engine& engine = GetEngine();
    TrainManager* yard = TrainManager::Instance();
    engine::Image* image = mSpriteRenderer.Get();
    switch (state) {
    case eTrainState::STOP:
        if (previous == eTrainState::RUN) {
            // Counterpart of the SetArrowCount(true) made on entering RUN. A way out of RUN that
            // skipped this would leave the arrows' count wrong.
            yard->GetArrows().SetArrowCount(false);
            RemoveTrail();
            SoundManager::Instance()->PlaySE(YardAssets::cStopSound);
        }
        // A train placed directly appears at home. From any other state it keeps its present
        // position and glides home in OnFrame.
        if (previous == eTrainState::NONE) {
            Transform().SetAnchoredPosition(mBasePosition);
        }
        Transform().SetLocalRotation(0.0f);
        if (image != nullptr) {
            image->SetSprite(GetSprite(eTrainState::STOP, mIsRare));
        }
        // The lap animator lives only as long as the run. Emptying mAnim makes the next RUN build
        // a fresh one at the current mSpeed.
        if (engine::Animator* lap = mAnim.Get()) {
            engine.Destroy(*lap);
            mAnim.Reset();
        }
        break;
    case eTrainState::RUN:
        if (image != nullptr) {
            image->SetSprite(GetSprite(eTrainState::RUN, mIsRare));
        }
        if (!mAnim) {
            auto& lap = Object().AddComponent<engine::Animator>();
            lap.SetClip(engine.GetResources().LoadAnimation(YardAssets::cLapAnimation));
            lap.mSpeed = mSpeed;
            mAnim.Reset(&lap);
        }
        if (previous == eTrainState::HOLD) {
            CreateEffect(YardAssets::cRunEffectTemplate, {}, 2.0f);
            SoundManager::Instance()->PlaySE(YardAssets::cRunSound);
        }
        // A train put straight on the track needs its dummy made here. One released by the player
        // already has it, because OnTouchUp calls CreateDammy before changing state; making it
        // here as well would give two.
        if (previous == eTrainState::NONE) {
            CreateDammy();
        }
        yard->GetArrows().SetArrowCount(true);
        break;
    case eTrainState::BOX:
    case eTrainState::BOX_SHOP:
    case eTrainState::BOX_BONUS:
        if (previous == eTrainState::NONE) {
            Transform().SetWorldPosition(mBasePosition + Vec3{0.0f, 1000.0f, -5.0f});
        }
        if (image != nullptr) {
            image->SetSprite(GetSprite(state, mIsRare));
        }
        // Boxes are drawn above every train: they leave their layer for the train root.
        if (engine::SceneObject* layer = mParent.Get()) {
            // mParent is the home layer and its parent the train root. mParent itself is
            // unchanged, so MoveToHomeLayer can bring the train back when the box is opened.
            if (engine::RectTransform* root = layer->Transform().Parent()) {
                Transform().SetParent(root);
            }
        }
        break;
    case eTrainState::HOLD:
    case eTrainState::GOSEI:
    case eTrainState::NONE:
    case eTrainState::BOX_CLEAR:
    case eTrainState::END:
        break;
    }
    // Written after the switch, so the code above still sees the old mState and must use the
    // parameter for the new one. mTime is shared by the hold, box and rocking steps, and each
    // counts from this zero.
    mState = state;
    mTime = 0;
    ResumeFrames();
    NoteChange();
}

// Doubles or restores the speed, both in mSpeed and in a live animator. The trail is removed here
// but not started here: the resumed OnFrame starts it, and only in RUN, so a boosted train that is
// standing gets none.
void Train::ChangeBoost(bool boost) {
    mIsBoost = boost;
    ResumeFrames();
    mSpeed = boost ? mBaseSpeed * 2.0f : mBaseSpeed;
    if (!boost) {
        RemoveTrail();
    }
    if (engine::Animator* lap = mAnim.Get()) {
        lap->mSpeed = mSpeed;
    }
}

void Train::StartTrail() {
    engine::SceneObject* carrier = mTrailObj.Get();
    if (carrier == nullptr) {
        return;
    }
    auto& trail = carrier->AddComponent<engine::Trail>();
    // Faster trains leave a shorter-lived trail and higher levels a slightly longer one. At speed
    // 0.2 and level 10 it lasts 0.7 - 0.2 + 0.07 = 0.57 seconds.
    trail.mTime = 0.7f - mSpeed + static_cast<float>(mLevel) * 0.007f;
    trail.mStartWidth = 0.45f;
    trail.mEndWidth = 0.0f;
    trail.mStartColor = engine::Color::Red();
    trail.mEndColor = engine::Color::Blue();
    if (auto material = GetEngine().GetResources().LoadMaterial(YardAssets::cTrailMaterial)) {
        trail.mMaterial = std::make_shared<engine::Material>(*material); // a copy of its own
    }
    mTrail.Reset(&trail);
    if (engine::ParticleEmitter* particle = mParticle.Get()) {
        particle->Object().SetActive(true);
        particle->Play();
    }
}

// Can be called whether or not there is a trail; without one it returns at once. Emptying mTrail
// matters because OnFrame tests it to decide whether a boosted train still needs a trail.
void Train::RemoveTrail() {
    engine::Trail* trail = mTrail.Get();
    if (trail == nullptr) {
        return;
    }
    if (engine::ParticleEmitter* particle = mParticle.Get()) {
        particle->Stop(true);
        particle->Object().SetActive(false);
    }
    GetEngine().Destroy(*trail);
    mTrail.Reset();
}

void Train::CreateDammy() {
    engine::SceneObject* container = Transform().Parent() != nullptr ? &Transform().Parent()->Object() : nullptr;
    engine::SceneObject* created = GetEngine().Instantiate(YardAssets::cDummyTemplate, container);
    if (created == nullptr) {
        return;
    }
    created->Transform().SetAnchoredPosition(mBasePosition);
    TrainDummy* dummy = created->GetComponent<TrainDummy>();
    if (auto* image = created->GetComponent<engine::Image>()) {
        // Not a faded copy of the train, which reads as a train still standing there: its place
        // outlined, with a track sign saying it is out on the track.
        image->SetSprite(GetEngine().GetResources().LoadSprite(YardAssets::cTrainOutSprite));
        image->mColor = engine::Color::White();
    }
    // The link runs both ways: the dummy knows its train, and mDummy lets SetBasePosition move it
    // and OnDestroyed remove it.
    if (dummy != nullptr) {
        dummy->SetParent(this);
        mDummy.Reset(dummy);
    }
}

float Train::GetAnimationTime() const {
    const engine::Animator* lap = mAnim.Get();
    if (lap == nullptr) {
        return 0.0f;
    }
    return std::fmod(lap->NormalizedTime(), 1.0f);
}

void Train::SetAnimationTime(float time) {
    engine::Animator* lap = mAnim.Get();
    // Values outside 0 to 1 are ignored rather than clamped or wrapped, and so is the call when no
    // lap animator exists. The train must therefore be in RUN before its lap position is restored.
    if (time > 1.0f || time < 0.0f || lap == nullptr) {
        return;
    }
    lap->SetNormalizedTime(time);
}

void Train::MoveToHomeLayer() {
    if (engine::SceneObject* layer = mParent.Get()) {
        Transform().SetParent(&layer->Transform());
    }
}

// Spawns at the train's world position plus the offset, flattened to z 0. Returns null when there
// is no EffectManager, so callers must accept a missing effect.
engine::SceneObject* Train::CreateEffect(const std::string& path, Vec2 offset, float lifetime) {
    // In the yard's effect layer wherever the train is now (its home layer, the train root as a
    // box, the held layer): over the yard and under every window.
    EffectManager* effects = EffectManager::Instance();
    if (effects == nullptr) {
        return nullptr;
    }
    const Vec3 at = Transform().WorldPosition();
    return effects->Spawn(path, Vec3{at.x + offset.x, at.y + offset.y, 0.0f}, lifetime);
}

// True from the end of the fall, while the box may still be bouncing, until it begins to open.
bool Train::HasLanded() const { return IsBoxState(mState) && !mIsFall; }

// Opens a box without a touch. Unlike OnTouchDown, which also opens a box in mid-fall, it refuses
// until the fall is over and reports that by returning false.
bool Train::OpenLandedBox() {
    if (!HasLanded()) {
        return false;
    }
    MoveToHomeLayer();
    ChangeState(eTrainState::BOX_CLEAR);
    return true;
}

// Covers the box, its rocking, and then the standing train for as long as one of the opening
// effects still exists. An ordinary train that never had an effect reads as not arriving.
bool Train::IsArriving() const {
    if (IsBoxState(mState) || mState == eTrainState::BOX_CLEAR) {
        return true;
    }
    return std::any_of(mOpening.begin(), mOpening.end(), [](const auto& effect) { return effect.Get() != nullptr; });
}

// Per frame ---------------------------------------------------------------------------------

void Train::OnFrame() {
    switch (mState) {
    case eTrainState::STOP: {
        // Kept from before the step so that the test below can tell whether the step moved the
        // train. Each step covers a fixed share of the remaining distance, so the glide slows down
        // until the change is too small to alter the floats; that is when the bits match.
        const Vec3 at = Transform().AnchoredPosition();
        Transform().SetAnchoredPosition(engine::Lerp(at, mBasePosition, cGlideFactor));
        StepShake();
        if (mShakeTime <= 0 && engine::SameBits(Transform().AnchoredPosition(), at)) {
            // Home (as near as the glide gets) and still: nothing to do until it is sent
            // somewhere, shaken or changes state.
            PauseFrames();
        }
        break;
    }
    case eTrainState::RUN:
        if (mIsBoost && !mTrail) {
            StartTrail();
        }
        // A boosted train goes on asking for frames until its trail exists. ChangeBoost and
        // ChangeState wake it again.
        if (!mIsBoost || mTrail) {
            PauseFrames(); // nothing to do along the laps until the boost or the state changes
        }
        break;
    case eTrainState::HOLD:
        StepHold();
        break;
    case eTrainState::BOX:
    case eTrainState::BOX_SHOP:
    case eTrainState::BOX_BONUS:
        StepBox();
        break;
    case eTrainState::BOX_CLEAR:
        StepBoxClear();
        break;
    case eTrainState::GOSEI:
    case eTrainState::NONE:
    case eTrainState::END:
        break;
    }
}

void Train::StepHold() {
    // Follow the finger across the rectangle that holds the home layer (the train root).
    const Vec2 viewport = engine::Input::ToViewport(GetEngine().GetInput().TouchPosition());
    // The reference screen size stands in when the home layer or its parent is absent.
    Vec2 area{engine::cReferenceWidth, engine::cReferenceHeight};
    if (engine::SceneObject* layer = mParent.Get()) {
        if (const engine::RectTransform* root = layer->Transform().Parent()) {
            area = root->Size();
        }
    }
    // Anchored positions are measured from the centre, so half the area is taken off. A viewport x
    // of 0.75 on an area 1000 wide gives 750 - 500 = 250.
    Transform().SetAnchoredPosition(Vec2{viewport.x * area.x - area.x * 0.5f, viewport.y * area.y - area.y * 0.5f});
    // Placed after the train has moved, so the shadow doesn't trail one frame behind.
    if (engine::SceneObject* shadow = mShadow.Get()) {
        const Vec3 at = Transform().AnchoredPosition();
        shadow->Transform().SetAnchoredPosition(Vec2{at.x + cShadowOffset.x, at.y + cShadowOffset.y});
    }
    ++mTime;
    StepAnswer();
}

void Train::StepShake() {
    if (mShakeTime <= 0) {
        return;
    }
    --mShakeTime;
    // A quick side-to-side "no" that dies away.
    const float left = static_cast<float>(mShakeTime) / static_cast<float>(cShakeFrames);
    // The sine of successive quarter turns runs 1, 0, -1, 0, so a full swing takes four frames,
    // while `left` shrinks it. If cShakeFrames were 12, the first step would tilt by 11/12 of
    // cShakeDegrees and the third by -9/12.
    const float swing = std::sin(static_cast<float>(cShakeFrames - mShakeTime) * cPi * 0.5f);
    // The last step sets exactly 0 instead of relying on the sine, so that no tilt is left behind.
    Transform().SetLocalRotation(mShakeTime == 0 ? 0.0f : cShakeDegrees * left * swing);
}

// Lift and answers -------------------------------------------------------------------------

void Train::Lift() {
    Transform().SetLocalScale(cHoldScale);
    // A train can be picked up in the middle of a refusal shake. StepShake doesn't run during a
    // hold, so the tilt has to be cleared here.
    Transform().SetLocalRotation(0.0f);
    mShakeTime = 0;
    TrainManager* yard = TrainManager::Instance();
    // Made before the train joins the layer, so the train is drawn above its shadow.
    if (engine::SceneObject* shadow = GetEngine().Instantiate(YardAssets::cTrainShadowTemplate, &yard->UILayer())) {
        const Vec3 at = Transform().WorldPosition();
        // World coordinates carry the position over from the home layer. The offset is then added
        // to the anchored position, in the same units StepHold uses for it every frame.
        shadow->Transform().SetWorldPosition(Vec3{at.x, at.y, 0.0f});
        const Vec3 local = shadow->Transform().AnchoredPosition();
        shadow->Transform().SetAnchoredPosition(Vec2{local.x + cShadowOffset.x, local.y + cShadowOffset.y});
        mShadow.Reset(shadow);
    }
}

// Undoes Lift and the lit answer. A release runs it twice, once from OnTouchUp and again when
// ChangeState leaves HOLD; the second time the shadow and the answer are already gone, so it must
// stay repeatable.
void Train::Land() {
    Transform().SetLocalScale(1.0f);
    if (engine::SceneObject* shadow = mShadow.Get()) {
        GetEngine().Destroy(*shadow);
    }
    mShadow.Reset();
    ClearAnswer();
    if (TrainManager* yard = TrainManager::Instance()) {
        // Lights that now belong to another held train are left on.
        if (HoldLights* lights = yard->Lights(); lights != nullptr && lights->Held() == this) {
            lights->Out();
        }
    }
}

void Train::OnDestroyed() {
    NoteChange(); // its slot shows nothing from now on
    // A running train's dummy goes with it: touching it would call back a train that is gone.
    if (TrainDummy* dummy = mDummy.Get()) {
        GetEngine().Destroy(dummy->Object());
    }
    mDummy.Reset();
    if (engine::SceneObject* shadow = mShadow.Get()) {
        GetEngine().Destroy(*shadow);
    }
    mShadow.Reset();
    // The lit pictures belong to other objects, which outlive this train and would otherwise keep
    // its tint and size.
    ClearAnswer();
}

// Tells what letting go now would do, without doing it. AnswerPictures uses it to choose what
// lights up, and OnTouchUp to decide whether to shake and play the refusal. Outside HOLD it gives
// HOME.
Train::eDropAnswer Train::DropAnswer() const {
    if (mState != eTrainState::HOLD) {
        return eDropAnswer::HOME;
    }
    const TrainManager* yard = TrainManager::Instance();
    // The same order as the release: a merge, then the start area, the bin, a slot.
    const auto move = [&] {
        if (mMoveTarget < 0 || yard == nullptr) {
            return eDropAnswer::HOME;
        }
        const Train* standing = yard->TrainAt(mMoveTarget);
        // A slot takes the train when it is empty or holds a standing train to change places with.
        // One whose train is running or still in a box refuses.
        const bool takes =
            mMoveTarget < yard->SlotCount() && (standing == nullptr || standing->State() == eTrainState::STOP);
        return takes ? eDropAnswer::MOVE : eDropAnswer::REFUSED;
    };
    if (const Train* target = mTarget.Get()) {
        if (TrainManager::CanMerge(*this, *target)) {
            return eDropAnswer::MERGE;
        }
        const eDropAnswer moved = move();
        // Over a train that can't merge, the slot beneath may still accept an exchange. With no
        // slot recorded there is nothing to exchange with, and that counts as a refusal rather
        // than a plain return home.
        return moved == eDropAnswer::HOME ? eDropAnswer::REFUSED : moved;
    }
    if (mReady) {
        return eDropAnswer::RUN;
    }
    if (mIsTrash) {
        return eDropAnswer::SCRAP;
    }
    if (mMoveTarget < 0) {
        return mStartArea ? eDropAnswer::REFUSED : eDropAnswer::HOME; // the start area with every run slot busy
    }
    return move();
}

// Up to two pictures to light for the present answer, with null for an unused place. HOME and
// REFUSED light nothing, so a drop that would fail is not advertised.
std::array<engine::Image*, 2> Train::AnswerPictures() const {
    const TrainManager* yard = TrainManager::Instance();
    const auto marker = [yard](std::int32_t slot) -> engine::Image* {
        engine::SceneObject* pad = yard != nullptr ? yard->ZabutonAt(slot) : nullptr;
        return pad != nullptr ? pad->GetComponent<engine::Image>() : nullptr;
    };
    switch (DropAnswer()) {
    case eDropAnswer::MERGE:
        // The held train hides most of its partner, so the partner's slot marker lights too.
        return {mTarget ? mTarget->mSpriteRenderer.Get() : nullptr, mTarget ? marker(mTarget->Key()) : nullptr};
    case eDropAnswer::MOVE:
        return {marker(mMoveTarget), nullptr};
    case eDropAnswer::RUN:
        return {AreaImage(mStartArea.Get()), nullptr};
    case eDropAnswer::SCRAP:
        return {AreaImage(mTrashArea.Get()), nullptr};
    case eDropAnswer::HOME:
    case eDropAnswer::REFUSED:
        break;
    }
    return {nullptr, nullptr};
}

void Train::StepAnswer() {
    const std::array<engine::Image*, 2> answer = AnswerPictures();
    if (answer[0] != mAnswers[0].mImage.Get() || answer[1] != mAnswers[1].mImage.Get()) {
        // The old pictures must be restored before the new ones are recorded. A picture can be in
        // both sets, and its tinted colour and swollen size would otherwise be saved as the
        // original.
        ClearAnswer();
        for (std::size_t i = 0; i < answer.size(); ++i) {
            if (answer[i] != nullptr) {
                mAnswers[i].mImage.Reset(answer[i]);
                mAnswers[i].mColor = answer[i]->mColor;
                mAnswers[i].mScale = answer[i]->Transform().LocalScale();
                // The start area pulses on its own at every income, so only its colour answers.
                mAnswers[i].mScales = AreaImage(mStartArea.Get()) != answer[i];
            }
        }
    }
    // A soft swell of light and size, starting at its brightest so the answer shows at once.
    const float phase = static_cast<float>(mTime % cAnswerPeriod) / static_cast<float>(cAnswerPeriod);
    // The cosine makes glow 1 at the start of a period and 0 halfway, so light moves between 1.0
    // and 0.55. An untinted green of 1.0 then swings between 0.84 and 1 - 0.16 * 0.55 = 0.912.
    const float glow = 0.5f + 0.5f * std::cos(phase * 2.0f * cPi);
    const float light = 0.55f + 0.45f * glow;
    for (const Answer& lit : mAnswers) {
        engine::Image* image = lit.mImage.Get();
        if (image == nullptr) {
            continue;
        }
        // Worked out from the saved colour, not the current one; multiplying the current one would
        // darken it further each frame. The scale below follows the same rule.
        image->mColor = engine::Color{lit.mColor.r * engine::Lerp(1.0f, cAnswerTint.r, light),
                                      lit.mColor.g * engine::Lerp(1.0f, cAnswerTint.g, light),
                                      lit.mColor.b * engine::Lerp(1.0f, cAnswerTint.b, light), lit.mColor.a};
        if (lit.mScales) {
            image->Transform().SetLocalScale(lit.mScale * (1.0f + cAnswerScale * glow));
        }
    }
}

// Writes back the colour and scale saved when the answer was lit, replacing any change made to
// them since. With nothing lit it has no effect.
void Train::ClearAnswer() {
    for (Answer& lit : mAnswers) {
        if (engine::Image* image = lit.mImage.Get()) {
            image->mColor = lit.mColor;
            if (lit.mScales) {
                image->Transform().SetLocalScale(lit.mScale);
            }
        }
        lit.mImage.Reset();
    }
}

// Makes the box wait this many frames before falling, so that several can drop in turn. A negative
// count means no wait. `sound` asks for the landing sound.
void Train::DelayFall(int frames, bool sound) {
    mFallDelay = std::max(0, frames);
    mDropSound = sound;
}

void Train::StepBox() {
    const Vec3 home = mBasePosition;
    // mTime stands still during the wait, so the sounds, the glow and the timed opening below are
    // all counted from the start of the fall.
    if (mFallDelay > 0) {
        --mFallDelay; // its turn has not come: it waits out of sight, above its slot
        Transform().SetAnchoredPosition(home + Vec3{0.0f, 1200.0f, 0.0f});
        return;
    }
    if (mIsFall) {
        Transform().SetAnchoredPosition(engine::Lerp(home + Vec3{0.0f, 1200.0f, 0.0f}, home, mFallLerp));
        mFallLerp += cFallStep;
        if (mFallLerp >= 1.0f) {
            mIsFall = false;
            mVelocityY = 0.01f;
            if (mDropSound) {
                SoundManager::Instance()->PlaySE(YardAssets::cPrizeDropSound);
            }
        }
    } else {
        // A few shrinking bounces: 16, 12, 8 and 4 units, then rest at home.
        Transform().SetAnchoredPosition(engine::Lerp(home + Vec3{0.0f, 2000.0f, 0.0f}, home, mFallLerp));
        // Here mVelocityY is really a height, as a share of the 2000 units. It starts at 0.01 and
        // loses 0.002 a frame: 0.008 makes mFallLerp 0.992, which places the box 0.008 * 2000 = 16
        // units up on the next frame.
        mVelocityY -= 0.002f;
        mFallLerp = 1.0f - mVelocityY;
    }
    ++mTime;
    // A box nobody touches opens by itself. The clock restarts because StepBoxClear counts its
    // rocking from zero, and the yard is told here because this change doesn't go through
    // ChangeState.
    if (mTime >= cBoxOpenFrames) {
        mState = eTrainState::BOX_CLEAR;
        mTime = 0;
        NoteChange();
        return;
    }
    if (mTime == 15) {
        SoundManager::Instance()->PlaySE(YardAssets::cBoxRockSound);
    }
    // An exact match, with mTime rising by one a frame, gives one glow per box.
    if (mTime == 5 && mState == eTrainState::BOX_BONUS) {
        // The gold glow goes in the train root, with the box, so that it stays under the
        // interface and the windows; it follows the box by itself.
        if (engine::SceneObject* glow =
                GetEngine().Instantiate(YardAssets::cGoldBoxTemplate, &TrainManager::Instance()->TrainRoot())) {
            if (Effect_BoxBonus* effect = glow->GetComponent<Effect_BoxBonus>()) {
                effect->SetParent(*this);
            }
        }
    }
}

void Train::StepBoxClear() {
    // Tilts one way for four frames and back for the next four, so the box rocks between its
    // starting angle and four steps of cRockDegrees. ChangeState to STOP levels it at the end.
    Transform().SetLocalRotation(Transform().LocalRotation() + (mRotRight ? cRockDegrees : -cRockDegrees));
    ++mTime;
    if (mTime % 4 == 0) {
        mRotRight = !mRotRight;
        // Frames that turn the rocking around skip the opening test. If cBoxRockFrames were 40,
        // the box would open on frame 41.
        return;
    }
    if (mTime >= cBoxRockFrames) {
        // Kept in mOpening so that IsArriving stays true while the effects play, although the
        // state is already STOP.
        mOpening[0].Reset(CreateEffect(YardAssets::cBoxOpenEffectTemplate, {}, 2.0f));
        mOpening[1].Reset(mIsRare ? CreateEffect(YardAssets::cRareEffectTemplate, {0.0f, 100.0f}, 2.0f) : nullptr);
        SoundManager::Instance()->PlaySE(YardAssets::cBoxOpenSound);
        ChangeState(eTrainState::STOP);
    }
}

// Touches -----------------------------------------------------------------------------------

void Train::OnTouchDown(Vec2 /*position*/) {
    if (!mIsActive) {
        return;
    }
    TrainManager* yard = TrainManager::Instance();
    if (IsBoxState(mState)) {
        MoveToHomeLayer();
        ChangeState(eTrainState::BOX_CLEAR);
    } else if (mState == eTrainState::STOP) {
        mMarkersUnder.clear();
        // The order matters. Lift makes the shadow before the train joins the held layer, and
        // HoldLights::Light needs the state to be HOLD already, because its first frame puts the
        // lights out for a train in any other state.
        Lift();
        Transform().SetParent(&yard->UILayer().Transform());
        ChangeState(eTrainState::HOLD);
        if (HoldLights* lights = yard->Lights()) {
            lights->Light(*this);
        }
    }
    // The yard hears of the touch whatever the state, even when the train itself ignores it, as a
    // running one does.
    yard->TouchScreen();
}

void Train::OnTouchUp(Vec2 /*position*/) {
    // Comes first so that CreateDammy below finds the home layer as the train's parent and not the
    // held layer.
    MoveToHomeLayer();
    if (mState != eTrainState::HOLD) {
        return;
    }
    // Asked before any state change, since DropAnswer gives HOME for a train that is no longer
    // held.
    const bool refused = DropAnswer() == eDropAnswer::REFUSED;
    Land();
    TrainManager* yard = TrainManager::Instance();
    if (Train* target = mTarget.Get()) {
        // Dropped on a standing train: a merge comes before everything else.
        if (yard->TrainSynthesis(*this, *target)) {
            return;
        }
        engine::Log::Info("合成");
        yard->TrainChangePosition(mKey, mMoveTarget);
        ChangeState(eTrainState::STOP);
    } else if (mReady) {
        engine::Log::Info("発進");
        CreateDammy();
        ChangeState(eTrainState::RUN);
    } else if (mIsTrash) {
        bool last = false;
        CoreEvents& core = CoreEvents::Of(GetEngine());
        // Without a listener nobody could answer the question, so the train is scrapped straight
        // away.
        if (ScrapNeedsAsking(last) && core.mScrapAsked.HasListeners()) {
            // The best or the last train is not thrown away on a slip of the finger: it goes
            // home and the player is asked.
            ChangeState(eTrainState::STOP);
            // Sent after the change to STOP because ScrapConfirmed accepts only a standing train,
            // and a listener may answer at once.
            core.mScrapAsked.Emit(*this, last);
            return;
        }
        engine::Log::Info("ゴミ");
        Scrap();
        return;
    } else if (mMoveTarget < 0) {
        engine::Log::Info("戻る");
        ChangeState(eTrainState::STOP);
    } else {
        engine::Log::Info("移動");
        yard->TrainChangePosition(mKey, mMoveTarget);
        ChangeState(eTrainState::STOP);
    }
    if (refused) {
        // Whatever it was dropped on would not take it: say so, rather than just going home.
        mShakeTime = cShakeFrames;
        ResumeFrames();
        SoundManager::Instance()->PlaySE(YardAssets::cRefusedSound);
    }
}

// Compares the train with every other one in the slots, boxes and running trains included. `last`
// is always written: true when there are no others. Best means strictly above the rest: a level 5
// beside a 4 needs asking, but a 5 beside another 5 doesn't.
bool Train::ScrapNeedsAsking(bool& last) const {
    const TrainManager* yard = TrainManager::Instance();
    last = true;
    bool best = true;
    for (std::int32_t slot = 0; yard != nullptr && slot < yard->SlotCount(); ++slot) {
        const Train* other = yard->TrainAt(slot);
        if (other == nullptr || other == this) {
            continue;
        }
        last = false;
        if (other->Level() >= mLevel) {
            best = false;
        }
    }
    return last || best;
}

// The player's yes may come after the train has been picked up again or has changed state; then
// nothing is scrapped and the result is false.
bool Train::ScrapConfirmed() {
    if (mState != eTrainState::STOP) {
        return false;
    }
    // Gliding home takes the train out of the bin's area, and OnTriggerLeave then empties
    // mTrashArea, so the bin is looked up again.
    if (mTrashArea.Get() == nullptr) {
        // The effects play at the bin, where the train was dropped.
        const std::vector<engine::SceneObject*> bins = GetEngine().FindObjectsWithTag("TrushArea");
        if (!bins.empty()) {
            mTrashArea.Reset(bins.front());
        }
    }
    engine::Log::Info("ゴミ");
    Scrap();
    return true;
}

void Train::Scrap() {
    // Scrap pays two laps' worth; the amount floats up from the bin as a lap's income does.
    const std::uint64_t paid = GameManager::Instance()->AddCoin(SaturatingMul(Profit(), 2));
    CreateEffect(YardAssets::cDustEffectTemplate, {}, 3.0f);
    engine::Engine& engine = GetEngine();
    TrainManager* yard = TrainManager::Instance();
    if (engine::SceneObject* text = engine.Instantiate(HudAssets::cAddProfitTemplate, &yard->TrainRoot())) {
        const engine::SceneObject* bin = mTrashArea.Get();
        text->Transform().SetWorldPosition(bin != nullptr ? bin->Transform().WorldPosition()
                                                          : Transform().WorldPosition());
        if (auto* effect = text->GetComponent<EffectAddProfit>()) {
            effect->PlayEffect(paid);
        }
    }
    SoundManager::Instance()->PlaySE(YardAssets::cScrapSound);
    engine.Destroy(Object());
}

// Contacts ----------------------------------------------------------------------------------

void Train::OnTriggerEnter(engine::TriggerArea& other) {
    const std::string& tag = other.Object().Tag();
    if (tag == "StartArea") {
        const Arrows& arrows = TrainManager::Instance()->GetArrows();
        // mReady is set only while a run slot is free, but mStartArea is recorded either way. That
        // difference is how DropAnswer recognises a full track and refuses the drop.
        if (arrows.RunTrainNum() < UserData::Instance()->GetNowUserData().RunTrainNum()) {
            mMoveTarget = -1;
            mReady = true;
        }
        mStartArea.Reset(&other.Object());
    } else if (tag == "TrushArea") {
        if (mState == eTrainState::HOLD) {
            mIsTrash = true;
            mTrashArea.Reset(&other.Object());
        }
    } else if (tag == Zabuton::cTag) {
        const Zabuton* marker = other.Object().GetComponent<Zabuton>();
        // The train's own slot is not a target: dropping there just sends it home. Among the
        // others the newest contact wins, and earlier ones stay in mMarkersUnder to fall back on.
        if (mState == eTrainState::HOLD && marker != nullptr && marker->Index() != mKey) {
            mMoveTarget = marker->Index();
            mMarkersUnder.push_back(marker->Index());
        }
    } else if (tag == cTag) {
        Train* standing = other.Object().GetComponent<Train>();
        // Touching a train that isn't standing clears the target, even if a standing one was
        // recorded before.
        mTarget.Reset(standing != nullptr && standing->State() == eTrainState::STOP ? standing : nullptr);
    }
}

void Train::OnTriggerLeave(engine::TriggerArea& other) {
    const std::string& tag = other.Object().Tag();
    if (tag == "StartArea") {
        mReady = false;
        mStartArea.Reset();
    } else if (tag == "TrushArea") {
        mIsTrash = false;
        mTrashArea.Reset();
    } else if (tag == Zabuton::cTag) {
        // A train dragged across a corner touches two cells at once; leaving one of them must
        // not forget the other, or the drop lands nowhere.
        const Zabuton* marker = other.Object().GetComponent<Zabuton>();
        if (marker != nullptr && marker->Index() != mKey) {
            std::erase(mMarkersUnder, marker->Index());
            // With markers 3 and 4 underneath and 4 the target, leaving 4 falls back to 3, while
            // leaving 3 keeps 4. Once none is left the target is -1, which sends the train home.
            if (mMoveTarget == marker->Index() || mMarkersUnder.empty()) {
                mMoveTarget = mMarkersUnder.empty() ? -1 : mMarkersUnder.back();
            }
        }
    } else if (tag == cTag) {
        const Train* leaving = other.Object().GetComponent<Train>();
        // Only the current target's departure clears it. When the train slides from one neighbour
        // to the next, the new contact may come first, and leaving the old one must not erase it.
        if (mTarget && leaving != nullptr && mTarget->ID() == leaving->ID()) {
            mTarget.Reset();
        }
    }
}
