#pragma once

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class DrawMotion;
class Engine;

namespace detail {

/// Which per-frame hooks T overrides, seen at compile time: from inside a class derived from T,
/// `&Probe::OnFrame` names T's own (or a base's) override when there is one, else Component's.
template <class T> struct HookProbe : T {
    static constexpr unsigned Overridden() {
        unsigned hooks = 0;
        if constexpr (!std::is_same_v<decltype(&HookProbe::OnFirstFrame), void (Component::*)()>) {
            hooks |= Component::cFirstFrameHook;
        }
        if constexpr (!std::is_same_v<decltype(&HookProbe::OnFrame), void (Component::*)()>) {
            hooks |= Component::cFrameHook;
        }
        if constexpr (!std::is_same_v<decltype(&HookProbe::Advance), void (Component::*)(float)>) {
            hooks |= Component::cAdvanceHook;
        }
        return hooks;
    }
    /// Whether T overrides OnTriggerEnter or OnTriggerLeave: the trigger pass calls only those.
    static constexpr bool HearsTriggers() {
        return !std::is_same_v<decltype(&HookProbe::OnTriggerEnter), void (Component::*)(TriggerArea&)> ||
               !std::is_same_v<decltype(&HookProbe::OnTriggerLeave), void (Component::*)(TriggerArea&)>;
    }
};

} // namespace detail

/// Something in a scene: a named, tagged node of the transform hierarchy carrying components.
/// Objects are created and destroyed only through the Engine, which owns them.
class SceneObject : public Liveness {
public:
    SceneObject(Engine& engine, std::string name, std::uint64_t id);
    ~SceneObject() override;

    Engine& GetEngine() const { return *mEngine; }
    std::uint64_t Id() const { return mId; }

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }

    RectTransform& Transform() { return mTransform; }
    const RectTransform& Transform() const { return mTransform; }

    /// Switches the object (and so its children) off or on. An inactive object gets no calls,
    /// is not drawn, is not touched and takes part in no trigger contact.
    void SetActive(bool active);
    bool IsActiveSelf() const { return mActiveSelf; }
    /// Active itself and every parent active too (kept up to date on SetActive and reparenting).
    bool IsActiveInHierarchy() const { return mActiveInHierarchy; }
    bool IsDestroyed() const { return mDestroyed; }

    /// Marks the object and everything below it as part of the static layer: pictures that change
    /// seldom (a background). The renderer may keep what the frame's leading static items show as
    /// one picture and draw that instead of them while they stay the same, so a static object
    /// must come before the moving ones in the draw order to gain anything.
    void SetStaticLayer(bool staticLayer) { mStaticLayer = staticLayer; }
    bool IsStaticLayer() const { return mStaticLayer; }

    /// Keeps the object (a top-level one) when another scene is loaded.
    void MarkPersistent() { mPersistent = true; }
    bool IsPersistent() const { return mPersistent; }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        static_cast<Component&>(ref).mHooks = detail::HookProbe<T>::Overridden();
        static_cast<Component&>(ref).mHearsTriggers = detail::HookProbe<T>::HearsTriggers();
        Attach(std::move(component));
        return ref;
    }

    /// The first live component of type T (or derived from it), or null.
    template <class T> T* GetComponent() const {
        // Asked for one type again and again (a train's contacts ask the other object for its
        // Train): the last answer stands while its component lives, as components are only
        // ever added after it.
        if (mFoundType == &typeid(T) && !mFoundComponent->mDestroyed) {
            return static_cast<T*>(mFoundAs);
        }
        for (const auto& c : mComponents) {
            if (!c->mDestroyed) {
                if (auto* match = dynamic_cast<T*>(c.get())) {
                    mFoundType = &typeid(T);
                    mFoundComponent = c.get();
                    mFoundAs = match;
                    return match;
                }
            }
        }
        return nullptr;
    }

    /// The first component of type T on this object or below it, depth first.
    template <class T> T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (RectTransform* child : mTransform.Children()) {
            if (T* found = child->Object().GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    /// Live components in the order they were added.
    std::vector<Component*> Components() const;

private:
    friend class Engine;
    friend class RectTransform;
    friend class TriggerContacts;
    friend class DrawMotion;
    void Attach(std::unique_ptr<Component> component);
    /// Recomputes the active-in-hierarchy flag of this object and, where it changed, below it.
    void RefreshActive();

    Engine* mEngine;
    std::uint64_t mId;
    std::string mName;
    std::string mTag = "Untagged";
    RectTransform mTransform{*this};
    std::vector<std::unique_ptr<Component>> mComponents;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mPersistent = false;
    bool mStaticLayer = false;
    bool mDestroyed = false;
    bool mConstructing = false;    ///< built inside a template or scene whose activation is still to come
    DrawMotion* mMotion = nullptr; ///< moves the picture of the object and its children, when set
    /// GetComponent's last answer: the type asked for, the component found and it as that type.
    /// Forgotten when destroyed components are freed.
    mutable const std::type_info* mFoundType = nullptr;
    mutable const Component* mFoundComponent = nullptr;
    mutable void* mFoundAs = nullptr;
    /// Active in the hierarchy, built and not destroyed: what the frame's visits test first. An
    /// object that does not take part has its components off the frame and advance lists.
    bool mTakesPart = true;
    void RefreshTakesPart();
};

// Read every frame by many components: inline, now that SceneObject is complete.
inline RectTransform& Component::Transform() const { return mObject->Transform(); }
inline Engine& Component::GetEngine() const { return mObject->GetEngine(); }

} // namespace engine
