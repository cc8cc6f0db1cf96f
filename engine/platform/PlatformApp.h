#pragma once
// PlatformApp: the game's outer loop. RunWindowed opens the window and the GL renderer (and
// the sound device), then each frame polls events, runs world.Tick(dt) — whose render phase
// draws — and swaps buffers, pacing frames to vsync or maxFps. With `frames` set it stops
// after that many frames at a fixed 1/60 s step and can save a screenshot of the last one:
//
//   harborworks --scene Showcase --frames 30 --screenshot shot.png
//
// The game's own start (its scene, its tables, its managers) needs no window: RunWindowed
// runs it (`prepare`) on a thread of its own while the window and the GL context open, which
// take most of a start-up, and draws once both are done.
//
// RunHeadless runs the same loop with the null renderer and no window (tests, tools).

#include <functional>
#include <string>

#include "engine/platform/WindowOptions.h"

namespace engine {

class Renderer;
class RenderSystem;
class World;

struct RunOptions {
    WindowOptions window;
    int frames = 0;              // stop after this many frames (0 = until the window closes)
    std::string screenshotPath;  // PNG of the last frame (with frames > 0)
    bool audio = true;           // open the sound device (falls back to silence)
    // Runs `prepare` beside the window's opening; false runs it first, then opens the window
    // (builds without threads always do).
    bool prepareBesideWindow = true;
    // Told, on this thread, when the window and its GL context are open and when the
    // renderer's shaders are compiled (the start-up timeline).
    std::function<void(const char* stage)> stageReached;
};

// The game's start before there is a window or a renderer: load the scene, run its start-up
// frame. Nothing else touches the world while it runs, and it touches nothing of the window's.
using PrepareFn = std::function<void(World& world)>;

// Called once the renderer exists, before the first frame: build or load the scene, add the
// UI's overlay to the render system.
using StartFn = std::function<void(World& world, RenderSystem& render)>;

// Exit codes of the runs.
enum RunResult : int { RunOk = 0, RunNoWindow = 1, RunScreenshotFailed = 2 };

// `prepare` (optional) runs before `start`; see prepareBesideWindow.
int RunWindowed(World& world, const RunOptions& options, const StartFn& start,
                const PrepareFn& prepare = {});
int RunHeadless(World& world, int frames, const StartFn& start, float stepSeconds = 1.0f / 60);

// Reads the frame just drawn (before the swap) and writes it as PNG.
bool TakeScreenshot(Renderer& renderer, const std::string& path);

// Reads "--size WxH", "--frames N", "--screenshot FILE" and "--hidden" from the command line
// into `options`; other arguments are left for the caller. False (logged) on a bad value.
bool ParseRunArguments(int argc, const char* const* argv, RunOptions& options);

}  // namespace engine
