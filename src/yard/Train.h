#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "yard/YardAssets.h"
#include "yard/eTrainState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Image;
class ParticleEmitter;
class SceneObject;
class Trail;
struct Sprite;
} // namespace engine

class TrainDummy;
class TrainManager;

/// One train of the yard, made from "Prefabs/Train" by the yard manager. Depending on its state
/// it stands on its slot, follows the finger, runs laps on the track, takes part in a merge, or
/// arrives as a box that falls, waits and opens. It learns what lies under it (slot markers,
/// other trains, the start area, the trash) through its trigger area.
class Train : public engine::Component {
public:
    /// What releasing a held train now would do, worked out with the same rule the release uses.
    enum class eDropAnswer {
        HOME,    ///< nothing under it but its own slot: it glides home
        MERGE,   ///< a standing train of the same level: the two merge
        MOVE,    ///< another slot's marker: it moves there (or swaps with the train standing there)
        RUN,     ///< the start area with a run slot free: it starts running
        SCRAP,   ///< the bin: it is scrapped
        REFUSED, ///< over something that will not take it: it shakes and goes home
    };

    static constexpr const char* cTag = "Train";
    static constexpr int cBoxOpenFrames = 600;  ///< a box left alone starts opening after this many frames
    static constexpr int cBoxRockFrames = 30;   ///< frames of rocking before a box opens
    static constexpr float cFallStep = 0.03f;   ///< fall progress per frame
    static constexpr float cGlideFactor = 0.1f; ///< share of the way home covered per frame
    static constexpr float cRockDegrees = 5.0f; ///< rotation per frame while a box rocks
    static constexpr float cHoldScale = 1.12f;  ///< a held train is lifted: drawn this much larger
    static constexpr engine::Vec2 cShadowOffset{10.0f, -64.0f}; ///< the lifted train's shadow, below it
    static constexpr int cShakeFrames = 18;                     ///< length of the "no" shake of a refused drop
    static constexpr float cShakeDegrees = 7.0f;                ///< its widest swing
    static constexpr float cAnswerScale = 0.07f;                ///< how much what a held train would land on swells
    static constexpr int cAnswerPeriod = 36;                    ///< frames of one swell of that answer

    /// Resets the per-state bookkeeping; run by the yard right after creating the train and
    /// once more when the object becomes active.
    void Initialization();
    /// The yard the train stands in, told of every change of its state, level or identifier.
    void SetYard(TrainManager& yard);
    void ChangeState(eTrainState state);
    void ChangeBoost(bool boost);
    /// The picture of a state: the standing or running pose (rare variants end in "r"), or a box.
    std::shared_ptr<const engine::Sprite> GetSprite(eTrainState state, bool rare) const;
    /// Leaves a see-through copy on the slot; touching it calls the running train back.
    void CreateDammy();
    /// Opens a box as a touch on it does (it rocks, then opens), once it has come down on its
    /// slot. False, and nothing happens, while it still falls and for a train out of its box.
    bool OpenLandedBox();
    /// A box waits `frames` game ticks above the screen before it falls (its slot is its from the
    /// start), and with `sound` it sounds as it lands: a prize's boxes come one after another.
    void DelayFall(int frames, bool sound);
    /// A box that has come down on its slot (it may still bounce); false while it falls, and for
    /// a train out of its box.
    bool HasLanded() const;
    /// Still arriving: a box (falling, waiting or rocking), or a train just out of its box whose
    /// opening (the box's burst, a rare train's caption) still plays.
    bool IsArriving() const;
    /// The fraction of the lap done, 0 when not running.
    float GetAnimationTime() const;
    void SetAnimationTime(float time);

