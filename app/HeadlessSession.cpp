#include "app/HeadlessSession.h"

#include <cmath>

#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/prefs/Prefs.h"
#include "game/GameSetup.h"
#include "game/framework/GameStateMgr.h"
#include "game/scene/BattleMgr.h"

namespace app {

HeadlessSession::HeadlessSession(int fps, std::int64_t clockStartMs)
    : fps_(fps > 0 ? fps : 60),
      frameSeconds_(1.0f / static_cast<float>(fps_)),
      clockBaseMs_(clockStartMs),
      clock_(clockStartMs) {
    previousClock_ = engine::Clock::SetSource(&clock_);
    GameSetup::Install();
    world_.MakeCurrent();
    world_.SetSceneSource(&scenes_);
    renderer_ = std::make_unique<engine::NullRenderer>();
    render_ = std::make_unique<engine::RenderSystem>(world_, *renderer_);
}

HeadlessSession::~HeadlessSession() {
    world_.Clear();
    render_.reset();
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
    clock_.Set(clockBaseMs_ + frames_ * 1000 / fps_);
}

void HeadlessSession::RunFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        SyncClock();
        world_.Tick(frameSeconds_);
        ++frames_;
    }
    SyncClock();
}

void HeadlessSession::RunSeconds(double seconds) {
    RunFrames(std::llround(seconds * fps_));
}

void HeadlessSession::JumpClock(std::int64_t milliseconds) {
    clockBaseMs_ += milliseconds;
    SyncClock();
}

void HeadlessSession::Away(std::int64_t milliseconds) {
    world_.SendApplicationFocus(false);
    engine::Prefs::Commit();  // what every component wrote on leaving, as a phone would keep
    JumpClock(milliseconds);
    world_.SendApplicationFocus(true);
    engine::Prefs::Commit();
}

void HeadlessSession::Quit() {
    world_.SendApplicationQuit();
    engine::Prefs::Commit();
}

}  // namespace app
