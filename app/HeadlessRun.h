#pragma once
// HeadlessRun: the game's World without a window — null renderer, fixed frame time — for
// tests, tools and the QA driver.

#include "app/CommandLine.h"

namespace app {

// Boots the world on the scene, runs the frames, quits the application. Returns the exit code.
int RunHeadless(const Options& options);
// Plays the command script of `options`; with `window` in a window on the GL renderer, every
// frame drawn. Returns the exit code.
int RunScript(const Options& options, bool window);

}  // namespace app
