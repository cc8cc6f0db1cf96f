// Template text of any shape: parsed, checked and, when accepted, instantiated into a world
// with the engine's components (includes resolve against the shipped templates).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    fuzz::RegisterEngineComponents();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed =
        engine::Template::Parse(text, "Prefab/Fuzz.json", engine::ComponentRegistry::Instance());
    if (parsed) {
        engine::World world;
        world.MakeCurrent();
        world.Instantiate(*parsed);
        world.Tick(1.0f / 60.0f);
        world.Clear();
    }
    return 0;
}
