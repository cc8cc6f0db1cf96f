#pragma once
// Showcase: a scene that exercises the renderer — lit primitives with soft shadows, a fading
// see-through object, world-space labels, several cameras' worth of settings — plus a hook
// through which the UI layer adds its part (overlay buttons, a filled bar, a scroll list,
// icons, a masked window with a fade). Used by "--scene Showcase", the pixel test and the
// frame benchmark.

#include <functional>

#include "engine/core/math/Vector3.h"

namespace engine {

class Camera;
class GameObject;
class RenderSystem;
class World;

struct ShowcaseScene {
    Camera* camera = nullptr;
    GameObject* hero = nullptr;    // the big red box in the middle
    GameObject* fading = nullptr;  // the see-through box that fades in and out
    Vector3 litGroundPoint;        // ground in full light
    Vector3 shadowGroundPoint;     // ground in the hero's shadow
    Vector3 labelPoint;            // where the floating label sits
};

// Builds the 3D part into the world's active scene; `crowd` more small objects stand in rows
// behind (the benchmark uses ~400 objects in all, like a busy factory).
ShowcaseScene BuildShowcaseScene(World& world, int crowd = 0);

// The UI layer's part, called by RunShowcase after the 3D part (none by default).
using ShowcaseUiBuilder = std::function<void(World& world, RenderSystem& render)>;
void SetShowcaseUi(ShowcaseUiBuilder builder);
const ShowcaseUiBuilder& ShowcaseUi();

}  // namespace engine
