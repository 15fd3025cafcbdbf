/*
 * Drives a scene of objects and their components in fixed steps of time. Step waits for the
 * platform, turns the time that passed into a number of Tick calls, then draws one picture of the
 * result and writes the screenshots asked for. Components are reached through sorted visit lists,
 * which Enrol fills and the walks in Tick read, so idle ones cost nothing there. Activation waits
 * until the outermost builder has returned, so a component wakes in a finished tree. Destruction
 * comes in two parts: MarkDestroyed tells the hooks and expires the references at once, while the
 * memory stays until Sweep, and loops already running over objects and components rely on that.
 */
#include "engine/Engine.h"

#include "engine/DrawMotion.h"
#include "engine/HitArea.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/ScrollView.h"
#include "engine/SessionRecorder.h"
#include "engine/TriggerArea.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

namespace {

/// Runs one hook of a component. A failing hook (a data error in shipped tables, say) stops
/// that operation only: the error is logged with the component's type and the frame goes on.
template <class Call> void Guarded(Component& component, Call&& call) {
    // Catches only what derives from std::exception; anything else thrown passes through to the
    // caller.
    try {
        call();
    } catch (const std::exception& error) {
        int status = 0;
        // The demangler returns memory from malloc, so the holder releases it with std::free. When
        // demangling fails, the message falls back to the raw type name.
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
        Log::Error(std::string(status == 0 && name ? name.get() : typeid(component).name()) + ": " + error.what());
    }
}

// Never gives a negative size: right and top are held at or beyond left and bottom. For spans
// 0..10 and 20..30, left is 20 and right is max(20, 10) = 20, so the width is 0, which ClipItems
// reads as nothing visible.
Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.Left(), b.Left());
    const float right = std::max(left, std::min(a.Right(), b.Right()));
    const float bottom = std::max(a.Bottom(), b.Bottom());
    const float top = std::max(bottom, std::min(a.Top(), b.Top()));
    return {{(left + right) * 0.5f, (bottom + top) * 0.5f}, {right - left, top - bottom}};
}

/// The screen rectangle a draw item may paint into, generously: a text's glyphs and outline
/// may reach beyond its box.
Rect Bounds(const DrawItem& item) {
    auto turned = [](Vec2 center, Vec2 size, float rotation) {
        // A mirrored item may carry a negative size; the overlap test needs a positive extent.
        Rect rect{center, {std::fabs(size.x), std::fabs(size.y)}};
        // At any angle but a half turn the box grows to a square with the diagonal as its side,
        // which holds the item however it is turned: a 3 by 4 quad gets 5 by 5. It may be too
        // large, never too small.
        if (std::fmod(std::fabs(rotation), 180.0f) > 0.01f) {
            const float diagonal = std::hypot(rect.size.x, rect.size.y);
            rect.size = {diagonal, diagonal};
        }
        return rect;
    };
    switch (item.kind) {
    case DrawItem::Kind::Quad:
        return turned(item.quad.center, item.quad.size, item.quad.rotation);
    case DrawItem::Kind::Text: {
        const float scale = std::fabs(item.text.scale);
        // Adds one scaled font size on each side. A 100 by 30 box with font size 20 and scale 1
        // has a margin of 40 and becomes 140 by 70 about the same centre.
        const float margin = 2.0f * std::fabs(item.text.fontSize) * scale;
        return turned(item.text.center, {item.text.box.x * scale + margin, item.text.box.y * scale + margin},
                      item.text.rotation);
    }
    case DrawItem::Kind::Strip:
        break;
    }
    // Must come before front(), which is undefined on an empty list.
    if (item.strip.vertices.empty()) {
        return {};
    }
    // Starting from the first vertex rather than from zero keeps the origin out of the box when
    // the strip lies far from it.
    Vec2 low = item.strip.vertices.front().position;
    Vec2 high = low;
    for (const auto& vertex : item.strip.vertices) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    return {(low + high) * 0.5f, high - low};
}

/// Clips the items from `first` on to `clip`; those wholly outside it are dropped.
void ClipItems(std::vector<DrawItem>& items, std::size_t first, const Rect& clip) {
    // Compacts in place: `kept` is the next slot to fill and never passes `i`, so the surviving
    // items keep their drawing order. Items before `first` belong to earlier components and are
    // left alone.
    std::size_t kept = first;
    for (std::size_t i = first; i < items.size(); ++i) {
        DrawItem& item = items[i];
        // A clip the component set itself is narrowed, not replaced, so an item can only lose
        // visible area here.
        const Rect area = item.clip ? Intersection(*item.clip, clip) : clip;
        if (area.size.x <= 0.0f || area.size.y <= 0.0f || !Bounds(item).Overlaps(area)) {
            continue;
        }
        item.clip = area;
        // While nothing has been dropped both indices are equal, and the item must not be moved
        // onto itself.
        if (kept != i) {
            items[kept] = std::move(item);
        }
        ++kept;
    }
    // Cuts off the tail, which holds dropped items and ones already moved forward.
    items.resize(kept);
}

} // namespace

// The engine constructed last, or null once that one is gone. Not owned.
Engine* Engine::sCurrent = nullptr;

Engine::Engine(Platform& platform, Options options)
    : mPlatform(platform), mResources(std::move(options.mResourceRoots)), mRandom(options.mSeed),
      mClock(options.mStartTime ? WallClock(*options.mStartTime) : WallClock()),
      mLanguage(std::move(options.mLanguage)), mDeveloperMode(options.mDeveloperMode),
      mDataFolder(std::move(options.mDataFolder)) {
    sCurrent = this;
    mFrameCount = std::max<std::int64_t>(options.mFramesPlayed, 0);
    // Up to 2^53 seconds (285 million years), where a double still holds every whole second.
    const double played = std::isfinite(options.mSecondsPlayed) ? std::clamp(options.mSecondsPlayed, 0.0, 0x1p53) : 0.0;
    mWholeSeconds = static_cast<std::int64_t>(played);
    mSecondsOver = played - static_cast<double>(mWholeSeconds);
    mTime = played;
}

