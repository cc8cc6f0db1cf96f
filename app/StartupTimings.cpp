#include "app/StartupTimings.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/framework/Launch.h"

namespace app::StartupTimings {
namespace {

using Clock = std::chrono::steady_clock;

struct Timeline {
    Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    bool enabled = false;
};

Timeline& State() {
    static Timeline timeline;
    return timeline;
}

// Marks the end of the first frame, then leaves the world.
class FirstFrameWatch final : public engine::WorldSystem {
public:
    explicit FirstFrameWatch(engine::World& world) : world_(world) {
        world_.AddSystem(engine::FramePhase::EndOfFrame, this);
    }
    ~FirstFrameWatch() override {
        if (!done_) {
            world_.RemoveSystem(this);
        }
    }
    FirstFrameWatch(const FirstFrameWatch&) = delete;
    FirstFrameWatch& operator=(const FirstFrameWatch&) = delete;

    void OnFrame(engine::World& /*world*/, engine::FramePhase phase) override {
        if (phase != engine::FramePhase::EndOfFrame || done_) {
            return;
        }
        Mark("first frame");
        done_ = true;
    }

private:
    engine::World& world_;
    bool done_ = false;
};

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

void MarkProgramStart() {
    Timeline& t = State();
    t.start = Clock::now();
    t.last = t.start;
}

void Enable() {
    State().enabled = true;
}

bool Enabled() {
    return State().enabled;
}

void Mark(std::string_view stage) {
    Timeline& t = State();
    if (!t.enabled) {
        return;
    }
    const Clock::time_point now = Clock::now();
    char figures[64];
    std::snprintf(figures, sizeof figures, " at %.1f ms (+%.1f ms)", Milliseconds(now - t.start),
                  Milliseconds(now - t.last));
    t.last = now;
    engine::Log::Info("start-up: " + std::string(stage) + figures);
}

std::unique_ptr<engine::WorldSystem> Watch(engine::World& world) {
    if (!Enabled()) {
        return nullptr;
    }
    LaunchPlan& plan = Launch::Plan();
    // The plan runs its steps in order once the tables are in: a first step and a last one
    // only take the time.
    plan.initLogic.insert(plan.initLogic.begin(),
                          {"StartupTimings", [] { Mark("tables loaded"); }});
    plan.initLogic.emplace_back("StartupTimings", [] { Mark("managers ready"); });
    return std::make_unique<FirstFrameWatch>(world);
}

}  // namespace app::StartupTimings
