#pragma once
// UILayoutPass: brings every canvas of a world up to date before the pointer is routed and
// before drawing — canvas scalers and driven root rects for the current screen, content size
// fitters, grid layouts, and the RectTransform poses below them.

#include "engine/core/math/Vector2.h"

namespace engine {

class World;

class UILayoutPass {
public:
    static void Run(World& world);
    // The screen size the UI is laid out for (the world's Screen, in pixels).
    static Vector2 ScreenSize(World& world);
};

}  // namespace engine
