#include "app/WindowRun.h"

#include "app/GalleryOpener.h"
#include "app/HeadlessRun.h"
#include "app/ShowcaseUi.h"
#include "app/StartupTimings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TemplateSceneSource.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gui/UIOverlay.h"
#include "engine/platform/PlatformApp.h"
#include "engine/platform/Showcase.h"
#include "engine/prefs/Prefs.h"
#include "game/GameSetup.h"

namespace app {

int RunWindow(const Options& options, const std::function<void()>& installStores) {
    const bool showcase = options.scene == "Showcase";
    if (installStores && (showcase || !options.script.empty())) {
        installStores();
    }
    if (!options.script.empty()) {
        return RunScript(options, true);  // the QA script, watched in the window
    }
    GameSetup::Install();
    if (options.timings) {
        StartupTimings::Enable();
    }
    engine::World world;
    world.MakeCurrent();
    engine::TemplateSceneSource scenes;
    world.SetSceneSource(&scenes);
    engine::UIOverlay ui;

    engine::RunOptions run;
    run.window.width = options.width;
    run.window.height = options.height;
    run.window.hidden = options.hidden;
    run.frames = options.frames;
    run.screenshotPath = options.screenshot;

    // The showcase's 2-D half: its canvas, pointer routing and tweens (no EngineSystems there).
    ShowcaseUi::Install();
    const std::unique_ptr<engine::WorldSystem> frames = StartupTimings::Watch(world);
    bool started = true;
    run.stageReached = [](const char* stage) { StartupTimings::Mark(stage); };
    // The game's start needs no window: the scene loads and its start-up frame (Launch loads
    // the tables and starts every manager) runs while the window and the GL context open.
    // Its frame is of no length: game time starts with the first frame drawn.
    const engine::PrepareFn prepare = [&](engine::World& w) {
        StartupTimings::BeginTrack();
        if (installStores) {
            installStores();
            StartupTimings::Mark("saved game open");
        }
        w.screen().SetSize(options.width, options.height);  // the window's drawable size follows
        if (!w.LoadScene(options.scene)) {
            started = false;
            return;
        }
        StartupTimings::Mark("scene loaded");
        w.Tick(0.0f);
    };
    const int result = engine::RunWindowed(
        world, run,
        [&](engine::World& w, engine::RenderSystem& render) {
            StartupTimings::SetRenderer(frames.get(), &render.renderer());
            render.AddOverlay(&ui);
            if (showcase) {
                engine::BuildShowcaseScene(w);
                if (const auto& builder = engine::ShowcaseUi()) {
                    builder(w, render);
                }
                return;
            }
            if (!started || options.openWindow.empty()) {
                return;
            }
            engine::GameObject& object = w.CreateGameObject("Gallery");
            w.DontDestroyOnLoad(object);
            auto& gallery = object.AddComponent<GalleryOpener>();
            gallery.windows = options.openWindow;
            gallery.folder = options.galleryDir;
            gallery.renderer = &render.renderer();
        },
        showcase ? engine::PrepareFn() : prepare);
    // Whatever the quit hooks wrote after the game's own save.
    engine::Prefs::Commit();
    if (!started) {
        engine::Log::Error("window: cannot load the scene \"" + options.scene + "\"");
        return 1;
    }
    return result;
}

}  // namespace app
