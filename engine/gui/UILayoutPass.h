#pragma once
// UILayoutPass: brings every canvas of a world up to date before the pointer is routed and
// before drawing — canvas scalers and driven root rects for the current screen, content size
// fitters, grid layouts, and the RectTransform poses below them.
//
// The pass runs before the pointer is routed and again before drawing, but a canvas is laid
// out only when something its layout reads has changed since its last layout (LayoutEpoch):
// a frame in which nothing changed size, place in the tree, activation or measured text does
// no layout work beyond following the screen size.

#include "engine/core/math/Vector2.h"

namespace engine {

class World;

// What the last pass did (tests and benchmarks).
struct LayoutPassStats {
    int rootCanvases = 0;     // root canvases on active objects
    int canvasesLaidOut = 0;  // of them, laid out again (the rest were up to date)
};

class UILayoutPass {
public:
    static void Run(World& world);
    static const LayoutPassStats& lastRun();
    // The screen size the UI is laid out for (the world's Screen, in pixels).
    static Vector2 ScreenSize(World& world);
};

}  // namespace engine
