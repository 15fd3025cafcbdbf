#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Something that happened, told to whoever listens: a lower part of a program declares the
/// signal, the parts above it connect to it, and the one that emits never knows who listens.
/// Listeners run in the order they connected, on the caller's thread, during Emit. A listener
/// may connect another listener; that one hears the next Emit, not this one.
template <class... Args> class Signal {
public:
    using Listener = std::function<void(Args...)>;

    void Connect(Listener listener) { mListeners.push_back(std::move(listener)); }
    void Emit(Args... args) const {
        const std::size_t count = mListeners.size(); // those connected while emitting wait
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: a listener that connects another may move the list under its own feet.
            const Listener listener = mListeners[i];
            listener(args...);
        }
    }
    bool HasListeners() const { return !mListeners.empty(); }

private:
    std::vector<Listener> mListeners;
};

} // namespace engine
