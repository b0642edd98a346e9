#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   engine::Routine Blink() {
//       while (true) {
//           co_await engine::WaitForSeconds(0.5f);   // scaled time: stands still at time scale 0
//           light.enabled = !light.enabled;
//       }
//   }
//   ... StartCoroutine(Blink());
//
// Starting a routine runs it at once, inside the StartCoroutine call, up to its first wait. A
// routine stops when its object is deactivated or destroyed, or when stopped; disabling only the
// component does not stop it. `co_await Child()` runs a nested routine to its end (its first step
// at once); `co_await StartCoroutine(...)` waits for an independently started routine.
// Waiting costs nothing per frame: timed waits sit in a time-ordered queue; only WaitUntil and
// WaitWhile conditions are evaluated, once per frame each.
//
// Every wait resumes in the routine phase of a later frame (after frame updates, before late
// updates), except WaitForEndOfFrame, which resumes after rendering of the current frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <functional>
#include <vector>

namespace engine {

struct RoutineId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineId&) const = default;
};

class Scheduler;
namespace detail {
extern Scheduler* currentScheduler;  // the scheduler of the current World, set by the World
}
inline Scheduler& CurrentScheduler() { return *detail::currentScheduler; }

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineId id{};                        // the scheduler slot of the outermost routine
        std::coroutine_handle<> continuation;  // the routine that awaits this one, when nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // Nesting: `co_await Child();`
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_{};
};

namespace detail {
// The routines waiting for the next frame, with the frame each wait began in, of the current
// World's scheduler. NextFrame, the wait of most per-frame routines, queues here inline: no call
// into the scheduler per wait.
struct NextFrameQueue {
    struct Waiting {
        RoutineId id;
        uint64_t frame;
    };
    std::vector<Waiting> waiting;
    uint64_t frame = 0;  // the frame a wait queued now began in
};
extern NextFrameQueue* currentNextFrame;  // set by the World with currentScheduler
}  // namespace detail

// A started routine, as StartCoroutine returns it: stop it, ask whether it runs, or await its end.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(RoutineId id) : id_(id) {}
    RoutineId id() const { return id_; }
    bool running() const;
    explicit operator bool() const { return static_cast<bool>(id_); }

    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    RoutineId id_{};
};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// `co_await NextFrame{};` — the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    // The scheduler's slot already names `h` as the routine's innermost coroutine: the id is all
    // it needs.
    void await_suspend(Routine::Handle h) const {
        detail::NextFrameQueue& queue = *detail::currentNextFrame;
        queue.waiting.push_back({h.promise().id, queue.frame});
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase (from the next frame on) where `condition` holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// A one-shot event that routines can await (a finished web request, a loaded scene, ...). Waiters
// resume in the routine phase that follows Fire(); awaiting a fired signal does not suspend.
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    void Fire();
    bool Fired() const { return fired_; }
    void Reset() { fired_ = false; }

    bool await_ready() const noexcept { return fired_; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    bool fired_ = false;
    std::vector<RoutineId> waiters_;
};

}  // namespace engine
