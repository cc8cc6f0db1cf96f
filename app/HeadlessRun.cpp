#include "app/HeadlessRun.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TemplateSceneSource.h"
#include "game/GameSetup.h"

namespace app {

int RunHeadless(const Options& options) {
    engine::World world;
    world.MakeCurrent();
    GameSetup::Install();
    engine::TemplateSceneSource scenes;
    world.SetSceneSource(&scenes);
    if (!world.LoadScene(options.scene)) {
        engine::Log::Error("headless: cannot load the scene \"" + options.scene + "\"");
        return 1;
    }
    const float frameSeconds = 1.0f / static_cast<float>(options.fps);
    for (int frame = 0; frame < options.frames; ++frame) {
        world.Tick(frameSeconds);
    }
    world.SendApplicationQuit();
    engine::Log::Info("headless: ran " + std::to_string(options.frames) + " frames of \"" +
                      options.scene + "\"");
    return 0;
}

}  // namespace app
