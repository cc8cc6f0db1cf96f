#pragma once
// Routine: a multi-frame procedure written as a C++20 coroutine.
//
//   Routine Blink(Image& image) {
//       for (int i = 0; i < 3; ++i) {
//           image.SetEnabled(false);
//           co_await WaitForSeconds{0.2f};        // game time (paused by timeScale 0)
//           image.SetEnabled(true);
//           co_await NextFrame{};                 // resume next frame
//       }
//       co_await WaitForSecondsRealtime{1.0f};    // real time, ignores timeScale
//       co_await FadeOut(image);                  // runs another routine to its end
//   }
//   RoutineHandle h = component.StartRoutine(Blink(image), "Blink");
//
// Starting runs the first step at once, up to the first wait; a routine that finishes in that
// step leaves nothing behind (the handle it returns is already finished). After that, the
// World resumes routines once per frame, after Update. A routine never resumes in the frame it
// suspended in. Routines are stopped by handle, by the Routine object, or by name, and all at
// once when their host's object is deactivated or destroyed.
//
// Routine objects share their coroutine frame: copies refer to the same routine, so the caller
// may keep one to stop it later. Awaiting a Routine that has not been started runs it nested,
// in the same frame; awaiting one that runs on its own (or a RoutineHandle) waits until it
// ends or is stopped. A routine that throws is logged and ends.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/core/RoutineFrameCache.h"

namespace engine {

class RoutineScheduler;

// co_await NextFrame{}: resume in the next frame.
struct NextFrame {};
// co_await WaitForSeconds{s}: resume once s seconds of game time have passed.
struct WaitForSeconds {
    float seconds;
};
// co_await WaitForSecondsRealtime{s}: resume once s seconds of unscaled time have passed.
struct WaitForSecondsRealtime {
    float seconds;
};

// What a suspended routine waits for (internal to the scheduler).
enum class RoutineWait : std::uint8_t { None, Frame, GameTime, RealTime, Nested, Handle, Other };

// A started routine, as seen by whoever started it: can be queried, stopped, awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}

    bool IsRunning() const;
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const {
        return id_ == o.id_ && scheduler_ == o.scheduler_;
    }

    // co_await handle: wait until that routine ends or is stopped.
    bool await_ready() const noexcept { return !IsRunning(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) const noexcept {
        h.promise().WaitFor(RoutineWait::Handle, 0.0, id_);
    }
    void await_resume() const noexcept {}

private:
    RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // Shared ownership of the frame among Routine copies.
        int refs = 0;
        RoutineScheduler* scheduler = nullptr;
        bool started = false;
        // The wait this routine is suspended on.
        RoutineWait wait = RoutineWait::None;
        long long suspendedFrame = 0;
        double until = 0.0;
        std::uint64_t awaitedId = 0;
        // Nested routines: the child this one awaits, and the parent awaiting this one.
        Handle child;
        Handle parent;
        // Set when the routine this one belongs to was stopped: it will never resume, so
        // whoever awaits it stops waiting.
        bool stopped = false;

        // Frames come from a cache of reused blocks: starting a routine allocates nothing
        // once one of its size has ended before.
        static void* operator new(std::size_t size) { return RoutineFrameCache::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrameCache::Release(frame, size);
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Records a wait; the scheduler fills in the current frame and times.
        void WaitFor(RoutineWait kind, double seconds, std::uint64_t id = 0);

        struct SimpleAwaiter {
            promise_type* promise;
            RoutineWait kind;
            double seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept { promise->WaitFor(kind, seconds); }
            void await_resume() const noexcept {}
        };
        SimpleAwaiter await_transform(NextFrame) { return {this, RoutineWait::Frame, 0.0}; }
        SimpleAwaiter await_transform(WaitForSeconds w) {
            return {this, RoutineWait::GameTime, w.seconds};
        }
        SimpleAwaiter await_transform(WaitForSecondsRealtime w) {
            return {this, RoutineWait::RealTime, w.seconds};
        }
        // Routines and handles are awaited through their own operator co_await / awaiter.
        template <class T>
        T&& await_transform(T&& awaitable) {
            return static_cast<T&&>(awaitable);
        }
    };

    Routine() = default;
    Routine(const Routine& o);
    Routine(Routine&& o) noexcept;
    Routine& operator=(Routine o) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return h_ && h_.done(); }
    bool started() const { return h_ && h_.promise().started; }
    bool operator==(const Routine& o) const { return h_ == o.h_; }

    // co_await routine: run it nested (not started yet) or wait for it (already running).
    struct Awaiter;
    Awaiter operator co_await() const;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h);
    Handle h_;
};

struct Routine::Awaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid() || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() const {
    return Awaiter{*this};
}

}  // namespace engine
