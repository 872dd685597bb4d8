// Timed routines: C++20 coroutines owned by a behaviour, for waits and step-by-step sequences.
//
//   Routine Blink() {
//       for (;;) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first co_await; the engine resumes it when its wait is over
// (after Update, or at the end of the frame for WaitForEndOfFrame). A routine may co_await another
// routine and resumes when that one has finished. Routines stop one by one, all at once, or when
// their owner is disabled or destroyed.
//
// Write routines as member functions or free functions taking what they need by value. A capturing
// lambda written as a routine keeps its captures in the lambda object, not in the routine, so
// `StartCoroutine([this]() -> Routine { ... }())` reads a dead object after its first wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace swish {

using RoutineId = std::uint64_t;

enum class WaitKind { Start, Frame, Seconds, RealSeconds, Until, EndOfFrame, Child };

struct WaitState {
    WaitKind kind = WaitKind::Start;
    double until = 0.0;               // Seconds: scaled time; RealSeconds: real time
    std::function<bool()> predicate;  // Until
    long frame = 0;                   // frame in which the wait began
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(_h, {}); }
    explicit operator bool() const { return static_cast<bool>(_h); }

    // `co_await OtherRoutine()` inside a routine: run it to the end, then carry on.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept {
            child.promise().parent = parent;
            parent.promise().child = child;
            parent.promise().wait.kind = WaitKind::Child;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    void Destroy() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

namespace detail {
long CurrentFrame();
double CurrentTime();
double CurrentUnscaledTime();

struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        state.frame = CurrentFrame();
        h.promise().wait = std::move(state);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {WaitState{WaitKind::Frame, 0.0, {}, 0}}; }
// Resumes once `seconds` of scaled time have passed (never while the time scale is 0).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {WaitState{WaitKind::Seconds, detail::CurrentTime() + seconds, {}, 0}};
}
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {WaitState{WaitKind::RealSeconds, detail::CurrentUnscaledTime() + seconds, {}, 0}};
}
// Resumes on the first frame after this one on which `pred` is true.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {WaitState{WaitKind::Until, 0.0, std::move(pred), 0}};
}
// Resumes on the first frame on which `pred` is false.
inline detail::WaitAwaiter WaitWhile(std::function<bool()> pred) {
    return WaitUntil([p = std::move(pred)] { return !p(); });
}
// Resumes at the end of this frame, after rendering.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {WaitState{WaitKind::EndOfFrame, 0.0, {}, 0}}; }

}  // namespace swish