Engine::~Engine() {
    // Destroy everything so that components see OnDestroyed and every Ref expires.
    for (auto& object : mObjects) {
        // Marking an object also marks its children, so many are met again later in this loop;
        // MarkDestroyed returns at once for those and no hook is called twice.
        MarkDestroyed(*object);
    }
    // The lists and the trigger records point at components without owning them, so they are
    // emptied before mObjects frees the memory.
    for (auto* list : {&mFirstFrameList, &mFrameList, &mAdvanceList, &mRoutineList}) {
        list->clear();
    }
    mTriggers.Clear();
    mObjects.clear();
    // A newer engine may have taken the place meanwhile; it must stay current when an older one is
    // destroyed.
    if (sCurrent == this) {
        sCurrent = nullptr;
    }
}

// Created on first use, so an engine whose preferences are never asked for opens no store.
PreferenceStore& Engine::Preferences() {
    if (!mPreferences) {
        mPreferences = std::make_unique<PreferenceStore>(mDataFolder / "prefs.json");
    }
    return *mPreferences;
}

// Ends the process when there is no engine, since a reference cannot say "none". Code that may run
// before or after the engine's life must not call this.
Engine& Engine::Current() {
    if (sCurrent == nullptr) {
        std::fputs("engine: no engine exists\n", stderr);
        std::abort();
    }
    return *sCurrent;
}

// Scenes ------------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { mScenes[name] = std::move(builder); }

// During a tick the load waits for step 7, because the running hooks still stand on the old
// scene's objects. Only the last name asked for in a tick is kept. Between ticks the load happens
// at once.
void Engine::LoadScene(const std::string& name) {
    if (mInFrame) {
        mPendingScene = name;
    } else {
        PerformSceneLoad(name);
    }
}

void Engine::PerformSceneLoad(const std::string& name) {
    // The name is checked before anything is destroyed, so an unknown scene leaves the current one
    // running.
    const auto found = mScenes.find(name);
    if (found == mScenes.end()) {
        Log::Error("scene not found: " + name);
        return;
    }
    // A copy, because Destroy takes each root out of mRoots. A root that another one's hook
    // destroyed meanwhile still has its memory, and Destroy ignores it.
    const std::vector<SceneObject*> roots = mRoots;
    for (SceneObject* root : roots) {
        if (!root->IsPersistent()) {
            Destroy(*root);
        }
    }
    // A finger still down must not go on delivering moves to a persistent object that it touched
    // in the old scene.
    mTouchedObject.Reset();
    mTouchOwner.Reset();
    mSceneName = name;
    // Templates the scene builder instantiates see a depth above zero and leave their activation
    // to the end of the whole scene.
    ++mConstructionDepth;
    found->second(*this);
    if (--mConstructionDepth == 0) {
        FinishConstruction();
    }
    Sweep();
}

// Objects -----------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    // Ids only grow and objects are appended, so mObjects stays in id order, which is creation
    // order. Insert sorts by these ids and Tick uses them to tell new objects from old.
    auto object = std::make_unique<SceneObject>(*this, std::move(name), mNextId++);
    SceneObject& created = *object;
    mObjects.push_back(std::move(object));
    // With a parent that is already destroyed the object becomes a root, so it does not hang under
    // memory that the next Sweep frees.
    if (parent != nullptr && !parent->IsDestroyed()) {
        created.mTransform.mParent = &parent->mTransform;
        parent->mTransform.mChildren.push_back(&created.mTransform);
        created.mActiveInHierarchy = parent->mActiveInHierarchy;
    } else {
        mRoots.push_back(&created);
    }
    // Until FinishConstruction clears the mark, the object is neither drawn nor hit, and its
    // components are not activated. The list holds a Ref, since a builder may destroy what it has
    // just made.
    if (mConstructionDepth > 0) {
        created.mConstructing = true;
        mAwaitingActivation.emplace_back(created);
    }
    created.RefreshTakesPart();
    return created;
}

// The empty function means no placing: the root stays where its builder put it.
SceneObject* Engine::Instantiate(const std::string& templatePath, SceneObject* parent) {
    return Build(templatePath, parent, {});
}

SceneObject* Engine::Instantiate(const std::string& templatePath, SceneObject* parent, Vec2 anchoredPosition) {
    return Build(templatePath, parent,
                 [anchoredPosition](RectTransform& t) { t.SetAnchoredPosition(anchoredPosition); });
}

SceneObject* Engine::Instantiate(const std::string& templatePath, SceneObject* parent, Vec3 anchoredPosition) {
    return Build(templatePath, parent,
                 [anchoredPosition](RectTransform& t) { t.SetAnchoredPosition(anchoredPosition); });
}

SceneObject* Engine::Build(const std::string& templatePath, SceneObject* parent,
                           const std::function<void(RectTransform&)>& place) {
    // Returns null for an unknown template, and also when the root was destroyed while it was
    // being built or activated, so callers must check the result.
    const TemplateLibrary::Builder* builder = mTemplates.Find(templatePath);
    if (builder == nullptr) {
        Log::Error("template not found: " + templatePath);
        return nullptr;
    }
    ++mConstructionDepth;
    SceneObject& root = CreateObject(TemplateLibrary::CloneName(templatePath), parent);
    (*builder)(root);
    // After the builder (which may place the root itself), before anything is activated.
    if (place && !root.IsDestroyed()) {
        place(root.Transform());
    }
    // Only the outermost build activates. If template A builds B, B's end brings the depth from 2
    // to 1 and does nothing; A's end reaches 0 and activates the objects of both.
    if (--mConstructionDepth == 0) {
        FinishConstruction();
    }
    return root.IsDestroyed() ? nullptr : &root;
}

void Engine::FinishConstruction() {
    // Activation may build further templates; those are activated as they finish.
    std::vector<Ref<SceneObject>> built;
    // Takes the list away first, so objects built by the OnActivate calls below gather in a fresh
    // one and do not disturb the loops over `built`.
    built.swap(mAwaitingActivation);
    // Two passes on purpose: every surviving object leaves construction before the first
    // OnActivate runs, so a hook that looks at its neighbours finds none of this batch still half
    // built.
    for (const auto& ref : built) {
        if (SceneObject* object = ref.Get()) {
            object->mConstructing = false;
            object->RefreshTakesPart();
        }
    }
    for (const auto& ref : built) {
        // Looked up again, because an earlier activation may have destroyed this object or
        // switched it off. One that is inactive now is activated later, by OnActiveChanged.
        SceneObject* object = ref.Get();
        if (object != nullptr && object->IsActiveInHierarchy()) {
            Activate(*object);
        }
    }
}

