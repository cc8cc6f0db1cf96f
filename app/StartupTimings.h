#pragma once
// StartupTimings: the window's start-up timeline, for `harborworks --timings`. Each stage logs
// one information line with the milliseconds since the program started and since the stage
// before, e.g.
//
//   start-up: window and GL context open at 41.2 ms (+38.9 ms)
//
// The stages: window and GL context open (the renderer's shaders compiled), scene loaded,
// first frame, tables loaded, managers ready (Launch.init), first frame of play (Main).
// Without --timings nothing is measured or logged.

#include <memory>
#include <string_view>

namespace engine {
class World;
class WorldSystem;
}  // namespace engine

namespace app::StartupTimings {

// Called first thing in main(): the zero of the timeline.
void MarkProgramStart();
// Turns the timeline on (the --timings option).
void Enable();
bool Enabled();
// Logs the stage (when enabled).
void Mark(std::string_view stage);
// Adds the stages the game reports by itself: tables loaded and managers ready (two steps of
// the start-up plan), and the first frame (the returned system of `world`, to keep until the
// world is gone). Call once, before the scene loads; null and nothing added unless enabled.
std::unique_ptr<engine::WorldSystem> Watch(engine::World& world);

}  // namespace app::StartupTimings
