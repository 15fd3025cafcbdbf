#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Engine;
class RectTransform;
struct RenderList;
class SceneObject;
class TriggerArea;

/// A behaviour attached to a scene object. The engine calls the hooks below; all of them run on
/// the one main thread, so no locking is ever needed.
///
/// Order within a frame, a tick of the game (Engine::Step plays those a displayed frame holds):
///   0. tasks other threads handed to the frame loop (Engine::PostToMainThread), in posting order;
///   1. input: touch down/move/up hooks (see OnInterceptTouch for touches an ancestor takes
///      over), application pause/return/quit, then time the frame loop skipped (OnTimeSkipped);
///   2. OnFirstFrame of every component that has not had it yet, in object creation order;
///   3. OnFrame of every component of every active object, in object creation order;
///   4. routines resume, then engine components advance (animation, particles, trails);
///   5. trigger areas are compared and OnTriggerEnter/OnTriggerLeave are delivered;
///   6. objects whose timed destruction is due are destroyed; destroyed objects are freed;
///   7. a scene load requested during the frame happens now.
///
/// Per-frame hooks cost only the components that have them: SceneObject::AddComponent sees at
/// compile time which of OnFirstFrame, OnFrame and Advance the type overrides (its own or a
/// base's), and the engine visits in steps 2 to 4 only those hooks, so the many components
/// without per-frame work (an image, a label, an idle trigger) cost nothing a frame. Routines
/// need nothing either: starting one enrols the component until its routines are done. (The
/// detection needs the overrides to be public or protected and the type not to be final; it does
/// not compile otherwise.)
///
/// Creating objects is safe in every hook; new objects get their first-frame and per-frame calls
/// from the next frame on. Destroying is safe in every hook: the target stops receiving calls at
/// once and every Ref to it reads empty, while its memory lives until the end of the frame (so a
/// component may destroy its own object and still return normally). Loading a scene is safe in
/// every hook; it takes effect at the end of the frame.
class Component : public Liveness {
public:
    virtual ~Component() = default;

    SceneObject& Object() const { return *mObject; }
    RectTransform& Transform() const; ///< inline, in SceneObject.h (included below)
    Engine& GetEngine() const;

    /// Starts a routine owned by this component; it stops when the component is destroyed.
    void StartRoutine(Routine routine);

    /// Leaves the per-frame visit while there is nothing to do each frame (a train running its
    /// laps): OnFrame is not called until ResumeFrames(), which puts the component back in its
    /// place in the visit order. Every other call still comes. Resumed during the frame's
    /// visit, it gets this frame's OnFrame when the visit has not passed its place yet.
    void PauseFrames();
    void ResumeFrames();
    bool FramesPaused() const { return mFramesPaused; }

    /// Per-frame hooks, as bits.
    enum Hook : unsigned { cFirstFrameHook = 1u, cFrameHook = 2u, cAdvanceHook = 4u };
    /// The per-frame hooks the type overrides, as AddComponent saw them: the ones the engine calls.
    unsigned Hooks() const { return mHooks; }

protected:
    /// Activation call: once, when the object is created (after its whole template is built) or
    /// when its scene is loaded (after every object of the scene exists and before any
    /// OnFirstFrame of that scene), or when it first becomes active if it was created inactive.
    virtual void OnActivate() {}
    /// Once, just before the first OnFrame of this component.
    virtual void OnFirstFrame() {}
    /// Once per frame while the object is active in the hierarchy.
    virtual void OnFrame() {}
    /// A touch went down on this object's hit area (the topmost hit area under the finger).
    virtual void OnTouchDown(Vec2 /*position*/) {}
    /// The touch that went down on this object was lifted, wherever the finger is now.
    virtual void OnTouchUp(Vec2 /*position*/) {}
    /// The touch that went down on this object moved, wherever the finger is now.
    virtual void OnTouchMove(Vec2 /*position*/) {}
    /// The touch that went down on this object was taken over by an ancestor (a scroll view
    /// that turned it into a drag): no OnTouchUp follows, and a button must not click.
    virtual void OnTouchCancel() {}
    /// Lets an ancestor take over a touch that went down on one of its descendants. Offered to
    /// the components of every ancestor of the touched object, nearest first, at the touch-down
    /// (`down`, before the touched object sees it; `position` equals `start`) and at every move.
    /// Returning true takes the touch over from then on: the touched object gets OnTouchCancel
    /// (when it has seen the down), and this component gets the rest of the touch as OnTouchMove
    /// and OnTouchUp. The step that was offered is this component's to handle.
    virtual bool OnInterceptTouch(Vec2 /*start*/, Vec2 /*position*/, bool /*down*/) { return false; }
    /// This object's trigger area started or stopped overlapping another one (checked once a frame).
    /// Needs no declaration: AddComponent sees whether the type overrides either, and the calls
    /// go to those components only.
    virtual void OnTriggerEnter(TriggerArea& /*other*/) {}
    virtual void OnTriggerLeave(TriggerArea& /*other*/) {}
    /// The component or its object is being destroyed; it receives no calls after this one.
    virtual void OnDestroyed() {}
    /// The application goes to the background (true) or returns from it (false).
    virtual void OnAppPause(bool /*paused*/) {}
    /// The application is about to close.
    virtual void OnAppQuit() {}
    /// Wall time passed that the game did not play: a displayed frame came more than
    /// Engine::cStallSeconds after the one before (the program stood still: a debugger, a
    /// machine too busy) while the application was in the foreground. `seconds` is the time
    /// not played; whatever the game pays by the wall clock may pay it as time away. Time in
    /// the background is not told here: OnAppPause brackets it.
    virtual void OnTimeSkipped(double /*seconds*/) {}

    /// Engine components only: advance by the tick's time after every OnFrame has run.
    virtual void Advance(float /*seconds*/) {}
    /// Engine components only: append what this component shows to the frame.
    virtual void Draw(RenderList& /*frame*/) const {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class TriggerContacts;

    SceneObject* mObject = nullptr;
    std::uint64_t mOrder = 0;   ///< attach order across the program: visits go by (object id, this)
    unsigned mHooks = 0;        ///< Hook bits the type overrides, as AddComponent saw them
    unsigned mListed = 0;       ///< the engine's visit lists this component is in (Engine::cList...)
    bool mHearsTriggers = true; ///< the type overrides a trigger call, as AddComponent saw it
    bool mActivated = false;
    bool mStarted = false;
    bool mDestroyed = false;
    bool mFramesPaused = false; ///< OnFrame waits for ResumeFrames()
    std::vector<Routine> mRoutines;
};

} // namespace engine

// The two accessors above are read every frame by many components: defined inline where the
// object's type is complete.
#include "engine/SceneObject.h"
