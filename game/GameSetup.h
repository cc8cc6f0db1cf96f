#pragma once
// GameSetup: the game's composition root. It is the one place that knows every layer: it
// registers the game's component types for templates, fills the start-up plan (tables, then
// the managers' Init calls in their fixed order, then what saving means), and connects the
// framework's service slots to the windows, ads and platform.

namespace GameSetup {

// Everything above, once per process, before the first scene loads.
void Install();

// Install(), then the window slots for runs without a window manager (the headless driver,
// the balance tools, benchmarks, and the game window until the window manager lands): windows
// run their state logic only, so the loading window still hands over to Main and play starts.
void InstallWithWindowStandIn();

}  // namespace GameSetup
