#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

#include <string>
#include <typeinfo>

/// Reports a manager that no scene object carries (shared by every SceneSingleton).
void ReportMissingManager(const std::type_info& type);

/// Base of every manager: one per scene, reached from anywhere through Instance().
///
/// A manager registers itself in its activation call (this base's OnActivate). Managers that
/// override OnActivate without calling the base are found on first use instead. A second manager
/// of the same type in a scene loses its component at activation, leaving the rest of its object
/// untouched. The slot is a Ref, so a manager destroyed with its scene reads as absent and the
/// next Instance() finds the new scene's manager.
template <class T> class SceneSingleton : public engine::Component {
public:
    /// The registered manager, or the first active scene object's component of type T; null
    /// (with an error line) when no scene object carries one. Read many times a frame: the
    /// registered manager is returned inline, the search is out of line.
    static T* Instance() {
        if (T* live = sSlot.Get()) {
            return live;
        }
        return FindInstance();
    }

    /// Takes the slot when it is free; gives up this component when another manager holds it.
    bool CheckInstance() {
        T* self = static_cast<T*>(this);
        T* holder = sSlot.Get();
        if (holder == nullptr) {
            sSlot.Reset(self);
            return true;
        }
        if (holder == self) {
            return true;
        }
        GetEngine().Destroy(*this);
        return false;
    }

protected:
    void OnActivate() override { CheckInstance(); }

private:
    [[gnu::noinline]] static T* FindInstance() {
        engine::Engine* engine = engine::Engine::CurrentOrNull();
        T* found = engine != nullptr ? engine->FindComponent<T>() : nullptr;
        sSlot.Reset(found);
        if (found == nullptr) {
            ReportMissingManager(typeid(T));
        }
        return found;
    }

    /// Constant-initialised (a Ref starts empty), so reading it needs no guard.
    static constinit inline engine::Ref<T> sSlot;
};
