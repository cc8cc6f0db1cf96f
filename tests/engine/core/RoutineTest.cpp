// Routines: when each wait resumes, nesting, awaiting other routines, every way to stop one,
// and what a finished or failed routine leaves behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineFrameCache.h"
#include "tests/common/CaseName.h"
#include "tests/engine/core/Recorder.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::World;
using testing::ElementsAre;
using testing::IsEmpty;

// Gives the tests a silent host and small coroutines that write "tag@frame" marks into the same
// log as the recorders' own lines, so one ordered list shows both what ran and in which frame.
class RoutineTest : public WorldTest {
protected:
    void SetUp() override {
        host = &MakeRecorder("H");
        // A quiet host still runs its hooks but adds no Start or Update lines, so the expected
        // lists can hold marks alone. The first test turns this off to see where the routine step
        // falls between Update and LateUpdate.
        host->quiet = true;
        // Drops whatever making the host logged, so each test begins with an empty log.
        Take();
    }
    // "tag@frame" for the frame being run.
    void Mark(const std::string& tag) {
        log.push_back(tag + "@" + std::to_string(world.time().frameCount()));
    }

    // Marks each step: "tag0@f" first, then one step a frame, "tag end@f" last.
    Routine Steps(std::string tag, int frames) {
        // `tag` is taken by value in these coroutines because parameters are copied into the
        // coroutine frame; a reference to a temporary string would dangle after the first wait.
        // With `frames` 0 the loop is skipped and both marks land in the first step.
        Mark(tag + "0");
        for (int i = 1; i <= frames; ++i) {
            co_await NextFrame{};
            Mark(tag + std::to_string(i));
        }
        Mark(tag + " end");
    }
    // Has no end of its own: it marks once a frame until something stops it, so a missing mark in
    // a later frame proves a stop.
    Routine Forever(std::string tag) {
        for (;;) {
            Mark(tag);
            co_await NextFrame{};
        }
    }
    // Marks only after the wait, so the frame number in its single mark is the frame in which the
    // wait ended.
    Routine GameWait(std::string tag, float seconds) {
        co_await WaitForSeconds{seconds};
        Mark(tag);
    }
    Routine RealWait(std::string tag, float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        Mark(tag);
    }
    Routine Run(std::function<void()> action) {
        action();
        co_return;
    }
    // Waits for another routine, by its handle or by the routine object, then marks `tag`.
    Routine WaitFor(RoutineHandle other, std::string tag) {
        co_await other;
        Mark(tag);
    }
    // Takes a copy of the routine object. Tests pass one they have also started, and expect the
    // copy to stand for that same run.
    Routine WaitFor(Routine other, std::string tag) {
        co_await other;
        Mark(tag);
    }

    Recorder* host = nullptr;
};

