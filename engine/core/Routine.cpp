/*
 * Counts the owners of a coroutine frame and passes control between routines that await each
 * other. The last Routine to let go of a frame destroys it. An await either starts the child and
 * switches to it at once, or records a wait in the promise for the scheduler to poll.
 */
#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Routine::Routine(Handle h) : h_(h) {
    if (h_) {
        ++h_.promise().refs;
    }
}

Routine::Routine(const Routine& o) : h_(o.h_) {
    if (h_) {
        ++h_.promise().refs;
    }
}

// The reference changes hands, so the count stays as it is; emptying `o` keeps its destructor from
// giving that reference back.
Routine::Routine(Routine&& o) noexcept : h_(o.h_) {
    o.h_ = {};
}

// `o` is already a counted copy, and after the swap its destructor releases the frame held before.
Routine& Routine::operator=(Routine o) noexcept {
    std::swap(h_, o.h_);
    return *this;
}

Routine::~Routine() {
    if (h_ && --h_.promise().refs == 0) {
        h_.destroy();
    }
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

void Routine::promise_type::WaitFor(RoutineWait kind, double seconds, std::uint64_t id) {
    wait = kind;
    awaitedId = id;
    // The scheduler compares this with the current frame, so that no wait ends in the frame it
    // began in.
    suspendedFrame = scheduler ? scheduler->frameCount() : 0;
    if (kind == RoutineWait::GameTime) {
        until = (scheduler ? scheduler->gameTime() : 0.0) + seconds;
    } else if (kind == RoutineWait::RealTime) {
        until = (scheduler ? scheduler->realTime() : 0.0) + seconds;
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.wait = RoutineWait::None;
    if (Handle parent = p.parent) {
        // Hand control straight back to the routine that awaited this one.
        p.parent = {};
        parent.promise().child = {};
        parent.promise().wait = RoutineWait::None;
        return parent;
    }
    // Without a parent, control returns to whoever resumed the routine.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.h_.promise();
    promise_type& p = parent.promise();
    if (c.started) {
        // Already running on its own: poll for its end each frame.
        p.WaitFor(RoutineWait::Other, 0.0);
        p.child = child.h_;
        return std::noop_coroutine();
    }
    c.started = true;
    // The child needs the scheduler before its first step, because its own waits compute their end
    // time from that clock.
    c.scheduler = p.scheduler;
    c.parent = parent;
    p.wait = RoutineWait::Nested;
    p.child = child.h_;
    return child.h_;  // run the child's first step now
}

bool RoutineHandle::IsRunning() const {
    return scheduler_ && id_ != 0 && scheduler_->IsRunning(id_);
}

}  // namespace engine
