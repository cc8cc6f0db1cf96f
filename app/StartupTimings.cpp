#include "app/StartupTimings.h"

#include <algorithm>
#include <array>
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

// Frames of play watched after the first one for the slowest (two seconds at 60 FPS): where a
// late driver compile or a first upload would show as a hitch.
constexpr int kPlayFramesWatched = 120;

// Watches the frames: the first one, the end of the renderer's shader warm-up, the first frame
// of play (the factory on screen), with how long its drawing took next to the frames before
// it, then the slowest of the frames of play after it. Leaves the world once all are marked;
// a run that ends sooner reports the frames of play it had.
class FrameWatch final : public engine::WorldSystem {
public:
    explicit FrameWatch(engine::World& world) : world_(world) {
        world_.AddSystem(engine::FramePhase::Render, this);  // ahead of the render system
        world_.AddSystem(engine::FramePhase::EndOfFrame, this);
    }
    ~FrameWatch() override {
        if (!done_) {
            world_.RemoveSystem(this);
            ReportPlayFrames();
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
        const Clock::time_point end = Clock::now();
        const double drawn = Milliseconds(end - renderStart_);
        if (factory_) {
            WatchPlayFrame(drawn, Milliseconds(end - lastEnd_));
        }
        lastEnd_ = end;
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
        if (firstFrame_ && warm_ && played_ == kPlayFramesWatched) {
            done_ = true;
            world.RemoveSystem(this);
            ReportPlayFrames();
        }
    }

private:
    void WatchPlayFrame(double drawn, double whole) {
        if (played_ == kPlayFramesWatched) {
            return;
        }
        if (played_ == 0 || drawn > slowestDrawn_) {
            slowest_ = played_;
            slowestDrawn_ = drawn;
            slowestWhole_ = whole;
        }
        playDrawn_[played_++] = drawn;
    }

    // "start-up: slowest frame of play at ... ms (+... ms): frame 3 of 120 after the first, drawn
    // in 7.5 ms (the whole frame 9.1 ms; the median drawn 4.2 ms)".
    void ReportPlayFrames() {
        if (played_ == 0) {
            return;
        }
        const auto middle = playDrawn_.begin() + played_ / 2;
        std::nth_element(playDrawn_.begin(), middle, playDrawn_.begin() + played_);
        char detail[160];
        std::snprintf(detail, sizeof detail,
                      ": frame %d of %d after the first, drawn in %.1f ms (the whole frame %.1f "
                      "ms; the median drawn %.1f ms)",
                      slowest_ + 1, played_, slowestDrawn_, slowestWhole_, *middle);
        Mark("slowest frame of play", detail);
    }

    engine::World& world_;
    const engine::Renderer* renderer_ = nullptr;
    Clock::time_point renderStart_;
    Clock::time_point lastEnd_;
    double lastDrawn_ = 0.0;
    std::array<double, kPlayFramesWatched> playDrawn_{};  // no allocation per frame
    int played_ = 0;
    int slowest_ = 0;
    double slowestDrawn_ = 0.0;
    double slowestWhole_ = 0.0;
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