void Engine::Activate(SceneObject& object) {
    // Walks by index, because OnActivate may attach further components and so lengthen the list.
    for (std::size_t i = 0; i < object.mComponents.size(); ++i) {
        Component& component = *object.mComponents[i];
        if (!component.mActivated && !component.mDestroyed) {
            // Set before the call, so that a hook which leads back here does not activate the same
            // component again. The flag is not taken back if the hook fails.
            component.mActivated = true;
            Guarded(component, [&] { component.OnActivate(); });
            if (object.IsDestroyed()) {
                return;
            }
        }
    }
}

void Engine::OnComponentAttached(SceneObject& object, Component& component) {
    // Gives the component its place among those of the same object. It has to be set before Enrol,
    // which sorts by it.
    component.mOrder = mNextOrder++;
    Enrol(component);
    // On an object under construction or inactive the hook is left to FinishConstruction or
    // OnActiveChanged, which come by later through Activate.
    if (!object.mConstructing && !object.IsDestroyed() && object.IsActiveInHierarchy()) {
        component.mActivated = true;
        Guarded(component, [&] { component.OnActivate(); });
    }
}

void Engine::OnActiveChanged(SceneObject& object) {
    // Switching off calls no hook here, and an object still in construction is activated by
    // FinishConstruction instead. Stopping at an inactive object also spares its children, which
    // cannot be active below it.
    if (object.IsDestroyed() || object.mConstructing || !object.IsActiveInHierarchy()) {
        return;
    }
    Activate(object);
    // A copy, since an activated component may add, move or destroy children during the walk.
    // Components activated earlier are skipped by Activate, so switching an object off and on
    // again does not repeat OnActivate.
    const std::vector<RectTransform*> children = object.mTransform.Children();
    for (RectTransform* child : children) {
        OnActiveChanged(child->Object());
    }
}

void Engine::OnReparent(SceneObject& object, SceneObject* newParent) {
    // Erased even when the object was a root already, so it is never listed twice. An object that
    // becomes a root goes to the end: drawn after the other roots and hit before them.
    std::erase(mRoots, &object);
    if (newParent == nullptr) {
        mRoots.push_back(&object);
    }
}

void Engine::MarkDestroyed(SceneObject& object) {
    if (object.mDestroyed) {
        return;
    }
    // Set before any hook runs, so a hook that destroys the same object again returns at once
    // instead of recursing.
    object.mDestroyed = true;
    object.RefreshTakesPart();
    object.mTransform.NoteTriggers();
    for (std::size_t i = 0; i < object.mComponents.size(); ++i) {
        Component& component = *object.mComponents[i];
        if (!component.mDestroyed) {
            component.mDestroyed = true;
            // OnDestroyed is paired with OnActivate: a component that was never activated is not
            // told.
            if (component.mActivated) {
                Guarded(component, [&] { component.OnDestroyed(); });
            }
            // After the hook, so references to the component still resolve while it says goodbye.
            component.Expire();
        }
    }
    const std::vector<RectTransform*> children = object.mTransform.Children();
    for (RectTransform* child : children) {
        MarkDestroyed(child->Object());
    }
    // The children have been marked by now, so a Ref to this object still resolves in their
    // OnDestroyed hooks, though IsDestroyed already answers true.
    object.Expire();
    ++mDestroyedObjects;
    mNeedsSweep = true;
}

void Engine::Destroy(SceneObject& object) {
    if (object.mDestroyed) {
        return;
    }
    if (object.mMotion != nullptr) {
        object.mMotion->LeaveAfterimage(); // its picture goes on a moment, without it
    }
    // The hooks run while the object still hangs in its place, so they can reach its parent; only
    // then is it detached and taken off the roots. The memory stays until Sweep.
    MarkDestroyed(object);
    object.mTransform.DetachFromParent();
    object.RefreshActive();
    std::erase(mRoots, &object);
}

void Engine::Destroy(SceneObject& object, float seconds) {
    // Holds a Ref, so the entry comes to nothing when the object is destroyed earlier by other
    // means. With 0 seconds, a call from OnFrame is due in step 6 of the same tick.
    mTimedDestroy.emplace_back(Ref<SceneObject>(object), mTime + seconds);
    mNextTimedDestroy = std::min(mNextTimedDestroy, mTime + seconds);
}

void Engine::Destroy(Component& component) {
    if (component.mDestroyed) {
        return;
    }
    // The component stays in its object's list, only marked, so loops that walk this list by index
    // keep their place. Sweep takes it out through mLosingComponents.
    component.mDestroyed = true;
    component.mObject->mTransform.NoteTriggers(); // if it was an area, it takes part no more
    if (component.mActivated) {
        Guarded(component, [&] { component.OnDestroyed(); });
    }
    component.Expire();
    mLosingComponents.push_back(component.mObject);
    mNeedsSweep = true;
}

void Engine::Sweep() {
    if (!mNeedsSweep) {
        return;
    }
    mNeedsSweep = false;
    // Off the visit lists before the memory goes (a component added to a destroyed object is
    // freed with it without being destroyed itself).
    auto gone = [](const Component* c) { return c->mDestroyed || c->mObject->mDestroyed; };
    // All four lists hold plain pointers and must let go before the erasures below free the
    // components.
    for (auto* list : {&mFirstFrameList, &mFrameList, &mAdvanceList, &mRoutineList}) {
        std::erase_if(*list, gone);
    }
    mTriggers.ForgetDestroyed();
    // Components destroyed one by one leave their objects here; destroyed objects go whole.
    for (SceneObject* object : mLosingComponents) {
        // An object in this list may have been destroyed as well. Its memory is still there,
        // because mObjects is pruned last, and its components are freed along with it.
        if (!object->mDestroyed) {
            std::erase_if(object->mComponents, [](const auto& c) { return c->mDestroyed; });
            object->mFoundType = nullptr;
        }
    }
    mLosingComponents.clear();
    // The count spares a pass over all objects when only single components were destroyed.
    if (mDestroyedObjects > 0) {
        mDestroyedObjects = 0;
        std::erase_if(mObjects, [](const auto& object) { return object->mDestroyed; });
    }
}

