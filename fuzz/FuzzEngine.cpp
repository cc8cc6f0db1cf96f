/*
 * Registers the engine's component types and the template and graphics loaders, once per process
 * however often it is called, so that a fuzz target can ask for it on each input.
 */
#include "fuzz/FuzzEngine.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gui/GuiComponents.h"
#include "engine/physics/PhysicsComponents.h"

namespace fuzz {

void RegisterEngineComponents() {
    static bool done = false;
    if (done) {
        return;
    }
    // Set before the registrations, so a call made from inside one returns at once.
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

}  // namespace fuzz