// Frame 0 is the time before any tick: the first step runs inside StartRoutine itself, so "r0@0"
// is logged before the handle is returned. Later steps fall between Update and LateUpdate.
TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepAFrameAfterUpdate) {
    RoutineHandle h = host->StartRoutine(Steps("r", 2));
    EXPECT_THAT(Take(), ElementsAre("r0@0"));
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(world.routines().runningCount(), 1u);
    host->quiet = false;
    EXPECT_THAT(Tick(), ElementsAre("H.Start", "H.Update", "r1@1", "H.LateUpdate"));
    EXPECT_THAT(Tick(), ElementsAre("H.Update", "r2@2", "r end@2", "H.LateUpdate"));
    EXPECT_FALSE(h.IsRunning());
    // The handle used as a condition turns false with the end of the routine, even though the
    // handle object itself was not changed.
    EXPECT_FALSE(h);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

// Where a routine is started within the frame: it never resumes in the frame it suspended.
struct StartedInCase {
    // Used unchanged as the end of the test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    Recorder::Action Recorder::*hook;  // null: from another routine's step
};

class StartedInTest : public RoutineTest, public testing::WithParamInterface<StartedInCase> {};

// Starts the same routine from three places in frame 2 and expects the same marks each time.
// Update is the telling case: the routine step comes later in that frame, and must pass over a
// routine that has just suspended.
TEST_P(StartedInTest, ResumesOnlyInTheNextFrame) {
    // Spends frame 1 on the host's Start, so that the start under test happens in an ordinary
    // frame, number 2.
    world.Tick(kFrame);
    Take();
    // The hook runs every frame, so without this flag a second routine would start in frame 3 and
    // add "r0@3". It is captured by reference to keep one flag across the copies of `start`.
    bool started = false;
    auto start = [this, &started] {
        if (!started) {
            started = true;
            host->StartRoutine(Steps("r", 1));
        }
    };
    if (GetParam().hook) {
        host->*(GetParam().hook) = [start](Recorder&) { start(); };
    } else {
        // `go` is a parameter rather than a capture, so the coroutine frame owns its copy through
        // the wait.
        auto later = [](std::function<void()> go) -> Routine {
            co_await NextFrame{};  // resumes in the routine step of frame 2
            go();
        };
        host->StartRoutine(later(start));
    }
    EXPECT_THAT(Tick(), ElementsAre("r0@2"));
    EXPECT_THAT(Tick(), ElementsAre("r1@3", "r end@3"));
}

INSTANTIATE_TEST_SUITE_P(Passes, StartedInTest,
                         testing::Values(StartedInCase{"Update", &Recorder::onUpdate},
                                         StartedInCase{"LateUpdate", &Recorder::onLateUpdate},
                                         StartedInCase{"Routine", nullptr}),
                         [](const testing::TestParamInfo<StartedInCase>& p) {
                             return p.param.name;
                         });

// With 0 frames the routine never suspends: it is over before StartRoutine returns, yet the caller
// still gets a handle with an id.
TEST_F(RoutineTest, AFirstStepThatFinishesLeavesNothingBehind) {
    RoutineHandle h = host->StartRoutine(Steps("r", 0), "quick");
    EXPECT_THAT(Take(), ElementsAre("r0@0", "r end@0"));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_NE(h.id(), 0u) << "a real handle, already finished";
    EXPECT_EQ(world.routines().runningCount(), 0u);
    host->StopRoutine(h);  // stopping a finished routine is harmless
    host->StopRoutine("quick");
    world.Tick(kFrame);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

// Routines started again and again (an effect's hide timer) run in frames given back by the
// ones that ended, running or stopped: the cache does not grow with the number started.
TEST_F(RoutineTest, EndedRoutinesGiveTheirFramesToTheNextOnes) {
    // Warm-up: each wait of 0.05 s ends within its own 0.1 s tick, so a round has given its frame
    // back before the next one starts.
    for (int i = 0; i < 3; ++i) {
        host->StartRoutine(GameWait("hide", 0.05f), "hide");
        world.Tick(0.1f);
    }
    // Measured after the warm-up and used as the baseline, so the test depends on no exact cache
    // size.
    const std::size_t kept = engine::RoutineFrameCache::cachedFrames();
    EXPECT_GE(kept, 1u);
    for (int i = 0; i < 50; ++i) {
        RoutineHandle h = host->StartRoutine(GameWait("hide", 0.05f), "hide");
        // Even rounds are stopped while suspended and odd ones run out, 25 of each, so both ways
        // of ending must return the frame.
        if (i % 2 == 0) {
            host->StopRoutine(h);
        }
        world.Tick(0.1f);
    }
    EXPECT_EQ(engine::RoutineFrameCache::cachedFrames(), kept);
    // Only routines that ran out leave a mark: 3 from the warm-up and 25 from the odd rounds.
    EXPECT_EQ(Take().size(), 3u + 25u) << "every routine that was not stopped ran to its end";
}

// ---- Waits

struct GameWaitCase {
    float frameSeconds;
    float waitSeconds;
    // Counted from a start in frame 0. A wait of 0.25 s at 0.1 s a frame is passed at 0.3 s, so it
    // resumes in frame 3.
    long long resumeFrame;
};

class GameWaitTest : public RoutineTest, public testing::WithParamInterface<GameWaitCase> {};

TEST_P(GameWaitTest, ResumesInTheFrameTheTimeIsReached) {
    const GameWaitCase& c = GetParam();
    host->StartRoutine(GameWait("w", c.waitSeconds));
    // Stops at the first mark. The limit of 200 is well above the longest case, 60 frames, and
    // turns a wait that never ends into a failed expectation instead of a hang.
    for (int i = 0; i < 200 && log.empty(); ++i) {
        world.Tick(c.frameSeconds);
    }
    EXPECT_THAT(log, ElementsAre("w@" + std::to_string(c.resumeFrame)))
        << c.waitSeconds << " s at " << c.frameSeconds << " s a frame";
}

// Many waits are whole multiples of a frame length that has no exact binary form. Three frames of
// 0.1 s must count as 0.3 s, so the routine resumes in frame 3; a comparison upset by rounding
// could slip to frame 4.
INSTANTIATE_TEST_SUITE_P(Steps, GameWaitTest,
                         testing::Values(GameWaitCase{0.1f, 0.3f, 3}, GameWaitCase{0.1f, 1.0f, 10},
                                         GameWaitCase{0.1f, 0.7f, 7}, GameWaitCase{0.2f, 0.6f, 3},
                                         GameWaitCase{1.0f / 60, 1.0f, 60},
                                         GameWaitCase{1.0f / 60, 0.5f, 30},
                                         GameWaitCase{1.0f / 30, 2.0f, 60},
                                         GameWaitCase{0.25f, 0.5f, 2}, GameWaitCase{0.1f, 0.25f, 3},
                                         // Zero or less still waits for the next frame.
                                         GameWaitCase{0.1f, 0.0f, 1}, GameWaitCase{0.1f, -1.0f, 1},
                                         GameWaitCase{0.5f, 0.2f, 1}),
                         casename::By([](const GameWaitCase& c) {
                             std::ostringstream text;
                             text << "wait " << c.waitSeconds << " at " << c.frameSeconds;
                             return text.str();
                         }));

TEST_F(RoutineTest, GameTimeWaitsPauseWithTimeScaleRealTimeWaitsDoNot) {
    host->StartRoutine(GameWait("game", 0.5f));
    host->StartRoutine(RealWait("real", 0.5f));
    // Set after both waits have begun, so it also shows that a scale change reaches waits already
    // under way.
    world.time().SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        world.Tick(0.1f);
    }
    // Five ticks of 0.1 s make up the real wait, while the game wait gains nothing in all ten.
    EXPECT_THAT(Take(), ElementsAre("real@5"));
    world.time().SetTimeScale(1.0f);
    for (int i = 0; i < 10; ++i) {
        world.Tick(0.1f);
    }
    // The game wait starts to count only after frame 10 and needs five frames of 0.1 s, which
    // gives frame 15.
    EXPECT_THAT(Take(), ElementsAre("game@15"));
}

TEST_F(RoutineTest, GameTimeWaitsFollowTimeScaleAndTheHitchClamp) {
    world.time().SetTimeScale(2.0f);
    host->StartRoutine(GameWait("fast", 1.0f));
    host->StartRoutine(RealWait("real", 1.0f));
    for (int i = 0; i < 10; ++i) {
        world.Tick(0.1f);
    }
    // At scale 2 a 0.1 s tick is 0.2 s of game time, so 1 s is reached in frame 5; the real wait
    // needs all ten ticks.
    EXPECT_THAT(Take(), ElementsAre("fast@5", "real@10"));

    world.time().SetTimeScale(1.0f);
    host->StartRoutine(GameWait("slow", 1.0f));
    host->StartRoutine(RealWait("real", 1.0f));
    world.Tick(5.0f);  // a hitch: counts as a third of a second of game time
    EXPECT_THAT(Take(), ElementsAre("real@11"));
    // After the hitch about 0.667 s of game time is still owed, more than one 0.5 s tick can give,
    // so the wait ends on the second of these ticks, in frame 13.
    world.Tick(0.5f);
    world.Tick(0.5f);
    EXPECT_THAT(Take(), ElementsAre("slow@13"));
}

// ---- Nesting and awaiting

TEST_F(RoutineTest, AwaitingANewRoutineRunsItNestedInTheSameFrame) {
    // The lambda is held in a named local because a coroutine lambda reads its captures from the
    // lambda object, not from the coroutine frame. Calling a temporary one would leave `this`
    // dangling after the first wait.
    auto parent = [this]() -> Routine {
        Mark("p0");
        // The child is awaited without being started on a host: its first step runs here and now,
        // and when it ends in frame 1 the parent goes on within that same step.
        co_await Steps("c", 1);
        Mark("p after c");
        co_await Steps("d", 0);  // finishes at once: the parent goes straight on
        Mark("p end");
    };
    RoutineHandle h = host->StartRoutine(parent());
    EXPECT_THAT(Take(), ElementsAre("p0@0", "c0@0"));
    EXPECT_THAT(Tick(),
                ElementsAre("c1@1", "c end@1", "p after c@1", "d0@1", "d end@1", "p end@1"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, NestingThreeDeepAndFinishingAtOnce) {
    auto inner = [this]() -> Routine {
        Mark("inner");
        co_return;
    };
    // Captures `inner` by copy, so the lambda object whose captures the innermost coroutine reads
    // lives as long as this one.
    auto middle = [this, inner]() -> Routine {
        co_await inner();
        Mark("middle");
    };
    auto outer = [this, middle]() -> Routine {
        co_await middle();
        Mark("outer");
    };
    RoutineHandle h = host->StartRoutine(outer());
    // Nothing in the chain waits, so all three levels finish inside StartRoutine and mark from the
    // innermost outwards.
    EXPECT_THAT(Take(), ElementsAre("inner@0", "middle@0", "outer@0"));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAHandleWaitsUntilThatRoutineEnds) {
    RoutineHandle worker = host->StartRoutine(Steps("w", 2));
    // The waiter starts after the worker. In frame 2 the worker therefore ends first, and the
    // waiter is resumed later in that same routine step.
    host->StartRoutine(WaitFor(worker, "waiter"));
    Take();
    EXPECT_THAT(Tick(), ElementsAre("w1@1"));
    EXPECT_THAT(Tick(), ElementsAre("w2@2", "w end@2", "waiter@2"));

    // A finished handle does not wait at all.
    host->StartRoutine(WaitFor(worker, "waiter"));
    // No tick has run since this waiter was started, so its mark shows that it went straight
    // through the await.
    EXPECT_THAT(Take(), ElementsAre("waiter@2"));
}

TEST_F(RoutineTest, AwaitingNeverResumesInTheFrameItSuspended) {
    // The worker ends in frame 1's routine step, after the waiters began waiting that frame.
    RoutineHandle worker = host->StartRoutine(Steps("w", 1));
    Routine workerRoutine = Steps("v", 1);
    host->StartRoutine(workerRoutine);
    host->onUpdate = [&](Recorder& self) {
        self.StartRoutine(WaitFor(worker, "by handle"));
        self.StartRoutine(WaitFor(workerRoutine, "by routine"));
        // Without this the hook would start another pair of waiters in frame 2, and those would
        // mark at once because both workers have ended.
        self.onUpdate = nullptr;
    };
    Take();
    // The waiters are missing here although both workers ended in this frame: they suspended in
    // its Update, so they may resume in frame 2 at the earliest.
    EXPECT_THAT(Tick(), ElementsAre("w1@1", "w end@1", "v1@1", "v end@1"));
    EXPECT_THAT(Tick(), ElementsAre("by handle@2", "by routine@2"));
}

TEST_F(RoutineTest, AwaitingAHandleEndsWhenThatRoutineIsStopped) {
    RoutineHandle worker = host->StartRoutine(Forever("w"), "work");
    host->StartRoutine(WaitFor(worker, "waiter"));
    world.Tick(kFrame);
    Take();
    host->StopRoutine("work");
    // The mark carries frame 2 although the stop came between frames 1 and 2: StopRoutine only
    // ends the wait, and the waiter resumes in the next routine step.
    EXPECT_THAT(Tick(), ElementsAre("waiter@2"));
}

TEST_F(RoutineTest, AwaitingARoutineThatRunsOnItsOwnWaitsForItsEnd) {
    // One object is both started and awaited. Awaiting a routine that already runs on its own
    // joins that run instead of nesting it, so its steps still come once a frame and are not
    // repeated for the waiter.
    Routine worker = Steps("w", 2);
    host->StartRoutine(worker);
    host->StartRoutine(WaitFor(worker, "waiter"));
    Take();
    EXPECT_THAT(Tick(), ElementsAre("w1@1"));
    EXPECT_THAT(Tick(), ElementsAre("w2@2", "w end@2", "waiter@2"));
}

TEST_F(RoutineTest, AwaitingARoutineThatIsStoppedEndsTheWait) {
    Routine worker = Forever("w");
    host->StartRoutine(worker);
    RoutineHandle h = host->StartRoutine(WaitFor(worker, "waiter"));
    world.Tick(kFrame);
    Take();
    host->StopRoutine(worker);
    EXPECT_THAT(Tick(), ElementsAre("waiter@2")) << "a stopped routine has ended";
    // Once the await is over, the waiter runs on to its own end.
    EXPECT_FALSE(h.IsRunning());
}

// ---- Stopping

struct StopCase {
    // Becomes the end of the test's name, as in StartedInCase.
    const char* name;
    // Stops the running routine "r" (handle h, routine object r) hosted by `host`.
    std::function<void(World&, Recorder& host, const RoutineHandle& h, const Routine& r)> stop;
};

class StopTest : public RoutineTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StoppedRoutineNeverResumes) {
    Routine r = Forever("r");
    // The name "loop" is the one the ByName case stops, so the two must stay the same.
    RoutineHandle h = host->StartRoutine(r, "loop");
    world.Tick(kFrame);
    EXPECT_THAT(Take(), ElementsAre("r@0", "r@1"));
    GetParam().stop(world, *host, h, r);
    // Checked before any tick: every way of stopping must take effect at once, including those
    // that destroy the host.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(world.routines().runningCount(), 0u);
    world.Tick(kFrame);
    world.Tick(kFrame);
    // Looks only for the routine's own marks, so lines that deactivating or destroying the host
    // may log do not fail the test.
    EXPECT_THAT(Take(), testing::Each(testing::Not(testing::StartsWith("r@"))));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StopTest,
    testing::Values(
        StopCase{"ByHandle", [](World&, Recorder& host, const RoutineHandle& h,
                                const Routine&) { host.StopRoutine(h); }},
        StopCase{"ByRoutine", [](World&, Recorder& host, const RoutineHandle&,
                                 const Routine& r) { host.StopRoutine(r); }},
        StopCase{"ByName", [](World&, Recorder& host, const RoutineHandle&,
                              const Routine&) { host.StopRoutine("loop"); }},
        StopCase{"All", [](World&, Recorder& host, const RoutineHandle&,
                           const Routine&) { host.StopAllRoutines(); }},
        StopCase{"HostDeactivated", [](World&, Recorder& host, const RoutineHandle&,
                                       const Routine&) { host.gameObject().SetActive(false); }},
        StopCase{"ParentDeactivated",
                 [](World& w, Recorder& host, const RoutineHandle&, const Routine&) {
                     // The host's own object is never switched off here; it becomes inactive only
                     // through its parent, and that must stop its routines too.
                     GameObject& parent = w.CreateGameObject("parent");
                     host.transform().SetParent(&parent.transform());
                     parent.SetActive(false);
                 }},
        StopCase{"HostDestroyed", [](World& w, Recorder& host, const RoutineHandle&,
                                     const Routine&) { w.Destroy(host.gameObject()); }},
        StopCase{"HostComponentDestroyed", [](World& w, Recorder& host, const RoutineHandle&,
                                              const Routine&) { w.Destroy(host); }}),
    [](const testing::TestParamInfo<StopCase>& p) { return p.param.name; });

// A transform can host routines as a recorder does. One is ended by deactivating its object, the
// other by destroying it.
TEST_F(RoutineTest, RoutinesHostedByATransformStopWithTheirObject) {
    GameObject& object = Make("o");
    RoutineHandle h = object.transform().StartRoutine(Forever("t"));
    object.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Hosted by the transform, not by the recorder, so it ends because the whole object goes.
    RoutineHandle kept = host->transform().StartRoutine(Forever("u"));
    world.Destroy(host->gameObject());
    EXPECT_FALSE(kept.IsRunning());
    Take();
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

// Unlike deactivating the object, disabling the component leaves its routines running, so the mark
// of frame 1 must still come.
TEST_F(RoutineTest, DisablingTheHostComponentKeepsItsRoutines) {
    host->StartRoutine(Forever("r"));
    host->SetEnabled(false);
    Take();
    EXPECT_THAT(Tick(), ElementsAre("r@1"));
}

TEST_F(RoutineTest, StopByNameTouchesOnlyThatHostAndName) {
    Recorder& other = MakeRecorder("O");
    // Silences the update lines but, unlike `quiet`, keeps "O.Start", which is why that line is in
    // the list expected below.
    other.logUpdates = false;
    host->StartRoutine(Forever("a"), "loop");
    host->StartRoutine(Forever("b"), "other");
    other.StartRoutine(Forever("c"), "loop");
    host->StopRoutine("loop");
    // Three were started and one stopped. "b" survives through its other name, and "c" through its
    // other host despite sharing the name "loop".
    EXPECT_EQ(world.routines().runningCount(), 2u);
    Take();
    EXPECT_THAT(Tick(), ElementsAre("O.Start", "b@1", "c@1"));
}

TEST_F(RoutineTest, HostDestroyedDuringUpdateGetsNoMoreStepsThatFrame) {
    host->StartRoutine(Forever("r"));
    Recorder& killer = MakeRecorder("K");
    killer.logUpdates = false;
    world.Tick(kFrame);
    Take();
    // Runs in the Update of frame 2, before that frame's routine step, in which "r" would
    // otherwise have marked "r@2".
    killer.onUpdate = [this](Recorder&) { world.Destroy(host->gameObject()); };
    const Lines frame = Tick();
    EXPECT_THAT(frame, testing::Not(testing::Contains("r@2")));
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
    // Captured by reference because the handle exists only once StartRoutine has returned. That is
    // early enough, since the routine first reads it in frame 1, after its first wait.
    RoutineHandle self;
    auto routine = [this, &self]() -> Routine {
        Mark("a");
        co_await NextFrame{};
        host->StopRoutine(self);
        Mark("b");  // the step runs to its wait
        co_await NextFrame{};
        Mark("c");
    };
    self = host->StartRoutine(routine());
    world.Tick(kFrame);
    // "c" would be marked in this second tick if the stop had not held at the wait after "b".
    world.Tick(kFrame);
    EXPECT_THAT(Take(), ElementsAre("a@0", "b@1"));
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

// Stopping from inside the first step, before the caller even has the handle.
struct FirstStepStopCase {
    const char* name;
    std::function<void(Recorder& host)> stop;
};

class FirstStepStopTest : public RoutineTest,
                          public testing::WithParamInterface<FirstStepStopCase> {};

TEST_P(FirstStepStopTest, NothingIsKept) {
    // `stop` is a by-value parameter, so the coroutine frame holds its own copy of the case's
    // function.
    auto routine = [this](std::function<void(Recorder&)> stop) -> Routine {
        Mark("a");
        // StartRoutine is still on the call stack here and the routine has not reached any wait,
        // so each way of stopping has to find a routine that is in the middle of its first step.
        stop(*host);
        co_await NextFrame{};
        Mark("b");
    };
    // The name has to be known to the scheduler before the first step runs, or the ByName case
    // would find nothing to stop.
    RoutineHandle h = host->StartRoutine(routine(GetParam().stop), "first");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(world.routines().runningCount(), 0u);
    world.Tick(kFrame);
    world.Tick(kFrame);
    // The first step ran to its wait, so "a" is in the log; "b@1" is what the first tick would add
    // if the routine had been kept.
    EXPECT_THAT(Take(), testing::Not(testing::Contains("b@1")));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FirstStepStopTest,
    testing::Values(
        FirstStepStopCase{"ByName", [](Recorder& host) { host.StopRoutine("first"); }},
        FirstStepStopCase{"All", [](Recorder& host) { host.StopAllRoutines(); }},
        FirstStepStopCase{"HostDeactivated",
                          [](Recorder& host) { host.gameObject().SetActive(false); }},
        FirstStepStopCase{"HostDestroyed",
                          [](Recorder& host) { host.world().Destroy(host.gameObject()); }},
        FirstStepStopCase{"Everything",
                          [](Recorder& host) { host.world().routines().StopEverything(); }}),
    [](const testing::TestParamInfo<FirstStepStopCase>& p) { return p.param.name; });

TEST_F(RoutineTest, HostDeactivatedWhileANestedChildWaits) {
    auto parent = [this]() -> Routine {
        // The child never ends by itself, so "parent" could be marked only if stopping the child
        // were taken for its normal end. Stopping through the host must drop parent and child
        // together.
        co_await Forever("child");
        Mark("parent");
    };
    host->StartRoutine(parent());
    world.Tick(kFrame);
    host->gameObject().SetActive(false);
    Take();
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesDoNotStartOnAnInactiveOrDyingHost) {
    LogCapture logged;
    host->gameObject().SetActive(false);
    RoutineHandle h = host->StartRoutine(Steps("r", 1), "blink");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(logged.Contains(LogLevel::Warning, "Routine \"blink\" not started"));
    host->gameObject().SetActive(true);
    world.Destroy(*host);
    // Destroy has been called but no tick has run since, so this asks a host that is marked for
    // destruction and relies on the object still being there.
    EXPECT_FALSE(host->StartRoutine(Steps("r", 1)).IsRunning());
    world.Tick(kFrame);
    // No mark at all, not even "r0": creating a Routine runs none of its body, so a refused start
    // leaves no trace of it.
    EXPECT_THAT(Take(), testing::Each(testing::Not(testing::StartsWith("r"))));
}

TEST_F(RoutineTest, ARoutineStartsOnlyOnce) {
    Routine r = Steps("r", 3);
    host->StartRoutine(r);
    LogCapture logged;
    // The second start returns a handle that is not running and leaves the first run alone, as the
    // count of 1 below confirms.
    EXPECT_FALSE(host->StartRoutine(r).IsRunning());
    EXPECT_TRUE(logged.Contains(LogLevel::Warning, "only once"));
    EXPECT_FALSE(host->StartRoutine(Routine()).IsRunning()) << "an empty routine starts nothing";
    EXPECT_EQ(world.routines().runningCount(), 1u);
}

// ---- Failures

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsTheRoutine) {
    auto failing = [this](bool atOnce) -> Routine {
        Mark("a");
        if (atOnce) {
            throw std::runtime_error("crate missing");
        }
        co_await NextFrame{};
        throw std::runtime_error("belt jammed");
        co_return;
    };
    LogCapture logged;
    // The exception is thrown inside StartRoutine's own first step. It must be caught and logged
    // there and never reach this caller.
    RoutineHandle first = host->StartRoutine(failing(true));
    EXPECT_TRUE(logged.Contains(LogLevel::Error, "crate missing"));
    EXPECT_FALSE(first.IsRunning());
    RoutineHandle later = host->StartRoutine(failing(false));
    EXPECT_TRUE(later.IsRunning());
    world.Tick(kFrame);
    EXPECT_TRUE(logged.Contains(LogLevel::Error, "belt jammed"));
    EXPECT_FALSE(later.IsRunning());
    EXPECT_EQ(world.routines().runningCount(), 0u);
    world.Tick(kFrame);
    // One error for each routine: the extra tick above shows that a failed routine is neither run
    // nor reported again.
    EXPECT_EQ(logged.Count(LogLevel::Error), 2u);
}

TEST_F(RoutineTest, AnExceptionInANestedRoutineIsLogged) {
    auto child = []() -> Routine {
        co_await NextFrame{};
        // An int has no message to log, unlike the std::runtime_error in the test above, so the
        // log falls back to "unknown exception".
        throw 42;
    };
    auto parent = [this, child]() -> Routine {
        co_await child();
        Mark("parent");
    };
    LogCapture logged;
    host->StartRoutine(parent());
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_TRUE(logged.Contains(LogLevel::Error, "unknown exception"));
    // Zero means that the parent went down with its child and was not left waiting for it.
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ManyRoutinesStartedByRoutinesDuringTheStep) {
    // Starting routines from a step grows the scheduler's table while it is being walked.
    auto spawner = [this]() -> Routine {
        co_await NextFrame{};
        for (int i = 0; i < 200; ++i) {
            host->StartRoutine(Steps("s", 1));
        }
    };
    host->StartRoutine(spawner());
    world.Tick(kFrame);
    // The spawner has ended, so only its 200 routines count. They ran their first step in frame 1
    // and must not be stepped again in it, even though they joined the table during the walk.
    EXPECT_EQ(world.routines().runningCount(), 200u);
    world.Tick(kFrame);
    EXPECT_EQ(world.routines().runningCount(), 0u);
    // The full count shows that none was lost or stepped twice while the table grew.
    EXPECT_EQ(std::count(log.begin(), log.end(), "s end@2"), 200);
}

}  // namespace
}  // namespace coretest