// Returns the oldest match, since mObjects is in creation order. Inactive objects are not found,
// and the search is linear.
SceneObject* Engine::FindObject(std::string_view name) const {
    for (const auto& object : mObjects) {
        if (!object->IsDestroyed() && object->IsActiveInHierarchy() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

// Inactive objects are left out; matches come in creation order. The pointers last only until a
// Sweep frees their objects.
std::vector<SceneObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : mObjects) {
        if (!object->IsDestroyed() && object->IsActiveInHierarchy() && object->Tag() == tag) {
            found.push_back(object.get());
        }
    }
    return found;
}

// Includes inactive objects and those still being built, unlike the two searches above.
std::vector<SceneObject*> Engine::Objects() const {
    std::vector<SceneObject*> live;
    for (const auto& object : mObjects) {
        if (!object->IsDestroyed()) {
            live.push_back(object.get());
        }
    }
    return live;
}

// Frame -------------------------------------------------------------------------------------

void Engine::PostToMainThread(std::function<void()> task) {
    // May be called from any thread. The task is queued before the flag is raised, both under the
    // lock, so a raised flag means there is something to fetch.
    const std::lock_guard<std::mutex> lock(mPostedMutex);
    mPosted.push_back(std::move(task));
    mAnyPosted.store(true, std::memory_order_release);
}

void Engine::RunPostedTasks() {
    // Swapped out under the lock and run without it, so a task may post again (for the next frame).
    // Most frames have none: the flag spares them the lock.
    if (!mAnyPosted.load(std::memory_order_acquire)) {
        return;
    }
    std::vector<std::function<void()>> tasks;
    {
        const std::lock_guard<std::mutex> lock(mPostedMutex);
        tasks.swap(mPosted);
        // Lowered under the same lock as the swap: a task posted afterwards raises it again and is
        // not forgotten. The mutex gives the ordering, so a relaxed store is enough.
        mAnyPosted.store(false, std::memory_order_relaxed);
    }
    for (auto& task : tasks) {
        // Each task is caught on its own, so one that fails does not take the later ones with it.
        try {
            task();
        } catch (const std::exception& error) {
            Log::Error(std::string("posted task: ") + error.what());
        }
    }
}

void Engine::Enrol(Component& component) {
    // May be called again at any time: Insert ignores a component already on a list, so callers
    // need not know which lists it is on.
    if (component.mDestroyed || component.mObject == nullptr || component.mObject->mDestroyed) {
        return;
    }
    const unsigned hooks = component.mHooks;
    // A component with only a frame hook comes here too, because OnFrame is held back until
    // mStarted is set, and only the first-frame visit sets it. It may wait here while its object
    // takes no part.
    if ((hooks & (Component::cFirstFrameHook | Component::cFrameHook)) != 0 && !component.mStarted) {
        Insert(mFirstFrameList, cListFirstFrame, component);
    }
    // An object that does not take part comes onto these two when it begins to.
    const bool takesPart = component.mObject->mTakesPart;
    if ((hooks & Component::cFrameHook) != 0 && !component.mFramesPaused && takesPart) {
        Insert(mFrameList, cListFrame, component);
    }
    if ((hooks & Component::cAdvanceHook) != 0 && takesPart) {
        Insert(mAdvanceList, cListAdvance, component);
    }
    // Not tied to taking part: the component stays listed while its object is idle, and Visit
    // passes over it until the object takes part again.
    if (!component.mRoutines.empty()) {
        Insert(mRoutineList, cListRoutines, component);
    }
}

// Translates list bits back into hook bits. The routine list has no hook bit and is therefore not
// reported.
unsigned Engine::Visits(const Component& component) const {
    unsigned visits = 0;
    for (const auto& [list, hook] :
         {std::pair{cListFirstFrame, Component::cFirstFrameHook}, std::pair{cListFrame, Component::cFrameHook},
          std::pair{cListAdvance, Component::cAdvanceHook}}) {
        if ((component.mListed & list) != 0) {
            visits |= hook;
        }
    }
    return visits;
}

void Engine::Insert(std::vector<Component*>& list, unsigned bit, Component& component) {
    if ((component.mListed & bit) != 0) {
        return;
    }
    // The bit mirrors membership in the list. Whoever takes a component off must clear it, or it
    // could never be put back.
    component.mListed |= bit;
    auto VisitsBefore = [](const Component* a, const Component* b) {
        const std::uint64_t objectA = a->mObject->Id();
        const std::uint64_t objectB = b->mObject->Id();
        // Orders by object first and then by attachment, so the components of one object stand
        // side by side. Visit depends on this when it reads an object's state only once.
        return objectA != objectB ? objectA < objectB : a->mOrder < b->mOrder;
    };
    // Nearly always the end: new components belong to the newest objects.
    auto at = list.end();
    if (!list.empty() && VisitsBefore(&component, list.back())) {
        at = std::upper_bound(list.begin(), list.end(), &component, VisitsBefore);
    }
    // Computed before the insertion, which may move the storage and invalidate `at`.
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, &component);
    // With the cursor at 3, an insertion at 2 or 3 pushes the current component to 4, and the
    // cursor follows; otherwise it would be visited twice. One inserted behind the cursor waits
    // for the next walk, one inserted ahead can still be reached in this one.
    if (&list == mVisiting && index <= mCursor) {
        ++mCursor; // landed behind the visit: keep the cursor on the component it was on
    }
}

void Engine::OnTakesPartChanged(SceneObject& object) {
    if (!object.mTakesPart) {
        // Only noted here, because a walk may be under way and its list must not shrink. If the
        // object takes part again before LeaveIdleLists runs, its components are still listed and
        // simply stay.
        mIdleSinceVisit = true;
        return;
    }
    for (const auto& component : object.mComponents) {
        Enrol(*component);
    }
}

void Engine::LeaveIdleLists() {
    if (!mIdleSinceVisit) {
        return;
    }
    mIdleSinceVisit = false;
    auto leave = [](std::vector<Component*>& list, unsigned bit, auto idle) {
        std::erase_if(list, [&](Component* c) {
            if (idle(*c)) {
                // Cleared together with the removal, so that Enrol can insert the component again
                // when its object comes back.
                c->mListed &= ~bit;
                return true;
            }
            return false;
        });
    };
    leave(mFrameList, cListFrame, [](const Component& c) { return c.mFramesPaused || !c.mObject->mTakesPart; });
    leave(mAdvanceList, cListAdvance, [](const Component& c) { return !c.mObject->mTakesPart; });
}

