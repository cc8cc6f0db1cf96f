// gfx_showcase: opens the showcase scene in a window (or renders N frames to a PNG).
//   gfx_showcase [--size WxH] [--frames N] [--screenshot FILE] [--crowd N]

#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/gfx/GfxResources.h"
#include "engine/platform/PlatformApp.h"
#include "engine/platform/Showcase.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    if (!engine::ParseRunArguments(argc, argv, options)) {
        return 2;
    }
    int crowd = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--crowd") {
            crowd = std::atoi(argv[i + 1]);
        }
    }
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    engine::RegisterGfxLoaders();
    engine::RegisterAudioLoaders();
    engine::World world;
    return engine::RunWindowed(world, options, [&](engine::World& w, engine::RenderSystem& r) {
        engine::BuildShowcaseScene(w, crowd);
        if (engine::ShowcaseUi()) {
            engine::ShowcaseUi()(w, r);
        }
    });
}
