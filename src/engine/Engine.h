#pragma once

#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/RenderList.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/TriggerContacts.h"
#include "engine/WallClock.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class PreferenceStore;
class SessionRecorder;
class TriggerArea;

/// Whether the device can reach the network right now.
enum class NetworkReachability { NotReachable, Reachable };

/// The engine: owns every scene object, runs the frame, routes touches and trigger contacts,
/// loads scenes by name and offers the shared services (resources, templates, random numbers,
/// the wall clock, the frame counter). One engine exists at a time; Engine::Current() reaches it.
class Engine {
public:
    struct Options {
        std::vector<std::filesystem::path> mResourceRoots; ///< searched in order for resources
        std::uint32_t mSeed = 5489u;                       ///< seed of GetRandom()
        std::optional<WallClock::TimePoint> mStartTime;    ///< injected wall clock start; real clock if empty
        std::string mLanguage = "en";                      ///< the device language, e.g. "ja" or "en-US"
        std::filesystem::path mDataFolder;                 ///< persistent data folder (preferences)
        /// The developer tools are switched on (development keys and the like); off in normal play.
        bool mDeveloperMode = false;
        /// Frames and seconds of frame time counted as played before the first frame (0 for a
        /// program that just started), so that a moment months into a session can be looked at
        /// without playing up to it. Values below 0, or not finite, count as 0.
        std::int64_t mFramesPlayed = 0;
        double mSecondsPlayed = 0.0;
    };
    using SceneBuilder = std::function<void(Engine&)>;

