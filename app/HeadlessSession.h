#pragma once
// HeadlessSession: one launch of the game without a window — the World on the null renderer,
// a fixed frame time, and a wall clock (engine::ManualClock) that starts where it is told and
// advances with the frames, so a run is the same every time. The QA driver, the balance
// simulator and the benchmarks all play through it.
//
// The clock reads start + frames x frame time (+ any jumps): the first frame sees the start.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/data/TemplateSceneSource.h"

namespace engine {
struct RenderStats;
class GameWindow;
class GlRenderer;
class NullRenderer;
class RenderSystem;
class UIOverlay;
}  // namespace engine

namespace app {

class HeadlessSession {
public:
    // `fps` frames per second of game time; the wall clock starts at `clockStartMs` (Unix ms).
    // Installs the game (GameSetup::Install), so observers of the service slots attach
    // after construction and before Load.
    HeadlessSession(int fps, std::int64_t clockStartMs);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Loads the scene; false when it does not load.
    bool Load(const std::string& scene);
    // Load(), then frames until the loading window has handed over to Main and play runs.
    // False when the scene does not load or Main is not reached within `maxSeconds`.
    bool Boot(const std::string& scene = "Main", double maxSeconds = 60.0);

    // ---- time
    void RunFrames(std::int64_t frames);
    // Frames for `seconds` of game time (rounded to whole frames).
    void RunSeconds(double seconds);
    // The wall clock jumps (negative: back); no frame runs.
    void JumpClock(std::int64_t milliseconds);
    // Focus lost, the clock jumps, focus back: the player left the game for a while.
    void Away(std::int64_t milliseconds);
    // The application quits (leave time recorded, game saved).
    void Quit();

    bool InMain() const;
    // The window was closed (its close button, or SIGTERM, which the window turns into a quit):
    // the application has quit and no further frame runs.
    bool closed() const { return closed_; }
    std::int64_t NowMilliseconds() const { return clock_.NowUtcMilliseconds(); }
    std::int64_t framesRun() const { return frames_; }
    int fps() const { return fps_; }
    float frameSeconds() const { return frameSeconds_; }
    engine::World& world() { return world_; }

    // Shows the run in a window on the GL renderer instead of the null one (before Boot): every
    // frame is drawn, so a script can be watched. False when no window or GL context opens.
    bool OpenWindow(int width, int height, bool hidden);
    // Saves the next drawn frame as PNG; "" when saved, else why not.
    std::string Shot(const std::string& path);
    // Builds the UI overlay and the scene's render queue on the null renderer too (the window
    // always does), so a benchmark measures the whole frame and its draw calls; the driver and
    // the simulator leave both off.
    void DrawUiOverlay();
    // What the renderer drew in the last frame (draw calls, triangles, objects).
    const engine::RenderStats& renderStats() const;

private:
    void SyncClock();

    int fps_;
    float frameSeconds_;
    std::int64_t clockBaseMs_;  // start plus jumps
    std::int64_t frames_ = 0;
    bool closed_ = false;
    engine::ManualClock clock_;
    engine::ClockSource* previousClock_ = nullptr;
    engine::World world_;
    engine::TemplateSceneSource scenes_;
    std::unique_ptr<engine::NullRenderer> renderer_;
    std::unique_ptr<engine::GameWindow> window_;
    std::unique_ptr<engine::GlRenderer> gl_;
    std::unique_ptr<engine::UIOverlay> ui_;
    std::unique_ptr<engine::RenderSystem> render_;
};

}  // namespace app
