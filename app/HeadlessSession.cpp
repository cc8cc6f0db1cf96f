/*
 * Plays the game one fixed step at a time, on a clock computed from the count of frames run.
 * Construction puts that clock and the game in place before the world gets its scenes and
 * renderer; Load or Boot then brings up the scene, and RunFrames sets the time, ticks the world
 * and marks a commit boundary. OpenWindow moves the same world onto the GL renderer. Once the
 * closed flag is set, no further frame runs.
 */
#include "app/HeadlessSession.h"

#include <cmath>

#include "app/CommitLog.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gui/UIOverlay.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlatformApp.h"
#include "engine/prefs/Prefs.h"
#include "game/GameSetup.h"
#include "game/framework/GameStateMgr.h"
#include "game/scene/BattleMgr.h"
#include "game/sdk/SDKBundle.h"

namespace app {

// A rate of zero or less becomes 60. The frame time divides by fps_, so fps_ must stay declared
// before frameSeconds_ in the class.
HeadlessSession::HeadlessSession(int fps, std::int64_t clockStartMs)
    : fps_(fps > 0 ? fps : 60),
      frameSeconds_(1.0f / static_cast<float>(fps_)),
      clockBaseMs_(clockStartMs),
      clock_(clockStartMs) {
    // Replaced before the game is installed; the source that was active is kept for the destructor
    // to put back.
    previousClock_ = engine::Clock::SetSource(&clock_);
    GameSetup::Install();
    SDKBundle::SetForceTimerDelivery(true);  // ad callbacks on frames: runs repeat exactly
    world_.MakeCurrent();
    world_.SetSceneSource(&scenes_);
    renderer_ = std::make_unique<engine::NullRenderer>();
    // Nobody reads the scene's draw calls headless: the queue is built only when asked.
    renderer_->SetBuildsQueues(false);
    render_ = std::make_unique<engine::RenderSystem>(world_, *renderer_);
}

// The order matters: the world empties while the game's services and the renderers still exist,
// and render_ goes before the overlay and renderers it was given. The GL renderer goes before the
// window it was opened with.
HeadlessSession::~HeadlessSession() {
    world_.Clear();
    SDKBundle::ShutdownForNextRun();
    GameSetup::ResetForNextRun();
    render_.reset();
    ui_.reset();
    gl_.reset();
    window_.reset();
    engine::Clock::SetSource(previousClock_);
}

bool HeadlessSession::Load(const std::string& scene) {
    SyncClock();
    return world_.LoadScene(scene);
}

bool HeadlessSession::Boot(const std::string& scene, double maxSeconds) {
    if (!Load(scene)) {
        return false;
    }
    // At 60 fps the default 60 seconds allow 3600 frames; a part of a frame rounds up.
    const auto limit = static_cast<std::int64_t>(std::ceil(maxSeconds * fps_));
    for (std::int64_t i = 0; i < limit && !InMain(); ++i) {
        RunFrames(1);
    }
    return InMain();
}

bool HeadlessSession::InMain() const {
    return GameStateMgr::Instance().curState == GameState::Main &&
           BattleMgr::Instance().state == BattleState::Game;
}

void HeadlessSession::SyncClock() {
    // Computed from the total, so rounding does not add up: at 60 fps frames 1, 2 and 3 read 16,
    // 33 and 50 ms past the base, and frame 60 exactly 1000.
    clock_.Set(clockBaseMs_ + frames_ * 1000 / fps_);
}

void HeadlessSession::RunFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames && !closed_; ++i) {
        SyncClock();
        // Events keep the window alive; the script, not the player, drives the game. Closing
        // the window quits the application (as the window's own run does) and ends the frames.
        if (window_ && !window_->PollEvents(world_)) {
            closed_ = true;
            break;
        }
        world_.Tick(frameSeconds_);
        if (window_) {
            window_->SwapBuffers();
        }
        ++frames_;
        CommitLog::Boundary();
    }
    SyncClock();
}

bool HeadlessSession::OpenWindow(int width, int height, bool hidden) {
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = hidden;
    // Window and renderer stay local until both are good, so a failure leaves the session on the
    // renderer it had.
    auto window = std::make_unique<engine::GameWindow>(options);
    if (!window->ok()) {
        return false;
    }
    auto gl = std::make_unique<engine::GlRenderer>();
    if (!gl->ok()) {
        return false;
    }
    render_.reset();
    window_ = std::move(window);
    gl_ = std::move(gl);
    render_ = std::make_unique<engine::RenderSystem>(world_, *gl_);
    if (!ui_) {
        ui_ = std::make_unique<engine::UIOverlay>();
    }
    render_->AddOverlay(ui_.get());
    world_.screen().SetSize(window_->drawableWidth(), window_->drawableHeight());
    // The vibration switch's pulses reach the device's motor, when it has one.
    engine::Haptics::SetBackend(engine::OpenDeviceHaptics());
    return true;
}

std::string HeadlessSession::Shot(const std::string& path) {
    if (!gl_) {
        return "shot needs the window (run the script without \"headless\")";
    }
    if (closed_) {
        return "the window is closed";
    }
    SyncClock();
    if (!window_->PollEvents(world_)) {
        closed_ = true;
        return "the window is closed";
    }
    world_.Tick(frameSeconds_);
    ++frames_;
    // The picture is read before the swap, since the back buffer's content is undefined
    // afterwards.
    const bool saved = engine::TakeScreenshot(*gl_, path);
    window_->SwapBuffers();
    SyncClock();
    return saved ? std::string() : "the frame could not be saved to " + path;
}

void HeadlessSession::DrawUiOverlay() {
    renderer_->SetBuildsQueues(true);
    if (!ui_) {
        ui_ = std::make_unique<engine::UIOverlay>();
        render_->AddOverlay(ui_.get());
    }
}

const engine::RenderStats& HeadlessSession::renderStats() const {
    return render_->renderer().stats();
}

void HeadlessSession::RunSeconds(double seconds) {
    RunFrames(std::llround(seconds * fps_));
}

void HeadlessSession::JumpClock(std::int64_t milliseconds) {
    // Added to the base, because SyncClock recomputes the time from it and would undo a jump made
    // on the clock alone.
    clockBaseMs_ += milliseconds;
    SyncClock();
}

// Leaving is handled and committed under the old time and the return under the new one, so the
// jump must sit between the two focus calls.
void HeadlessSession::Away(std::int64_t milliseconds) {
    world_.SendApplicationFocus(false);
    engine::Prefs::Commit();  // what every component wrote on leaving, as a phone would keep
    CommitLog::Boundary();
    JumpClock(milliseconds);
    world_.SendApplicationFocus(true);
    engine::Prefs::Commit();
    CommitLog::Boundary();
}

void HeadlessSession::Quit() {
    if (!closed_) {  // a closed window has quit already
        world_.SendApplicationQuit();
    }
    engine::Prefs::Commit();
    CommitLog::Boundary();
}

}  // namespace app
