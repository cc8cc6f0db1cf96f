#pragma once
// GameSetup: the game's composition root. It is the one place that knows every layer: it
// registers the game's component types for templates, fills the start-up plan (tables, then
// the managers' Init calls in their fixed order, then what saving means), and connects the
// framework's service slots to the windows, ads and platform.

namespace GameSetup {

// Everything above, once per process, before the first scene loads. The window slots go to
// the real window manager in every run: the game window, the headless driver, the tools.
void Install();

// After a run's World has gone, before the next run in the same process (the benchmarks, the
// balance simulator, tests): the managers, the game state, the bus and the loaded tables start
// over, so the next run boots from its own save instead of the last run's memory. What
// Install set up stays.
void ResetForNextRun();

}  // namespace GameSetup