// Calls may add to the list during the walk, so it goes by index, and Insert corrects mCursor.
// Nothing may be removed meanwhile. Walks must not be nested, as there is only one cursor.
template <class Call> void Engine::Visit(std::vector<Component*>& list, Call&& call) {
    // As a walk over every object would: an object's state is read when the walk reaches it,
    // and its components then run while it is not destroyed.
    mVisiting = &list;
    const SceneObject* reached = nullptr;
    bool running = false;
    for (mCursor = 0; mCursor < list.size(); ++mCursor) {
        Component& component = *list[mCursor];
        const SceneObject& object = *component.mObject;
        if (&object != reached) {
            reached = &object;
            // Decided once for each object: if its first component switches the object off, the
            // others still run in this walk. Destruction is checked for every component and stops
            // them at once.
            running = object.mId < mFirstNewObject && object.mTakesPart;
        }
        if (running && !object.mDestroyed && component.mActivated && !component.mDestroyed) {
            Guarded(component, [&] { call(component); });
        }
    }
    mVisiting = nullptr;
}

void Engine::Step() {
    const float waited = mPlatform.WaitForNextFrame(TargetFrameRate());
    // A clock that went back, or nonsense, is no time at all.
    const double seconds = std::isfinite(waited) && waited > 0.0f ? static_cast<double>(waited) : 0.0;
    // The injected clock moves as a real one would; the real clock ignores this.
    mClock.Advance(seconds);
    // Without a wall clock to follow, each Step is exactly one tick, however long the wait was.
    const int ticks = mPlatform.FramesFollowWallClock() ? TicksFor(seconds) : 1;
    // A quit handled in one tick drops the remaining ticks of this frame.
    for (int tick = 0; tick < ticks && !mQuitRequested; ++tick) {
        Tick();
    }
    // One picture per frame, however many ticks it played, even none. A headless platform skips
    // it, but captures are still written below.
    if (!mPlatform.IsHeadless()) {
        // What the picture shows of the clock is no part of the game a replay plays.
        mDrawing = true;
        mPlatform.GetRenderer().Present(BuildRenderList());
        mDrawing = false;
    }
    WriteCaptures();
}

int Engine::TicksFor(double seconds) {
    // The events come first: a frame that brings the application's pause, return or quit plays
    // a tick for it, and time in the background is not a stall.
    bool application = false;
    // Starts from the state before the events, so the frame that brings the return still counts as
    // background although Resume is among its events.
    bool background = mInBackground;
    for (InputEvent& event : mPlatform.PollEvents()) {
        const InputEvent::Type type = event.type;
        application = application || type == InputEvent::Type::Pause || type == InputEvent::Type::Resume ||
                      type == InputEvent::Type::Quit;
        background = background || type == InputEvent::Type::Pause || type == InputEvent::Type::Resume;
        // Kept for the next Tick, which takes the whole list. Events that arrive in a frame
        // without a tick wait here and are not lost.
        mPolled.push_back(std::move(event));
    }
    const double tick = cTickSeconds;
    if (mInBackground && !application) {
        // Away (a minimised window, a hidden page): the game is still, as a phone's is, and the
        // return settles the time away by the game's own rules. Ticking on would pay it twice.
        mUnplayed = 0.5 * tick;
        return 0;
    }
    if (seconds > cStallSeconds) {
        // One tick for this frame; the rest is told, not played. What was owed before the gap
        // goes with it.
        mUnplayed = 0.5 * tick;
        if (!background) {
            // A gap of 10 seconds plays one tick, and the other 10 seconds less that tick reach
            // the components through OnTimeSkipped. After time in the background nothing is added,
            // as the return accounts for that.
            mSkipped += seconds - tick;
        }
        return 1;
    }
    mUnplayed += seconds;
    int ticks = std::min(static_cast<int>(std::floor(mUnplayed / tick)), cMaxTicksPerFrame);
    if (application) {
        ticks = std::max(ticks, 1); // played early, paid back by the frames after it
    }
    mUnplayed = std::min(mUnplayed - ticks * tick, tick);
    return ticks;
}

