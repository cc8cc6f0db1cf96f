// Scene file text of any shape: opened as the scene source does, and built when accepted.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/World.h"
#include "engine/data/TemplateSceneSource.h"
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    fuzz::RegisterEngineComponents();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::World world;
    world.MakeCurrent();
    if (auto build = engine::TemplateSceneSource::FromText(world, text, "Scenes/Fuzz.json")) {
        for (int step = 0; step < 10000 && build->Step() < 1.0f; ++step) {
        }
    }
    world.Clear();
    return 0;
}
