// Scene file text of any shape: opened as the scene source does, and built when accepted.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "engine/data/TemplateSceneSource.h"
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
