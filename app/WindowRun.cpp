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

int RunWindow(const Options& options) {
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
    const std::unique_ptr<engine::WorldSystem> firstFrame = StartupTimings::Watch(world);
    bool started = true;
    const int result =
        engine::RunWindowed(world, run, [&](engine::World& w, engine::RenderSystem& render) {
            StartupTimings::Mark("window, GL context and sound open");
            render.AddOverlay(&ui);
            if (options.scene == "Showcase") {
                engine::BuildShowcaseScene(w);
                if (const auto& builder = engine::ShowcaseUi()) {
                    builder(w, render);
                }
                return;
            }
            if (!w.LoadScene(options.scene)) {
                started = false;
                return;
            }
            StartupTimings::Mark("scene loaded");
            if (!options.openWindow.empty()) {
                engine::GameObject& object = w.CreateGameObject("Gallery");
                w.DontDestroyOnLoad(object);
                auto& gallery = object.AddComponent<GalleryOpener>();
                gallery.windows = options.openWindow;
                gallery.folder = options.galleryDir;
                gallery.renderer = &render.renderer();
            }
        });
    // Whatever the quit hooks wrote after the game's own save.
    engine::Prefs::Commit();
    if (!started) {
        engine::Log::Error("window: cannot load the scene \"" + options.scene + "\"");
        return 1;
    }
    return result;
}

}  // namespace app
