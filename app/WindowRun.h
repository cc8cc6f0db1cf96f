#pragma once
// WindowRun: the game in its window — SDL2, the GL ES 3 renderer, sound — on a scene from
// assets/Scenes/ ("Showcase" builds the engine's showcase instead).

#include <functional>

#include "app/CommandLine.h"

namespace app {

// Returns the exit code: 0 ok, 1 no window or GL context, 2 the screenshot failed.
// `installStores` (optional) opens the saved game and the events store: with the game's own
// start, beside the window's opening, or first where nothing starts beside the window.
int RunWindow(const Options& options, const std::function<void()>& installStores = {});

}  // namespace app