void Engine::Tick() {
    // From here to the end of the tick, LoadScene only notes its request, and recorded events and
    // clock reads are filed under this tick.
    mInFrame = true;
    mDeltaTime = cTickSeconds;
    ++mFrameCount;
    // Adding to a remainder below one second keeps the sum exact enough after days of play. With a
    // tick of 0.02 s, say, 59 and 0.99 become 1.01 over, which carries to 60 and 0.01.
    mSecondsOver += mDeltaTime;
    if (mSecondsOver >= 1.0) {
        // A tick is a small part of a second: at most one whole second is carried.
        const double whole = std::floor(mSecondsOver);
        mWholeSeconds += static_cast<std::int64_t>(whole);
        mSecondsOver -= whole;
    }
    mTime = static_cast<double>(mWholeSeconds) + mSecondsOver;

    // 0. Work handed over by other threads since the last frame.
    RunPostedTasks();

    // 1. Input that arrived since the last frame. Keys count as down for this one frame.
    mInput.mKeysDown.clear();
    // When frames follow the wall clock, TicksFor has already polled. The first tick of the frame
    // takes all the events and the further ones find none; otherwise the poll happens here.
    std::vector<InputEvent> events =
        mPlatform.FramesFollowWallClock() ? std::exchange(mPolled, {}) : mPlatform.PollEvents();
    // Queued input comes after the platform's. The queue is emptied before the events are handled,
    // so input queued by a hook belongs to the next tick.
    events.insert(events.end(), mQueuedInput.begin(), mQueuedInput.end());
    mQueuedInput.clear();
    for (const InputEvent& event : events) {
        HandleInput(event);
    }
    if (mSkipped > 0.0) {
        // Reset as it is read, so a gap is told once. The recorder hears of it before the
        // components do.
        const double skipped = std::exchange(mSkipped, 0.0);
        if (mRecorder != nullptr) {
            mRecorder->Skipped(mFrameCount, skipped);
        }
        Broadcast([skipped](Component& c) { c.OnTimeSkipped(skipped); });
    }

    // Objects created from here on wait for the next frame.
    mFirstNewObject = mNextId;

    // 2. and 3. First-frame calls, then per-frame calls.
    Visit(mFirstFrameList, [](Component& c) {
        if (!c.mStarted) {
            c.mStarted = true;
            c.OnFirstFrame();
        }
    });
    // Those not started, for instance because their object is inactive, stay listed until their
    // first frame comes. The removal waits for the end of the walk, as Visit requires.
    std::erase_if(mFirstFrameList, [](Component* c) {
        if (c->mStarted) {
            c->mListed &= ~cListFirstFrame;
            return true;
        }
        return false;
    });
    // Before the frame walk, so that components which went idle during input or first-frame calls
    // are already off its list.
    LeaveIdleLists();
    Visit(mFrameList, [](Component& c) {
        // Asked again here, because a component may be paused by another one during this very
        // walk. A component started just above gets its first OnFrame in the same tick.
        if (c.mStarted && !c.mFramesPaused) {
            c.OnFrame();
        }
    });
    LeaveIdleLists();

    // 4. Routines, then the engine's own components.
    const float dt = mDeltaTime;
    Visit(mRoutineList, [dt](Component& c) {
        // Counted beforehand, so a routine that another one starts on this component first runs in
        // the next tick. Finished ones are removed only after the loop, which keeps the indices
        // valid.
        const std::size_t routines = c.mRoutines.size();
        for (std::size_t r = 0; r < routines && !c.mDestroyed; ++r) {
            c.mRoutines[r].Tick(dt);
        }
        if (!c.mDestroyed) {
            std::erase_if(c.mRoutines, [](const Routine& routine) { return routine.IsDone(); });
        }
    });
    std::erase_if(mRoutineList, [](Component* c) {
        if (c->mRoutines.empty()) {
            c->mListed &= ~cListRoutines;
            return true;
        }
        return false;
    });
    Visit(mAdvanceList, [dt](Component& c) { c.Advance(dt); });

    // 5. Trigger contacts.
    UpdateTriggers();

    // 6. Timed destruction, then free what was destroyed.
    //    The list is looked through only once its earliest time has come.
    if (!mTimedDestroy.empty() && mNextTimedDestroy <= mTime + 1e-9) {
        mDue.clear();
        // Rebuilt from the entries that stay; infinity means none are left. Entries whose object
        // is already gone are dropped on the way.
        mNextTimedDestroy = std::numeric_limits<double>::infinity();
        std::erase_if(mTimedDestroy, [&](const auto& entry) {
            if (!entry.first) {
                return true;
            }
            if (entry.second <= mTime + 1e-9) {
                mDue.push_back(entry.first);
                return true;
            }
            mNextTimedDestroy = std::min(mNextTimedDestroy, entry.second);
            return false;
        });
        // Moved out first: a destruction's hooks may schedule more.
        std::vector<Ref<SceneObject>> due;
        due.swap(mDue);
        for (const auto& ref : due) {
            if (SceneObject* object = ref.Get()) {
                Destroy(*object);
            }
        }
        // Hands the emptied buffer back to mDue, so its storage is reused next time instead of
        // being allocated again.
        due.clear();
        if (mDue.empty()) {
            due.swap(mDue);
        }
    }

    // 7. A scene load asked for during the frame.
    if (mPendingScene) {
        const std::string name = *mPendingScene;
        // Cleared before the load, so that a scene asked for by the new scene's own hooks is kept
        // and loaded at the end of the next tick.
        mPendingScene.reset();
        PerformSceneLoad(name);
    }
    // The point in the tick where destroyed objects and components are freed if no scene load did
    // so. Nothing after it may use pointers gathered earlier in the tick.
    Sweep();
    mInFrame = false;
    if (mRecorder != nullptr) {
        mRecorder->TickDone(mFrameCount);
    }
}

void Engine::RunUntilQuit() {
    while (!mQuitRequested) {
        Step();
    }
}

void Engine::SetRecorder(SessionRecorder* recorder) {
    // Not owned: the recorder must outlive its use here, and SetRecorder(nullptr) has to come
    // before it is destroyed.
    mRecorder = recorder;
    if (recorder == nullptr) {
        mClock.SetReader({});
        return;
    }
    mClock.SetReader([this](WallClock::TimePoint now) {
        if (mRecorder != nullptr && !mDrawing) {
            // A read between ticks is filed under the coming one: after tick 41 it is recorded as
            // 42, with the last argument false. Reads made while Step draws are left out.
            mRecorder->ClockRead(mInFrame ? mFrameCount : mFrameCount + 1, now, mInFrame);
        }
    });
}

void Engine::HandleInput(const InputEvent& event) {
    if (mRecorder != nullptr) {
        const bool application = event.type == InputEvent::Type::Pause || event.type == InputEvent::Type::Resume ||
                                 event.type == InputEvent::Type::Quit;
        if (application) {
            // Going away, coming back and quitting look at the clock (the save's time, the time
            // away): the replay's is brought to the same moment before the event is.
            static_cast<void>(mClock.Now());
        }
        // Between ticks, an event belongs to the next one.
        mRecorder->Input(mInFrame ? mFrameCount : mFrameCount + 1, event, mInFrame);
    }
    switch (event.type) {
    case InputEvent::Type::TouchDown: {
        mInput.mTouching = true;
        mInput.mPosition = event.position;
        // Kept for the whole touch, so ancestors asked during a later move can measure how far the
        // finger has travelled.
        mTouchStart = event.position;
        mTouchOwner.Reset();
        SceneObject* hit = HitTest(event.position);
        mTouchedObject.Reset(hit);
        // The ancestors are asked first; the object hears of the touch only if none of them takes
        // it.
        if (hit != nullptr && !OfferTouch(*hit, event.position, true)) {
            CallTouch(*hit, TouchCall::Down, event.position);
        }
        break;
    }
    case InputEvent::Type::TouchMove: {
        mInput.mPosition = event.position;
        // Once an ancestor has taken the touch, moves go to that component alone. If it is
        // inactive they are dropped, not passed to the object underneath.
        if (Component* owner = mTouchOwner.Get()) {
            if (owner->Object().IsActiveInHierarchy()) {
                Guarded(*owner, [&] { owner->OnTouchMove(event.position); });
            }
            break;
        }
        SceneObject* touched = mTouchedObject.Get();
        // Each move is offered to the ancestors again, so a drag that began as a press on a button
        // can still be taken by, say, a scrolling parent.
        if (touched != nullptr && touched->IsActiveInHierarchy() && !OfferTouch(*touched, event.position, false)) {
            CallTouch(*touched, TouchCall::Move, event.position);
        }
        break;
    }
    case InputEvent::Type::TouchUp: {
        mInput.mTouching = false;
        mInput.mPosition = event.position;
        SceneObject* touched = mTouchedObject.Get();
        Component* owner = mTouchOwner.Get();
        // Forgotten before the call, so that whatever the hook starts finds no touch in progress.
        mTouchedObject.Reset();
        mTouchOwner.Reset();
        if (owner != nullptr) {
            if (owner->Object().IsActiveInHierarchy()) {
                Guarded(*owner, [&] { owner->OnTouchUp(event.position); });
            }
        } else if (touched != nullptr && touched->IsActiveInHierarchy()) {
            CallTouch(*touched, TouchCall::Up, event.position);
        }
        break;
    }
    case InputEvent::Type::Pause:
        mInBackground = true;
        Broadcast([](Component& c) { c.OnAppPause(true); });
        break;
    case InputEvent::Type::Resume:
        mInBackground = false;
        Broadcast([](Component& c) { c.OnAppPause(false); });
        break;
    case InputEvent::Type::Quit:
        // Components hear of the quit before the flag is set. The current tick still runs to its
        // end, and then Step and RunUntilQuit stop.
        Broadcast([](Component& c) { c.OnAppQuit(); });
        mQuitRequested = true;
        break;
    case InputEvent::Type::KeyDown:
        if (!event.key.empty()) {
            mInput.mKeysDown.push_back(event.key);
        }
        break;
    }
}

