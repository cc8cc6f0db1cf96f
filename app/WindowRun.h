#pragma once
// WindowRun: the game in its window — SDL2, the GL ES 3 renderer, sound — on a scene from
// assets/Scenes/ ("Showcase" builds the engine's showcase instead).

#include "app/CommandLine.h"

namespace app {

// Returns the exit code: 0 ok, 1 no window or GL context, 2 the screenshot failed.
int RunWindow(const Options& options);

}  // namespace app
