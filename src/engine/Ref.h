#pragma once

#include <memory>

namespace engine {

/// Base of everything a Ref can point at. The token expires the moment the owner is destroyed,
/// so every Ref to it reads as empty from then on, even while its memory still exists until the
/// end of the frame.
class Liveness {
public:
    Liveness() = default;
    Liveness(const Liveness&) = delete;
    Liveness& operator=(const Liveness&) = delete;
    virtual ~Liveness() = default;

    bool IsAlive() const { return mAlive != nullptr; }

protected:
    /// Called by the engine when the owner is destroyed.
    void Expire() { mAlive.reset(); }

private:
    template <class T> friend class Ref;
    std::shared_ptr<char> mAlive = std::make_shared<char>(0);
};

/// A non-owning reference to a scene object or component that reads as empty once its target
/// is destroyed: the liveness test every stored pointer to scene content goes through.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }

    void Reset(T* target = nullptr) {
        if (target != nullptr && target->IsAlive()) {
            mPtr = target;
            mToken = static_cast<const Liveness*>(target)->mAlive;
        } else {
            mPtr = nullptr;
            mToken.reset();
        }
    }

    /// The target, or null when it was never set or has been destroyed.
    T* Get() const { return mToken.expired() ? nullptr : mPtr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* mPtr = nullptr;
    std::weak_ptr<char> mToken;
};

} // namespace engine