void Engine::CallTouch(SceneObject& object, TouchCall call, Vec2 position) {
    // The reference expires if a hook destroys the object, which ends the loop before its
    // remaining components are called.
    const Ref<SceneObject> guard(object);
    for (std::size_t c = 0; c < object.mComponents.size() && guard; ++c) {
        Component& component = *object.mComponents[c];
        if (!component.mActivated || component.mDestroyed) {
            continue;
        }
        Guarded(component, [&] {
            switch (call) {
            case TouchCall::Down:
                component.OnTouchDown(position);
                break;
            case TouchCall::Move:
                component.OnTouchMove(position);
                break;
            case TouchCall::Up:
                component.OnTouchUp(position);
                break;
            case TouchCall::Cancel:
                component.OnTouchCancel();
                break;
            }
        });
    }
}

// Asks from the nearest ancestor up to the root, and the first component to accept owns the touch.
// The touched object itself is not asked. Returns true when the touch was taken.
bool Engine::OfferTouch(SceneObject& touched, Vec2 position, bool down) {
    // Collected first: a hook may move or destroy objects of the chain.
    std::vector<Ref<SceneObject>> ancestors;
    for (RectTransform* parent = touched.mTransform.Parent(); parent != nullptr; parent = parent->Parent()) {
        ancestors.emplace_back(parent->Object());
    }
    const Ref<SceneObject> touchedRef(touched);
    for (const Ref<SceneObject>& ref : ancestors) {
        SceneObject* ancestor = ref.Get();
        if (ancestor == nullptr || !ancestor->IsActiveInHierarchy()) {
            continue;
        }
        for (std::size_t c = 0; c < ancestor->mComponents.size() && ref; ++c) {
            Component& component = *ancestor->mComponents[c];
            if (!component.mActivated || component.mDestroyed) {
                continue;
            }
            bool taken = false;
            Guarded(component, [&] { taken = component.OnInterceptTouch(mTouchStart, position, down); });
            // A component that accepts but is destroyed in the same call cannot own the touch, so
            // the search goes on.
            if (taken && !component.mDestroyed) {
                mTouchOwner.Reset(&component);
                mTouchedObject.Reset();
                // Only on a move has the touched object already received its Down, and Cancel
                // tells it that no Up will follow. On the first press it was told nothing, so
                // there is nothing to take back.
                if (!down && touchedRef) {
                    CallTouch(touched, TouchCall::Cancel, position);
                }
                return true;
            }
        }
    }
    return false;
}

void Engine::Broadcast(const std::function<void(Component&)>& call) {
    // Fixed at the start, so objects created by the calls are not told. Objects are held by
    // pointer, so references stay valid even if mObjects grows.
    const std::size_t count = mObjects.size();
    for (std::size_t i = 0; i < count && i < mObjects.size(); ++i) {
        SceneObject& object = *mObjects[i];
        if (object.mDestroyed || !object.IsActiveInHierarchy()) {
            continue;
        }
        for (std::size_t c = 0; c < object.mComponents.size() && !object.mDestroyed; ++c) {
            Component& component = *object.mComponents[c];
            if (component.mActivated && !component.mDestroyed) {
                Guarded(component, [&] { call(component); });
            }
        }
    }
}

SceneObject* Engine::HitTestObject(SceneObject& object, Vec2 point) const {
    // Checking the object's own switch is enough: the search comes down from the roots and has
    // already stopped at any inactive ancestor.
    if (object.mDestroyed || !object.mActiveSelf || object.mConstructing) {
        return nullptr;
    }
    // What a scroll view holds is clipped to its viewport and cannot be touched outside it.
    const ScrollView* view = object.GetComponent<ScrollView>();
    const auto& children = object.mTransform.Children();
    // Children before the object and the last child first, the reverse of DrawObject's order, so
    // the hit goes to what was drawn last. Outside the viewport the children are skipped, but the
    // view's own area below can still be hit.
    for (auto it = children.rbegin(); it != children.rend() && (view == nullptr || view->Viewport().Contains(point));
         ++it) {
        if (SceneObject* hit = HitTestObject((*it)->Object(), point)) {
            return hit;
        }
    }
    const HitArea* area = object.GetComponent<HitArea>();
    if (area != nullptr && area->mActivated && area->WorldRect().Contains(point)) {
        return &object;
    }
    return nullptr;
}

SceneObject* Engine::HitTest(Vec2 point) const {
    for (auto it = mRoots.rbegin(); it != mRoots.rend(); ++it) {
        if (SceneObject* hit = HitTestObject(**it, point)) {
            return hit;
        }
    }
    return nullptr;
}

