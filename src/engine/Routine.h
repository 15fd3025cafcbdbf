#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

/// A routine spread over several frames, written as a C++ coroutine:
///
///     Routine Blink() {
///         co_await WaitFrames{1};
///         co_await WaitSeconds{0.5f};
///     }
///
/// Started with Component::StartRoutine, it resumes once a frame after every OnFrame has run,
/// and is dropped (without resuming) when its component is destroyed.
class Routine {
public:
    struct promise_type {
        int mFramesLeft = 0;       ///< frames to skip before resuming
        float mSecondsLeft = 0.0f; ///< frame time to let pass before resuming

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Release();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool IsDone() const { return !mHandle || mHandle.done(); }

    /// Called once per frame by the engine with that frame's time; resumes when the wait is over.
    void Tick(float seconds) {
        if (IsDone()) {
            return;
        }
        auto& promise = mHandle.promise();
        if (promise.mFramesLeft > 0) {
            --promise.mFramesLeft;
            return;
        }
        if (promise.mSecondsLeft > 0.0f) {
            promise.mSecondsLeft -= seconds;
            // A little slack, so that 30 frames of 1/60 s do make half a second.
            if (promise.mSecondsLeft > 1e-4f) {
                return;
            }
        }
        mHandle.resume();
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : mHandle(handle) {}
    void Release() {
        if (mHandle) {
            mHandle.destroy();
            mHandle = {};
        }
    }

    std::coroutine_handle<promise_type> mHandle;
};

/// Suspends a routine for the given number of frames (1 = resume on the next frame).
struct WaitFrames {
    int mFrames = 1;
    bool await_ready() const noexcept { return mFrames <= 0; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().mFramesLeft = mFrames - 1;
    }
    void await_resume() const noexcept {}
};

/// Suspends a routine until the given seconds of frame time have passed.
struct WaitSeconds {
    float mSeconds = 0.0f;
    bool await_ready() const noexcept { return mSeconds <= 0.0f; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().mSecondsLeft = mSeconds;
    }
    void await_resume() const noexcept {}
};

} // namespace engine
