#include "app/StartupTimings.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "game/framework/GameStateMgr.h"
#include "game/framework/Launch.h"

namespace app::StartupTimings {
namespace {

using Clock = std::chrono::steady_clock;

struct Timeline {
    Clock::time_point start = Clock::now();
    bool enabled = false;
    std::mutex mutex;  // the game's start marks from its own thread
};

Timeline& State() {
    static Timeline timeline;
    return timeline;
}

// The stage before on this thread (none yet: the program's start).
thread_local std::optional<Clock::time_point> t_last;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Watches the frames: the first one, the end of the renderer's shader warm-up, and the first
// frame of play (the factory on screen), with how long its drawing took next to the frames
// before it. Leaves the world once all three are marked.
class FrameWatch final : public engine::WorldSystem {
public:
    explicit FrameWatch(engine::World& world) : world_(world) {
        world_.AddSystem(engine::FramePhase::Render, this);  // ahead of the render system
        world_.AddSystem(engine::FramePhase::EndOfFrame, this);
    }
    ~FrameWatch() override {
        if (!done_) {
            world_.RemoveSystem(this);
        }
    }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    void SetRenderer(const engine::Renderer* renderer) { renderer_ = renderer; }

    void OnFrame(engine::World& world, engine::FramePhase phase) override {
        if (done_) {
            return;
        }
        if (renderer_ == nullptr) {
            return;  // the game's start-up frame, before there is a window
        }
        if (phase == engine::FramePhase::Render) {
            renderStart_ = Clock::now();
            rendering_ = true;
            return;
        }
        if (phase != engine::FramePhase::EndOfFrame || !rendering_) {
            return;
        }
        rendering_ = false;
        const double drawn = Milliseconds(Clock::now() - renderStart_);
        if (!firstFrame_) {
            firstFrame_ = true;
            Mark("first frame");
        }
        if (!warm_ && renderer_->programsWarm()) {
            warm_ = true;
            Mark("shaders warmed");
        }
        if (!factory_ && GameStateMgr::Instance().curState == GameState::Main) {
            factory_ = true;
            char detail[96];
            std::snprintf(detail, sizeof detail, ", drawn in %.1f ms (the frame before: %.1f ms)",
                          drawn, lastDrawn_);
            Mark("first factory frame", detail);
        }
        lastDrawn_ = drawn;
        if (firstFrame_ && warm_ && factory_) {
            done_ = true;
            world.RemoveSystem(this);
        }
    }

private:
    engine::World& world_;
    const engine::Renderer* renderer_ = nullptr;
    Clock::time_point renderStart_;
    double lastDrawn_ = 0.0;
    bool rendering_ = false;
    bool firstFrame_ = false;
    bool warm_ = false;
    bool factory_ = false;
    bool done_ = false;
};

}  // namespace

void MarkProgramStart() {
    State().start = Clock::now();
    t_last.reset();
}

void Enable() {
    State().enabled = true;
}

bool Enabled() {
    return State().enabled;
}

void BeginTrack() {
    t_last = Clock::now();
}

void Mark(std::string_view stage, std::string_view detail) {
    Timeline& t = State();
    if (!t.enabled) {
        return;
    }
    const Clock::time_point now = Clock::now();
    const Clock::time_point last = t_last.value_or(t.start);
    t_last = now;
    char figures[64];
    std::snprintf(figures, sizeof figures, " at %.1f ms (+%.1f ms)", Milliseconds(now - t.start),
                  Milliseconds(now - last));
    const std::lock_guard<std::mutex> lock(t.mutex);
    engine::Log::Info("start-up: " + std::string(stage) + figures + std::string(detail));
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
    return std::make_unique<FrameWatch>(world);
}

void SetRenderer(engine::WorldSystem* watch, const engine::Renderer* renderer) {
    if (auto* frames = dynamic_cast<FrameWatch*>(watch)) {
        frames->SetRenderer(renderer);
    }
}

}  // namespace app::StartupTimings