void Engine::RegisterTrigger(TriggerArea& area) { mTriggers.Register(area); }

void Engine::UpdateTriggers() {
    if (!mTriggers.Update()) {
        return; // nothing started or stopped touching
    }
    // Tell both sides of what started and stopped. Only areas taking part this frame are told;
    // a contact of an area that went away ends without a call.
    using Contact = TriggerContacts::Contact;
    // Turns a contact's record number into its area, or null when that area takes no part this
    // frame.
    auto find = [&](std::uint32_t record) { return mTriggers.TakingPart(record); };
    // Handlers may destroy areas: an area's memory lives until the end of the frame, and a
    // destroyed one reads as dead. They may also make new ones, whose records come last.
    auto deliver = [&](const Contact& contact, bool enter) {
        // Side 0 tells the first area about the second, side 1 the reverse. If either is gone the
        // whole contact ends, since the other side would have nothing valid to be told about.
        for (int side = 0; side < 2; ++side) {
            TriggerArea* self = find(side == 0 ? contact.firstAt : contact.secondAt);
            TriggerArea* other = find(side == 0 ? contact.secondAt : contact.firstAt);
            if (self == nullptr || other == nullptr || !self->IsAlive() || !other->IsAlive()) {
                return;
            }
            SceneObject& object = self->Object();
            for (std::size_t c = 0; c < object.mComponents.size() && !object.mDestroyed; ++c) {
                Component& component = *object.mComponents[c];
                // The other area is checked before each call, as the component before this one may
                // have destroyed it.
                if (!component.mHearsTriggers || !component.mActivated || component.mDestroyed || !other->IsAlive()) {
                    continue;
                }
                Guarded(component, [&] {
                    if (enter) {
                        component.OnTriggerEnter(*other);
                    } else {
                        component.OnTriggerLeave(*other);
                    }
                });
            }
        }
    };
    // Leaving first, so an object that slid from one area into the next ends up "in" the new one.
    for (const Contact& contact : mTriggers.Leaving()) {
        if (find(contact.firstAt) != nullptr && find(contact.secondAt) != nullptr) {
            deliver(contact, false);
        }
    }
    for (const Contact& contact : mTriggers.Entering()) {
        deliver(contact, true);
    }
}

// Drawing -----------------------------------------------------------------------------------

void Engine::DrawObject(const SceneObject& object, RenderList& frame, const std::optional<Rect>& clip,
                        bool staticLayer) const {
    if (object.mDestroyed || !object.mActiveSelf || object.mConstructing) {
        return;
    }
    // Inherited: once an object is on the static layer, everything below it is too.
    staticLayer = staticLayer || object.mStaticLayer;
    // Marks where the items of this object and its descendants begin, so that its motion can move
    // them all together at the end.
    const std::size_t firstItem = frame.items.size();
    for (const auto& component : object.mComponents) {
        if (component->mActivated && !component->mDestroyed) {
            const std::size_t first = frame.items.size();
            component->Draw(frame);
            // Before the static marking, because clipping may drop items and shorten the range
            // from `first` on.
            if (clip) {
                ClipItems(frame.items, first, *clip);
            }
            if (staticLayer) {
                for (std::size_t i = first; i < frame.items.size(); ++i) {
                    frame.items[i].staticLayer = true;
                }
            }
        }
    }
    // Everything below a scroll view shows only inside its viewport (and inside outer ones).
    std::optional<Rect> childClip = clip;
    if (const ScrollView* view = object.GetComponent<ScrollView>()) {
        // Applies to the children only; what the scroll view draws itself keeps the clip of its
        // surroundings. Nested views narrow each other, so an inner one never shows beyond an
        // outer one.
        childClip = clip ? Intersection(*clip, view->Viewport()) : view->Viewport();
    }
    for (const RectTransform* child : object.mTransform.Children()) {
        DrawObject(child->Object(), frame, childClip, staticLayer);
    }
    // Last, when the items of the whole subtree are in place and already clipped.
    if (object.mMotion != nullptr) {
        object.mMotion->Apply(frame.items, firstItem);
    }
}

RenderList Engine::BuildRenderList() const {
    RenderList frame;
    frame.background = mBackground;
    for (const SceneObject* root : mRoots) {
        DrawObject(*root, frame, std::nullopt, false);
    }
    return frame;
}

bool Engine::SaveScreenshot(const std::string& pngPath) {
    return mPlatform.GetRenderer().SaveScreenshot(BuildRenderList(), pngPath);
}

void Engine::CaptureScreenshot(const std::string& fileName) {
    const std::filesystem::path name(fileName);
    // The name is later joined to the data folder, so it must not lead elsewhere: "a.png" is
    // accepted, while "shots/a.png" and ".." are refused.
    if (fileName.empty() || name.has_parent_path() || name.filename() != name || fileName == "." || fileName == "..") {
        Log::Error("screen capture refused: \"" + fileName + "\" is not a plain file name");
        return;
    }
    // Only queued; the picture is taken at the end of the current Step, after all its ticks.
    mCaptures.push_back(fileName);
}

void Engine::WriteCaptures() {
    if (mCaptures.empty()) {
        return;
    }
    if (mDataFolder.empty()) {
        // Dropped rather than kept, or the same error would be logged again every frame.
        mCaptures.clear();
        Log::Error("screen capture failed: there is no data folder");
        return;
    }
    // Built once, so all captures asked for in this frame show the same picture.
    const RenderList frame = BuildRenderList();
    // Takes the queue and empties it in one go. A capture that fails is logged and not tried
    // again.
    for (const std::string& name : std::exchange(mCaptures, {})) {
        const std::filesystem::path file = mDataFolder / name;
        if (!mPlatform.GetRenderer().SaveScreenshot(frame, file.string())) {
            Log::Error("screen capture failed: " + file.string());
        }
    }
}

ShareSheet::Result Engine::Share(const std::string& text, const std::string& url, const std::filesystem::path& image) {
    ShareSheet* sheet = mPlatform.GetShareSheet();
    // A platform without a share sheet is an ordinary case: the caller gets a result with the
    // reason in mError.
    if (sheet == nullptr) {
        ShareSheet::Result refused;
        refused.mError = "this device has no share sheet";
        return refused;
    }
    return sheet->Share(mDataFolder, text, url, image);
}

} // namespace engine
