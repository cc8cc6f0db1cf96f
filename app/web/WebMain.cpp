// harborworks in the browser: the page's canvas, the saved game in localStorage, assets from
// the packed data file (mounted at /assets), one frame per animation frame.

#include <emscripten.h>

#include <memory>
#include <string>

#include "app/AnalyticsSetup.h"
#ifdef HW_WEB_QA
#include "app/web/WebTestHooks.h"
#endif
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateSceneSource.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gui/UIOverlay.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/web/BrowserApp.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/web/WebPrefs.h"
#include "game/GameSetup.h"
#include "game/framework/GameStateMgr.h"
#include "game/ui/LoadingWindow.h"

namespace {

void InstallBrowserPrefs() {
    engine::Prefs::SetBackend(std::make_unique<engine::WebPrefs>());
}

// clang-format off
EM_JS(void, hw_page_loading, (float progress), {
    if (Module.onGameLoading) Module.onGameLoading(progress);
});
EM_JS(void, hw_page_playing, (), {
    if (Module.onPlaying) Module.onPlaying();
});
// clang-format on

// The page keeps one loading screen until play starts: the game's own loading (its tables
// and managers, LoadingWindow) is reported to it frame by frame, then the start of play.
class LoadingReport final : public engine::WorldSystem {
public:
    void OnFrame(engine::World& /*world*/, engine::FramePhase phase) override {
        if (phase != engine::FramePhase::EndOfFrame || playing_) {
            return;
        }
        if (GameStateMgr::Instance().curState == GameState::Main) {
            playing_ = true;
            hw_page_playing();
        } else if (GameStateMgr::Instance().curState == GameState::Loading) {
            LoadingWindow* window = LoadingWindow::Instance();
            hw_page_loading(window ? window->Progress() : LoadingWindow::LoadProgress());
        }
    }

private:
    bool playing_ = false;
};

// The page's whole life: main() returns before the first frame.
struct Game {
    engine::World world;
    engine::TemplateSceneSource scenes;
    engine::UIOverlay ui;
    LoadingReport loading;
};

}  // namespace

// The page's export of the analytics queue (window.harborworksEvents in page.js): the queued
// events as JSON lines, oldest first; with `clear` exactly those then leave the queue.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hw_events_export(int clear) {
    static std::string lines;  // valid until the next call
    lines = app::ExportInstalledEvents(clear != 0);
    return lines.c_str();
}

int main() {
    engine::Resources::SetRoot("/assets");
    InstallBrowserPrefs();
    app::InstallBrowserAnalytics();
#ifdef HW_WEB_QA
    app::InstallWebTestHooks();  // the QA page only (build/web/qa/)
#endif
    engine::Haptics::SetBackend(engine::OpenDeviceHaptics());  // navigator.vibrate
    GameSetup::Install();

    static Game* game = new Game();  // never freed: the browser calls its frames until unload
    game->world.MakeCurrent();
    game->world.SetSceneSource(&game->scenes);
    game->world.AddSystem(engine::FramePhase::EndOfFrame, &game->loading);
    bool started = true;
    const bool ok = engine::RunInBrowser(
        game->world,
        [&started](engine::World& w, engine::RenderSystem& render) {
            render.AddOverlay(&game->ui);
            started = w.LoadScene("Main");
        },
        // What the leave hooks wrote reaches the browser's storage before the page sleeps.
        [] { engine::Prefs::Commit(); });
    if (!ok) {
        EM_ASM({
            if (Module.onNoGraphics)
                Module.onNoGraphics();
        });
        return 1;
    }
    if (!started) {
        engine::Log::Error("web: cannot load the scene \"Main\"");
    }
    return 0;
}
