#pragma once
// RoutineScheduler: runs the routines of one World. Owned by the World and stepped once per
// frame after Update; game code reaches it through Component::StartRoutine and friends.
//
// Steady state allocates nothing: entries live in a reserved vector and a wait is a few
// fields in the coroutine's promise. Only starting a routine allocates (its frame, its name).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now; keeps the routine only if it did not finish in that step.
    RoutineHandle Start(Component* host, Routine routine, std::string_view name = {});
    void Stop(const RoutineHandle& handle);
    void Stop(const Routine& routine);
    // Stops every routine of `host` with that name.
    void Stop(Component* host, std::string_view name);
    void StopAll(Component* host);
    void StopEverything();

    bool IsRunning(std::uint64_t id) const;
    // Routines kept between frames.
    size_t runningCount() const;

    // Resumes every routine whose wait is over (called by the World once per frame).
    void Step();

    // The clock a suspending routine reads.
    long long frameCount() const;
    double gameTime() const;
    double realTime() const;

private:
    struct Entry {
        Routine routine;
        Component* host;
        std::string name;
        std::uint64_t id;
        bool stopped;
    };
    // A routine whose first step is running (not yet an entry); stoppable like one.
    struct Starting {
        std::uint64_t id;
        Routine::Handle root;
        Component* host;
        std::string_view name;
        bool stopped;
    };
    static bool IsReady(const Routine::promise_type& leaf, const RoutineScheduler& s);
    void MarkStopped(Entry& entry);
    // Flags a root and the nested routines it is running as stopped.
    static void FlagStopped(Routine::Handle root);

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<Starting> starting_;
    std::uint64_t nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
