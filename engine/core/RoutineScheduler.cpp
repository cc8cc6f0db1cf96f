/*
 * Runs each routine's first step inside Start and keeps it as an entry only if it is then still
 * waiting. Step later goes through the entries in starting order, finds the innermost routine of
 * each and resumes it when its wait is over. Stopping only sets flags, on the entry and on the
 * promises of its nested chain, so it can be called from inside a running routine; Step drops
 * flagged entries at its end.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Game and real time are sums of float frame durations; a wait of 0.3 s at 0.1 s a frame
// must end on the third frame even though 3 x 0.1f falls a few nanoseconds short of 0.3f.
constexpr double kTimeSlackSeconds = 1e-5;
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {
    entries_.reserve(64);
    starting_.reserve(8);
}

RoutineScheduler::~RoutineScheduler() = default;

long long RoutineScheduler::frameCount() const {
    return time_.frameCount();
}
double RoutineScheduler::gameTime() const {
    return time_.time();
}
double RoutineScheduler::realTime() const {
    return time_.unscaledTime();
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine, std::string_view name) {
    if (!routine.valid() || routine.done()) {
        return {};
    }
    if (routine.started()) {
        Log::Warning("A routine can be started only once");
        return {};
    }
    // A bare handle owns nothing; the `routine` parameter keeps the frame alive until it is moved
    // into an entry.
    Routine::Handle h = routine.h_;
    h.promise().scheduler = this;
    h.promise().started = true;
    const std::uint64_t id = nextId_++;
    // Listed before the first step, so that a Stop or IsRunning call made within that step finds
    // the routine. A first step may start further routines, which makes this list a stack.
    starting_.push_back({id, h, host, name, false});
    h.resume();
    // Starts made during the step have popped their own records, so the last one is this routine's
    // again. It is looked up afresh because those pushes may have moved the vector's storage.
    const bool stoppedDuringFirstStep = starting_.back().stopped;
    starting_.pop_back();
    if (h.done() || stoppedDuringFirstStep) {
        if (!h.done()) {
            // A caller's copy can keep this frame alive though it will never reach its end; the
            // flag lets a routine polling it stop waiting.
            FlagStopped(h);
        }
        return {this, id};  // finished at once: nothing is kept
    }
    entries_.push_back({std::move(routine), host, std::string(name), id, false});
    return {this, id};
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    for (const auto& s : starting_) {
        if (s.id == id) {
            return !s.stopped;
        }
    }
    for (const auto& e : entries_) {
        if (e.id == id) {
            // A stopped entry counts as ended at once, even while it stays in the list until the
            // sweep.
            return !e.stopped;
        }
    }
    return false;
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::FlagStopped(Routine::Handle root) {
    // Follows the chain only through nested waits. If A runs B nested and B runs C nested, all
    // three are flagged; a routine that C merely polls has its own entry and keeps running.
    for (Routine::Handle h = root; h;
         h = h.promise().wait == RoutineWait::Nested ? h.promise().child : Routine::Handle()) {
        h.promise().stopped = true;
    }
}

void RoutineScheduler::MarkStopped(Entry& entry) {
    if (!entry.stopped && !entry.routine.done()) {
        FlagStopped(entry.routine.h_);
    }
    entry.stopped = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    for (auto& s : starting_) {
        if (s.id == handle.id()) {
            // The flag does not interrupt the code: the first step runs on to its next suspension,
            // and Start then discards the routine.
            s.stopped = true;
        }
    }
    for (auto& e : entries_) {
        if (e.id == handle.id()) {
            MarkStopped(e);
        }
    }
}

void RoutineScheduler::Stop(const Routine& routine) {
    for (auto& s : starting_) {
        if (s.root == routine.h_) {
            s.stopped = true;
        }
    }
    for (auto& e : entries_) {
        if (e.routine == routine) {
            MarkStopped(e);
        }
    }
}

void RoutineScheduler::Stop(Component* host, std::string_view name) {
    for (auto& s : starting_) {
        if (s.host == host && s.name == name) {
            s.stopped = true;
        }
    }
    for (auto& e : entries_) {
        if (e.host == host && e.name == name) {
            MarkStopped(e);
        }
    }
}

void RoutineScheduler::StopAll(Component* host) {
    for (auto& s : starting_) {
        if (s.host == host) {
            s.stopped = true;
        }
    }
    for (auto& e : entries_) {
        if (e.host == host) {
            MarkStopped(e);
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (auto& s : starting_) {
        s.stopped = true;
    }
    for (auto& e : entries_) {
        MarkStopped(e);
    }
    // Step is indexing into the entries while it runs, so the list must not shrink under it; its
    // closing sweep removes the flagged ones instead.
    if (!stepping_) {
        entries_.clear();
    }
}

bool RoutineScheduler::IsReady(const Routine::promise_type& leaf, const RoutineScheduler& s) {
    // Applies even when the time is already up: a wait of 0 seconds begun in frame 10 resumes in
    // frame 11 at the earliest.
    const bool laterFrame = s.frameCount() > leaf.suspendedFrame;
    switch (leaf.wait) {
        case RoutineWait::None:
            return true;
        case RoutineWait::Frame:
            return laterFrame;
        case RoutineWait::GameTime:
            return laterFrame && s.gameTime() + kTimeSlackSeconds >= leaf.until;
        case RoutineWait::RealTime:
            return laterFrame && s.realTime() + kTimeSlackSeconds >= leaf.until;
        case RoutineWait::Handle:
            return laterFrame && !s.IsRunning(leaf.awaitedId);
        case RoutineWait::Other:
            // Ended, or stopped (a stopped routine never resumes, so it has ended too).
            return laterFrame && (!leaf.child || leaf.child.done() || leaf.child.promise().stopped);
        case RoutineWait::Nested:
            return false;  // the child decides
    }
    return false;
}

void RoutineScheduler::Step() {
    stepping_ = true;
    // Routines started during this pass already ran their first step; they wait for the next.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // An entry resumed earlier in this pass may have stopped this one.
        if (entries_[i].stopped) {
            continue;
        }
        Routine::Handle leaf = entries_[i].routine.h_;
        // Only the innermost routine has a wait of its own. When it ends, its final awaiter
        // continues the parent within the same resume, so the outer levels need no step here.
        while (leaf.promise().wait == RoutineWait::Nested && leaf.promise().child) {
            leaf = leaf.promise().child;
        }
        if (!IsReady(leaf.promise(), *this)) {
            continue;
        }
        if (leaf.promise().wait == RoutineWait::Other) {
            // This pointer owns nothing, and the awaiter that keeps the polled frame alive goes
            // away once the routine resumes.
            leaf.promise().child = {};
        }
        // Must come before the resume, since the next co_await inside it records a new wait in the
        // same field.
        leaf.promise().wait = RoutineWait::None;
        leaf.resume();
        // entries_ may have grown during the resume; index again.
        if (entries_[i].routine.done()) {
            // Flagged right away and not just at the sweep, so an entry further down that awaits
            // this id can resume in the same pass.
            entries_[i].stopped = true;
        }
    }
    stepping_ = false;
    // Dropping an entry releases the frame (and, through its locals, any nested routine).
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

}  // namespace engine