    // Properties ----------------------------------------------------------------------------
    std::int32_t ID() const { return mID; }
    void SetID(std::int32_t id);
    const std::string& FileName() const { return mFileName; }
    /// Stores the pictures' base path of a catalogue FileName: "train01" reads "sprites/train/train01".
    void SetFileName(const std::string& name) { mFileName = YardAssets::cTrainSpriteFolder + name; }
    float Speed() const { return mBaseSpeed; }
    void SetSpeed(float speed) {
        mBaseSpeed = speed;
        mSpeed = mIsBoost ? speed * 2.0f : speed;
    }
    float CurrentSpeed() const { return mSpeed; }
    /// Coins one lap pays: the catalogue income divided by the base speed, truncated; the same
    /// boosted or not (a boosted train runs twice the laps).
    std::uint64_t Profit() const;
    void SetProfit(std::uint64_t profit);
    /// The catalogue income (coins per second of running).
    float GetProfitAverage() const { return static_cast<float>(mProfit); }
    std::int32_t Level() const { return mLevel; }
    void SetLevel(std::int32_t level);
    bool IsActive() const { return mIsActive; }
    void SetIsActive(bool active) { mIsActive = active; }
    std::int32_t Key() const { return mKey; }
    void SetKey(std::int32_t key) { mKey = key; }
    engine::Vec3 BasePosition() const { return mBasePosition; }
    /// Also moves the run dummy to the new home.
    void SetBasePosition(engine::Vec3 position);
    bool Rare() const { return mIsRare; }
    void SetRare(bool rare) { mIsRare = rare; }
    eTrainState State() const { return mState; }
    bool IsBoost() const { return mIsBoost; }
    bool HasTrail() const { return static_cast<bool>(mTrail); }
    TrainDummy* Dammy() const { return mDummy.Get(); }
    /// What a release now would do (HOME for a train that is not held).
    eDropAnswer DropAnswer() const;
    /// The picture that answers the held train (a slot marker, a train, the start area, the
    /// bin), or none.
    const engine::Image* AnswerImage() const { return mAnswers[0].mImage.Get(); }
    /// A second picture that answers too: the slot marker of a train it would merge with.
    const engine::Image* AnswerMarker() const { return mAnswers[1].mImage.Get(); }
    /// Scraps a standing train dropped on the bin earlier, once the player said yes: pays and
    /// removes it as a drop on the bin does. False, and nothing happens, unless it stands.
    bool ScrapConfirmed();
    /// Whether a drop on the bin asks first: no other train of the yard is of as high a level, or
    /// none is left at all (`last`).
    bool ScrapNeedsAsking(bool& last) const;
    /// The held train's shadow, or none.
    engine::SceneObject* Shadow() const { return mShadow.Get(); }
    /// Frames left of the shake of a refused drop.
    int ShakeFrames() const { return mShakeTime; }
    /// The layer this train lives in when it is not held or a box.
    void SetHomeLayer(engine::SceneObject& layer) { mParent.Reset(&layer); }

protected:
    void OnActivate() override;
    void OnFrame() override;
    void OnTouchDown(engine::Vec2 position) override;
    void OnTouchUp(engine::Vec2 position) override;
    void OnTriggerEnter(engine::TriggerArea& other) override;
    void OnTriggerLeave(engine::TriggerArea& other) override;
    void OnDestroyed() override;
    /// Tells the yard that what its slots show may have changed.
    void NoteChange();

private:
    void StepBox();
    void StepBoxClear();
    void StepHold();
    void StartTrail();
    void RemoveTrail();
    void MoveToHomeLayer();
    /// Lifts a newly held train: larger, with a shadow under it.
    void Lift();
    /// Puts a held train down again: its size back, its shadow and any answer gone.
    void Land();
    /// The pictures that answer the current drop: the main one, and the partner's slot marker
    /// for a merge; none for a drop that goes home or is refused.
    std::array<engine::Image*, 2> AnswerPictures() const;
    /// Lights what the held train would land on and dims what it left.
    void StepAnswer();
    void ClearAnswer();
    void StepShake();
    /// Scrapping: pays, floats the amount from the bin, plays the sound, and removes the train.
    void Scrap();
    /// Plays the effect template `path` at the train's place plus `offset`, for `lifetime`
    /// seconds, in the yard's effect layer. Null when it could not be made.
    engine::SceneObject* CreateEffect(const std::string& path, engine::Vec2 offset, float lifetime);

    std::int32_t mID = 0;
    std::string mFileName;
    float mSpeed = 0.0f;       ///< current speed: the base speed, doubled while boosted
    float mBaseSpeed = 0.0f;   ///< catalogue speed: laps per second at playback rate 1
    std::uint64_t mProfit = 0; ///< catalogue income, coins per second
    std::int32_t mLevel = 0;
    bool mIsActive = true;
    bool mIsBoost = false;
    std::int32_t mKey = -1; ///< slot index
    engine::Vec3 mBasePosition;
    engine::Ref<TrainDummy> mDummy;
    bool mIsRare = false;
    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Image> mSpriteRenderer;
    engine::Ref<engine::Trail> mTrail;
    engine::Ref<engine::SceneObject> mParent;   ///< home layer
    engine::Ref<TrainManager> mYard;            ///< told of changes the slot markers show
    engine::Ref<engine::SceneObject> mTrailObj; ///< carrier of the boost trail
    engine::Ref<engine::ParticleEmitter> mParticle;
    std::int32_t mTime = 0; ///< frames in the current state
    bool mRotRight = true;
    eTrainState mState = eTrainState::NONE;
    bool mReady = false;
    engine::Ref<Train> mTarget;
    std::int32_t mMoveTarget = -1;
    std::vector<std::int32_t> mMarkersUnder; ///< other slots' markers under a held train, in the order met
    bool mIsTrash = false;
    float mFallLerp = 0.0f;
    bool mIsFall = true;
    int mFallDelay = 0;      ///< game ticks a box still waits above the screen before it falls
    bool mDropSound = false; ///< the box sounds as it lands (a drone's prize)
    float mVelocityY = 0.0f;
    engine::Ref<engine::SceneObject> mStartArea; ///< the start area while the train is over it
    engine::Ref<engine::SceneObject> mTrashArea; ///< the bin while the train is over it
    engine::Ref<engine::SceneObject> mShadow;
    /// The effects the box's opening made (its burst, a rare train's caption), while they play.
    std::array<engine::Ref<engine::SceneObject>, 2> mOpening;
    /// A picture lit as an answer, with its own colour and scale to give back.
    struct Answer {
        engine::Ref<engine::Image> mImage;
        engine::Color mColor;
        engine::Vec3 mScale;
        bool mScales = false; ///< false for the start area: only its colour answers
    };
    std::array<Answer, 2> mAnswers;
    int mShakeTime = 0;
};
