/*
 * Registers three component types with their field names and a callback that reads each from
 * template data. The callback gathers the declared fields into one JSON object and hands it, with
 * f.where(), to the type's own reader.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorJson.h"
#include "engine/anim/ParticleJson.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Path.h"
#include "engine/anim/PathJson.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
namespace {

// The component's fields gathered into one node, the shape the JSON readers take.
nlohmann::json Node(const FieldReader& f, const std::vector<std::string>& fields) {
    // Starts as an object, so a component with no fields set still gives {} and not a JSON null.
    nlohmann::json node = nlohmann::json::object();
    for (const auto& field : fields) {
        // A field for which Raw gives null is left out, not stored as null.
        if (const nlohmann::json* value = f.Raw(field)) {
            node[field] = *value;
        }
    }
    return node;
}

}  // namespace

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animator>(
        "Animator", AnimatorJson::Fields(), [](Animator& a, const FieldReader& f) {
            AnimatorJson::Read(a, Node(f, AnimatorJson::Fields()), f.where());
        });
    registry.Register<ParticleSystem>(
        "ParticleSystem", ParticleJson::Fields(), [](ParticleSystem& p, const FieldReader& f) {
            ParticleJson::Read(p, Node(f, ParticleJson::Fields()), f.where());
        });
    registry.Register<Path>("Path", PathJson::Fields(), [](Path& p, const FieldReader& f) {
        PathJson::Read(p, Node(f, PathJson::Fields()), f.where());
    });
}

}  // namespace engine
