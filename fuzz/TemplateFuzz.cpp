// Template text of any shape: parsed, checked and, when accepted, instantiated into a world
// with the engine's components (includes resolve against the shipped templates).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gui/GuiComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "fuzz/FuzzQuiet.h"

namespace {

void RegisterOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    auto& registry = engine::ComponentRegistry::Instance();
    engine::RegisterGfxComponents(registry);
    engine::RegisterGuiComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::InstallTemplateLoader();
    engine::RegisterGfxLoaders();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    RegisterOnce();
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