    Engine(Platform& platform, Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull() { return sCurrent; }

    // Scenes --------------------------------------------------------------------------------
    void RegisterScene(const std::string& name, SceneBuilder builder);
    /// Replaces the current scene: every object not marked persistent is destroyed and the
    /// scene's builder runs. Inside a frame this happens at the end of the frame; outside one,
    /// at once. The builder's objects get their activation calls after all of them exist.
    void LoadScene(const std::string& name);
    const std::string& SceneName() const { return mSceneName; }

    // Objects -------------------------------------------------------------------------------
    /// A new empty object, top level or as the last child of `parent`.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A new object built from a template, named after it with "(Clone)"; null (and an error
    /// line) when no template has that path.
    SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent = nullptr);
    /// The same, placed at `anchoredPosition` inside `parent` before any of its components is
    /// activated, so that everything that starts on activation (a burst of particles, say)
    /// starts there. The Vec2 form keeps the template's depth.
    SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent, Vec2 anchoredPosition);
    SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent, Vec3 anchoredPosition);
    /// Destroys at once: the object and its children stop receiving calls, leave the screen and
    /// every Ref to them reads empty; their memory is freed at the end of the frame.
    void Destroy(SceneObject& object);
    /// Destroys after `seconds` of game time (ticks).
    void Destroy(SceneObject& object, float seconds);
    /// Destroys one component; its object and the object's other components stay.
    void Destroy(Component& component);

    /// The component T of the first active object that carries one, in creation order.
    template <class T> T* FindComponent() const {
        for (const auto& object : mObjects) {
            if (!object->IsDestroyed() && object->IsActiveInHierarchy()) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    /// The first active object with that name, in creation order.
    SceneObject* FindObject(std::string_view name) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    /// Every live object, in creation order.
    std::vector<SceneObject*> Objects() const;
    /// The topmost active object with a hit area under the point, or null. Below a scroll view
    /// only what lies inside its viewport can be hit.
    SceneObject* HitTest(Vec2 point) const;

    // Frame ---------------------------------------------------------------------------------
    /// The game's fixed step: a tick is one run of the game's frame (see Component for the
    /// order of calls), 1/60 s of game time, whatever the display draws.
    static constexpr float cTickSeconds = 1.0f / 60.0f;
    /// The most ticks one displayed frame plays: a quarter second's, so that a machine too slow
    /// for the game falls behind instead of spiralling into ever longer frames.
    static constexpr int cMaxTicksPerFrame = 15;
    /// A gap between two displayed frames longer than this is not played tick by tick: it is
    /// told to the game as time skipped (Component::OnTimeSkipped).
    static constexpr double cStallSeconds = cMaxTicksPerFrame * static_cast<double>(cTickSeconds);

    /// Runs one displayed frame: waits until it is due, plays the game ticks it holds, then
    /// draws once. Where frames follow the wall clock (Platform::FramesFollowWallClock: a window,
    /// a browser) that is as many ticks as the wall time since the previous frame holds, 60 a
    /// second at any display rate: none in some frames of a fast display, several in those of a
    /// slow one, at most cMaxTicksPerFrame. After a gap of more than cStallSeconds the frame
    /// plays one tick and the rest of the gap is told as skipped, unless the application was in
    /// the background (its return settles that time). A frame that brings the application's
    /// pause, return or quit plays at least one tick, so the game hears it at once; no tick
    /// follows a quit. Elsewhere (headless, scripted play) every frame is exactly one tick.
    void Step();
    /// Runs frames until the platform asks to quit.
    void RunUntilQuit();
    /// Feeds an input event; it is handled at the start of the next frame.
    ///
    /// A touch goes to the topmost hit area under the finger: that object's components get
    /// OnTouchDown, OnTouchMove for every move and OnTouchUp, wherever the finger is by then.
    /// Before the down and at every move, the touched object's ancestors, nearest first, may take
    /// the touch over (Component::OnInterceptTouch; a scroll view does so once the finger drags):
    /// the touched object then gets OnTouchCancel instead of its OnTouchUp, and the rest of the
    /// touch goes to the component that took it.
    void QueueInput(const InputEvent& event) { mQueuedInput.push_back(event); }
    /// Handles an input event at once, between frames (application pause, return and quit).
    void Deliver(const InputEvent& event) { HandleInput(event); }
    bool QuitRequested() const { return mQuitRequested; }
    /// Wall time the game is told as skipped at the next tick (Component::OnTimeSkipped), as after
    /// a stall; the clock is the caller's to move.
    void SkipTime(double seconds) {
        if (seconds > 0.0) {
            mSkipped += seconds;
        }
    }
    /// Records the session from now on (every event handled, time skipped, clock read, ticks
    /// played); null stops. The recorder must outlive its use.
    void SetRecorder(SessionRecorder* recorder);
    SessionRecorder* Recorder() const { return mRecorder; }
    /// Kept for the program to report when it ends (a game that could not save at quit): one
    /// line; the first report stands. Empty while nothing failed.
    void ReportExitFailure(std::string line) {
        if (mExitFailure.empty()) {
            mExitFailure = std::move(line);
        }
    }
    const std::string& ExitFailure() const { return mExitFailure; }
    /// Ticks begun since the program started (1 during the first), across scenes: the frames
    /// the game counts. Counted in 64 bits: 2^31 ticks are 414 days at 60 a second.
    std::int64_t FrameCount() const { return mFrameCount; }
    /// Seconds the current tick lasts: cTickSeconds.
    float DeltaTime() const { return mDeltaTime; }
    /// Seconds of game time (ticks) since the program started.
    double Time() const { return mTime; }
    /// The rate displayed frames are paced at: the one the game asks for, unless the command
    /// line fixed one (SetFrameRateOverride); 0 or less runs uncapped. The game's ticks follow
    /// the wall clock whatever the rate.
    int TargetFrameRate() const { return mFrameRateOverride ? *mFrameRateOverride : mTargetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { mTargetFrameRate = framesPerSecond; }
    /// A rate that wins over what the game asks for (a measurement run uncapped, say).
    void SetFrameRateOverride(int framesPerSecond) { mFrameRateOverride = framesPerSecond; }

    // Threads -------------------------------------------------------------------------------
    /// Hands work from any thread to the frame loop: the task runs on the main thread at the very
    /// start of the next frame, before input, in the order posted. Platform services that report
    /// on threads of their own use it, so that every component hook stays on the main thread.
    /// Tasks still queued when the engine goes away are dropped.
    void PostToMainThread(std::function<void()> task);
    /// True on the thread that created the engine (the one that runs the frames).
    bool IsMainThread() const { return std::this_thread::get_id() == mMainThread; }

    // Services ------------------------------------------------------------------------------
    /// An object of type T kept by the engine for as long as it lives, made (default-constructed)
    /// on first use. The game puts together its registries here when it registers with the
    /// engine (what each part of it contributes), so that every engine has its own.
    template <class T> T& Registry() {
        std::shared_ptr<void>& slot = mRegistries[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }
    Resources& GetResources() { return mResources; }
    TemplateLibrary& Templates() { return mTemplates; }
    Random& GetRandom() { return mRandom; }
    WallClock& Clock() { return mClock; }
    const Input& GetInput() const { return mInput; }
    Platform& GetPlatform() { return mPlatform; }
    AudioDevice& Audio() { return mPlatform.GetAudio(); }
    void SetBackgroundColor(Color color) { mBackground = color; }
    /// The platform's small preference store, kept as "prefs.json" in the data folder.
    PreferenceStore& Preferences();
    const std::filesystem::path& DataFolder() const { return mDataFolder; }
    /// The device language as the platform reports it ("ja", "en-US", ...).
    const std::string& DeviceLanguage() const { return mLanguage; }
    /// Whether the developer tools were switched on for this run (Options::mDeveloperMode).
    bool IsDeveloperMode() const { return mDeveloperMode; }
    /// The network reachability query. Reachable unless a platform service that simulates the
    /// network says otherwise (SetNetworkReachability); main thread only.
    NetworkReachability GetNetworkReachability() const { return mReachability; }
    void SetNetworkReachability(NetworkReachability reachability) { mReachability = reachability; }

    /// The per-frame visits the component is on now, as Component::Hook bits: cFirstFrameHook
    /// while it waits for its first frame (its OnFirstFrame, or its first OnFrame), cFrameHook
    /// and cAdvanceHook while the frame calls those hooks. For tests: between frames, a
    /// component of an object that takes part is on the visits of the hooks it overrides (less
    /// OnFrame while its frames are paused), and on no other.
    unsigned Visits(const Component& component) const;

    /// What the screen shows now.
    RenderList BuildRenderList() const;
    bool SaveScreenshot(const std::string& pngPath);
    /// What the renderer painted for the last frame it drew (shown, or saved as a screenshot).
    FillStats LastFill() const { return mPlatform.GetRenderer().LastFill(); }
    /// Captures the screen into `fileName` in the data folder once the frame is rendered: at the
    /// end of the current frame (between frames, of the next one), after everything in it has
    /// moved, through the same renderer as SaveScreenshot. Only a plain file name is taken (no
    /// folder, no ".."); anything else, or a failed write, is one error line and no file.
    void CaptureScreenshot(const std::string& fileName);
    /// Shares through the platform's share sheet (see ShareSheet), with the data folder; refused
    /// with a reason when the platform has no sheet.
    ShareSheet::Result Share(const std::string& text, const std::string& url, const std::filesystem::path& image);

private:
    friend class SceneObject;
    friend class RectTransform;
    friend class Component;
    friend class TriggerArea;
    friend class DrawMotion;

    /// The lists the frame visits, as bits of Component::mListed.
    enum : unsigned { cListFirstFrame = 1u, cListFrame = 2u, cListAdvance = 4u, cListRoutines = 8u };
    /// Puts the component on the visit lists its declared hooks and routines call for.
    void Enrol(Component& component);
    void Insert(std::vector<Component*>& list, unsigned bit, Component& component);
    /// Calls `call` for each component of the list whose object runs this frame, in object
    /// creation order; components enrolled meanwhile are visited when they sort after the cursor.
    template <class Call> void Visit(std::vector<Component*>& list, Call&& call);
    /// A component paused its frames: it leaves the frame list at the next LeaveIdleLists().
    void NoteFramesPaused() { mIdleSinceVisit = true; }
    /// An object began or stopped taking part in the frame (switched on or off, built, destroyed).
    /// One that begins has its components put back on the lists in their places; one that stops
    /// leaves them at the next LeaveIdleLists().
    void OnTakesPartChanged(SceneObject& object);
    /// Takes paused components off the frame list, and the components of objects that do not take
    /// part off the frame and advance lists. Runs before and after the frame visit; the visits
    /// themselves skip what became idle while they run.
    void LeaveIdleLists();
    void RegisterTrigger(TriggerArea& area);
    /// Puts the area on the list the next trigger pass looks at.
    void NoteTriggerChanged(TriggerArea& area) { mTriggers.NoteChanged(area); }

    SceneObject* Build(const std::string& templatePath, SceneObject* parent,
                       const std::function<void(RectTransform&)>& place);
    void OnReparent(SceneObject& object, SceneObject* newParent);
    void Activate(SceneObject& object);
    void FinishConstruction();
    void OnComponentAttached(SceneObject& object, Component& component);
    void OnActiveChanged(SceneObject& object);
    void MarkDestroyed(SceneObject& object);
    /// Steps 0 to 7 of one tick (see Component).
    void Tick();
    /// How many ticks a displayed frame after `seconds` of wall time plays. Polls the platform's
    /// events for the first of them, and notes a stall's time to tell.
    int TicksFor(double seconds);
    void HandleInput(const InputEvent& event);
    void Broadcast(const std::function<void(Component&)>& call);
    void UpdateTriggers();
    void Sweep();
    void PerformSceneLoad(const std::string& name);
    void RunPostedTasks();
    void WriteCaptures();
    void DrawObject(const SceneObject& object, RenderList& frame, const std::optional<Rect>& clip,
                    bool staticLayer) const;
    SceneObject* HitTestObject(SceneObject& object, Vec2 point) const;
    enum class TouchCall { Down, Move, Up, Cancel };
    void CallTouch(SceneObject& object, TouchCall call, Vec2 position);
    /// Offers a step of the touch to the ancestors of the touched object; true when one took it.
    bool OfferTouch(SceneObject& touched, Vec2 position, bool down);

    static Engine* sCurrent;

    Platform& mPlatform;
    Resources mResources;
    TemplateLibrary mTemplates;
    std::unordered_map<std::type_index, std::shared_ptr<void>> mRegistries; ///< see Registry
    Random mRandom;
    WallClock mClock;
    Input mInput;
    Color mBackground = Color::Black();
    std::string mLanguage;
    bool mDeveloperMode = false;
    std::filesystem::path mDataFolder;
    std::unique_ptr<PreferenceStore> mPreferences;

    std::map<std::string, SceneBuilder> mScenes;
    std::string mSceneName;
    std::optional<std::string> mPendingScene;

    std::vector<std::unique_ptr<SceneObject>> mObjects; ///< creation order
    std::vector<SceneObject*> mRoots;                   ///< top-level objects in drawing order
    std::uint64_t mNextId = 1;
    int mConstructionDepth = 0;                                         ///< >0 while a template or scene is being built
    std::vector<Ref<SceneObject>> mAwaitingActivation;                  ///< objects built during construction
    std::vector<std::pair<Ref<SceneObject>, double>> mTimedDestroy;     ///< (object, frame time when due)
    double mNextTimedDestroy = std::numeric_limits<double>::infinity(); ///< the earliest time in it
    bool mNeedsSweep = false;
    std::vector<SceneObject*> mLosingComponents; ///< objects with a component destroyed since the last sweep
    std::size_t mDestroyedObjects = 0;           ///< objects destroyed since the last sweep

    std::vector<InputEvent> mQueuedInput;
    std::vector<std::string> mCaptures; ///< file names to capture the screen into at the end of the frame
    std::thread::id mMainThread = std::this_thread::get_id();
    std::mutex mPostedMutex;                    ///< guards mPosted, the one field other threads touch
    std::vector<std::function<void()>> mPosted; ///< tasks for the start of the next frame
    std::atomic<bool> mAnyPosted{false};        ///< mPosted has tasks (set and cleared under the lock)
    NetworkReachability mReachability = NetworkReachability::Reachable;
    Ref<SceneObject> mTouchedObject; ///< where the current touch went down
    Ref<Component> mTouchOwner;      ///< an ancestor's component that took the touch over
    Vec2 mTouchStart;                ///< where the current touch went down
    TriggerContacts mTriggers;       ///< which trigger areas overlap, kept between frames

    // Per-frame visit lists, each sorted by (object id, attach order), which is the order of
    // objects and of their components.
    std::vector<Component*> mFirstFrameList; ///< declared first-frame or frame hooks, not started yet
    std::vector<Component*> mFrameList;
    std::vector<Component*> mAdvanceList;
    std::vector<Component*> mRoutineList; ///< components with routines
    std::vector<Component*>* mVisiting = nullptr;
    std::size_t mCursor = 0;
    /// A component paused its frames, or an object stopped taking part, since the last LeaveIdleLists().
    bool mIdleSinceVisit = false;
    std::uint64_t mFirstNewObject = 0; ///< objects from this id on were created during this frame
    std::uint64_t mNextOrder = 1;

    std::vector<Ref<SceneObject>> mDue; ///< timed destructions due this frame, reused

    bool mInFrame = false;
    bool mQuitRequested = false;
    std::string mExitFailure;
    std::int64_t mFrameCount = 0;
    float mDeltaTime = 1.0f / 60.0f;
    /// Frame time since the program started, as whole seconds and the part of a second since the
    /// last one (0 <= mSecondsOver < 1). Frame times (floats) add to the part exactly, however
    /// long the session: a double of all the seconds would round every frame's time once it
    /// passed 2^24 s (194 days), and a timed destroy would come a frame late.
    std::int64_t mWholeSeconds = 0;
    double mSecondsOver = 0.0;
    double mTime = 0.0; ///< the two added up, as Time() gives it
    /// Wall time not played yet, in seconds. It starts half a tick in, so that a display drawing
    /// at the tick rate, whose frames come a little early or late, plays one tick a frame
    /// instead of wavering between none and two.
    double mUnplayed = 0.5 * static_cast<double>(cTickSeconds);
    double mSkipped = 0.0;           ///< wall time of a stall, told at the next tick
    bool mInBackground = false;      ///< between the application's pause and its return
    std::vector<InputEvent> mPolled; ///< the platform's events, polled before the ticks were counted
    int mTargetFrameRate = 60;
    std::optional<int> mFrameRateOverride;
    SessionRecorder* mRecorder = nullptr;
    bool mDrawing = false; ///< the frame's picture is being built
};

} // namespace engine
