#pragma once
// Primitives: the shared meshes of the engine's building blocks, in the usual unit sizes:
//   Box          1 x 1 x 1, centred                 RoundedBox  the same with rounded edges
//   Sphere       diameter 1                          Cylinder    diameter 1, height 2
//   Cone         base diameter 1, height 1 (base at y = 0)
//   Capsule      diameter 1, height 2                Plane       10 x 10 on XZ, facing up
// Each is built once and shared (meshes are read-only once made).

#include <memory>
#include <optional>
#include <string_view>

#include "engine/gfx/Mesh.h"

namespace engine {

enum class PrimitiveType { Box, RoundedBox, Sphere, Cylinder, Cone, Capsule, Plane };

class Primitives {
public:
    static std::shared_ptr<const Mesh> Get(PrimitiveType type);
    // A unit box whose edges are rounded with `radius` (0..0.5).
    static std::shared_ptr<const Mesh> RoundedBox(float radius);

    // "Box", "Cube", "RoundedBox", "Sphere", "Cylinder", "Cone", "Capsule", "Plane".
    static std::optional<PrimitiveType> Parse(std::string_view name);
    static const char* Name(PrimitiveType type);
};

}  // namespace engine
