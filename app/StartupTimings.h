#pragma once
// StartupTimings: the window's start-up timeline, for `harborworks --timings`. Each stage logs
// one information line with the milliseconds since the program started and since the stage
// before it on the same thread, e.g.
//
//   start-up: window and GL context open at 141.2 ms (+138.9 ms)
//
// Two tracks run side by side: the game's start (scene loaded, tables loaded, managers ready:
// Launch.init) on its own thread, and the window's (window and GL context open, shaders
// compiled), then: first frame, shaders warmed (every program drawn once in each of its
// states), first factory frame (with the time its drawing took) and the slowest of the 120
// frames of play after it (a shader the warm-up missed shows there). Without --timings
// nothing is measured or logged.

#include <memory>
#include <string_view>

namespace engine {
class Renderer;
class World;
class WorldSystem;
}  // namespace engine

namespace app::StartupTimings {

// Called first thing in main(): the zero of the timeline.
void MarkProgramStart();
// Turns the timeline on (the --timings option).
void Enable();
bool Enabled();
// Logs the stage (when enabled); `detail` follows the figures. Safe from any thread.
void Mark(std::string_view stage, std::string_view detail = {});
// Starts this thread's track: its first stage counts from now.
void BeginTrack();
// Adds the stages the game reports by itself: tables loaded and managers ready (the first
// and the last step of the start-up plan), and the frames' stages (the returned system of
// `world`, to keep until the world is gone; SetRenderer once the renderer exists). Call once,
// before the scene loads; null and nothing added unless enabled.
std::unique_ptr<engine::WorldSystem> Watch(engine::World& world);
// The renderer whose shader warm-up the frames' stages watch (may be null).
void SetRenderer(engine::WorldSystem* watch, const engine::Renderer* renderer);

}  // namespace app::StartupTimings
