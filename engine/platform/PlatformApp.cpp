/*
 * Drives a World from start to finish, either in a window with GL or headless with a null
 * renderer. RunWindowed starts the game's preparation, opens the window and renderer, waits for
 * the preparation, and only then attaches the audio and render systems to the world and calls
 * start. Each frame then polls, ticks and swaps. Both runs clear the world while the systems
 * attached to it still exist.
 */
#include "engine/platform/PlatformApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/PixelBuffer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/Threading.h"

namespace engine {
namespace {

// The game's start beside the window's opening. Wait() (or the end of the scope, on every
// way out) joins it; what it threw is thrown again there, on the caller's thread.
class PrepareRun {
public:
    // The thread holds world and prepare by reference, so both must outlive it; in RunWindowed
    // they belong to the caller. Without a thread, prepare runs right here and its exception
    // leaves the constructor directly.
    PrepareRun(World& world, const PrepareFn& prepare, bool besideWindow) {
        if (!prepare) {
            return;
        }
#if HW_HAS_THREADS
        if (besideWindow) {
            thread_ = std::thread([this, &world, &prepare] {
                try {
                    prepare(world);
                } catch (...) {
                    // An exception escaping the thread's function would end the program through
                    // std::terminate, so it is kept for Wait.
                    failure_ = std::current_exception();
                }
            });
            return;
        }
#else
        (void)besideWindow;
#endif
        prepare(world);
    }
    // Destroying a joinable std::thread also calls std::terminate, so the early returns of
    // RunWindowed depend on this join. A failure that Wait has not collected is dropped.
    ~PrepareRun() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    PrepareRun(const PrepareRun&) = delete;
    PrepareRun& operator=(const PrepareRun&) = delete;

    void Wait() {
        if (thread_.joinable()) {
            thread_.join();
        }
        if (failure_) {
            // The exchange empties failure_, so a second Wait does not throw again.
            std::rethrow_exception(std::exchange(failure_, nullptr));
        }
    }

private:
    std::thread thread_;
    // Written by the worker and read only after the join, so it needs no lock.
    std::exception_ptr failure_;
};

}  // namespace

bool TakeScreenshot(Renderer& renderer, const std::string& path) {
    PixelBuffer pixels;
    if (!renderer.ReadPixels(pixels)) {
        Log::Error("Screenshot: the renderer has no pixels (" +
                   std::string(renderer.backendName()) + ")");
        return false;
    }
    if (!pixels.SavePng(path)) {
        return false;
    }
    Log::Info("Screenshot: saved " + path);
    return true;
}

int RunWindowed(World& world, const RunOptions& options, const StartFn& start,
                const PrepareFn& prepare) {
    const auto reached = [&options](const char* stage) {
        if (options.stageReached) {
            options.stageReached(stage);
        }
    };
    // Declared before the window and so destroyed after it: an early return closes the window
    // first, then waits for prepare to end.
    PrepareRun game(world, prepare, options.prepareBesideWindow);
    GameWindow window(options.window);
    if (!window.ok()) {
        return RunNoWindow;
    }
    reached("window and GL context open");
    GlRenderer renderer;
    if (!renderer.ok()) {
        // A renderer that fails to start shares the exit code of a missing window.
        return RunNoWindow;
    }
    reached("shaders compiled");
    AudioDevice audio;
    if (options.audio) {
        audio.OpenInBackground();  // the window's first frames need no sound
    }
    // From here on the world is this thread's again.
    game.Wait();
    AudioSystem audioSystem(world);
    RenderSystem render(world, renderer);
    world.screen().SetSize(window.drawableWidth(), window.drawableHeight());
    if (start) {
        start(world, render);
    }

    using Clock = std::chrono::steady_clock;
    const bool fixedStep = options.frames > 0;
    const auto frameBudget = options.window.maxFps > 0
                                 ? std::chrono::duration<double>(1.0 / options.window.maxFps)
                                 : std::chrono::duration<double>(0);
    // Taken after start, so loading time does not count towards the first dt.
    auto last = Clock::now();
    int result = RunOk;
    for (int frame = 0;; ++frame) {
        if (!window.PollEvents(world)) {
            break;
        }
        const auto now = Clock::now();
        // The measured time matters only without a frame limit: a 2 s stall then ticks 0.1 s,
        // while a limited run ticks 1/60 s whatever the clock says.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A stall (window dragged, debugger) must not jump the game ahead.
        dt = fixedStep ? 1.0f / 60.0f : std::clamp(dt, 0.0f, 0.1f);
        world.Tick(dt);
        // Frames count from 0: with frames = 30 the last is frame 29, since 29 + 1 >= 30.
        const bool lastFrame = options.frames > 0 && frame + 1 >= options.frames;
        // The pixels must be read before the swap, which leaves the back buffer's content
        // undefined.
        if (lastFrame && !options.screenshotPath.empty() &&
            !TakeScreenshot(renderer, options.screenshotPath)) {
            result = RunScreenshotFailed;
        }
        window.SwapBuffers();
        if (lastFrame) {
            break;
        }
        if (!window.vsync() && frameBudget.count() > 0 && !fixedStep) {
            // The budget counts from now, taken before the tick, so work is included: at maxFps
            // 60, 10 ms of work leaves about 6.7 ms of sleep, and a frame over budget does not
            // sleep.
            const auto next = now + std::chrono::duration_cast<Clock::duration>(frameBudget);
            std::this_thread::sleep_until(next);
        }
    }
    world.Clear();
    return result;
}

// With frames at 0 or below, start still runs but the world never ticks.
int RunHeadless(World& world, int frames, const StartFn& start, float stepSeconds) {
    NullRenderer renderer;
    AudioSystem audioSystem(world);
    RenderSystem render(world, renderer);
    if (start) {
        start(world, render);
    }
    for (int frame = 0; frame < frames; ++frame) {
        world.Tick(stepSeconds);
    }
    world.Clear();
    return RunOk;
}

// A bad value does not stop the loop, so later ones are logged as well. An option that needs a
// value but comes last is passed over like an unknown argument.
bool ParseRunArguments(int argc, const char* const* argv, RunOptions& options) {
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue) {
            if (!WindowOptions::ParseSize(argv[++i], options.window.width, options.window.height)) {
                Log::Error(std::string("--size: expected WxH, got ") + argv[i]);
                ok = false;
            }
        } else if (arg == "--frames" && hasValue) {
            const std::string_view v = argv[++i];
            int n = 0;
            auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // from_chars stops at the first character that does not fit, so ptr must reach the
            // end: "30x" yields 30 but is refused, as are an empty value and -5.
            if (ec != std::errc() || ptr != v.data() + v.size() || n < 0) {
                Log::Error("--frames: expected a whole number, got " + std::string(v));
                ok = false;
            } else {
                options.frames = n;
            }
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (arg == "--hidden") {
            options.window.hidden = true;
        }
    }
    // Screenshots are taken only on the last frame of a limited run, so asking for one without a
    // frame count sets the limit to 1.
    if (!options.screenshotPath.empty() && options.frames == 0) {
        options.frames = 1;
    }
    return ok;
}

}  // namespace engine
