#include "engine/platform/web/BrowserApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/platform/GameWindow.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

// Everything the frames need; it lives as long as the page.
struct BrowserLoop {
    explicit BrowserLoop(World& w) : world(w), window(Options()), audioSystem(w) {}

    static WindowOptions Options() {
        WindowOptions options;
        options.resizable = true;  // the page's CSS sizes the canvas
        options.highDpi = true;    // and the device pixel ratio its drawing surface
        return options;
    }

    World& world;
    GameWindow window;
    std::unique_ptr<GlRenderer> renderer;
    AudioDevice audio;
    AudioSystem audioSystem;
    std::unique_ptr<RenderSystem> render;
    std::function<void()> afterLeave;
    double lastMs = 0.0;
    bool paused = false;
    bool stopped = false;  // the game moved to another tab: no frame runs again
    bool firstFrameShown = false;
    BrowserStats stats;
};

BrowserLoop* g_loop = nullptr;
double g_maxStep = 0.1;
BrowserStats g_noStats;

// Keeps the canvas's drawing surface at its CSS size times the device pixel ratio.
void FitCanvas() {
    double cssW = 0.0;
    double cssH = 0.0;
    if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssW < 1.0 || cssH < 1.0) {
        return;
    }
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const int wantW = static_cast<int>(std::lround(cssW * ratio));
    const int wantH = static_cast<int>(std::lround(cssH * ratio));
    int w = 0;
    int h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    if (w != wantW || h != wantH) {
        emscripten_set_canvas_element_size(kCanvas, wantW, wantH);
    }
}

// The page's sound: browsers keep a hidden tab's sound playing unless it is suspended.
// clang-format off
EM_JS(void, hw_sound_pause, (int paused), {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (paused && context.state === 'running') context.suspend();
    else if (!paused && context.state === 'suspended') context.resume();
});
// clang-format on

void SetSoundPaused(bool paused) {
    hw_sound_pause(paused ? 1 : 0);
}

// clang-format off
// What the screen's notch and home strip cover of the canvas, in CSS pixels (page.js measures
// the browser's safe-area insets into window.hwSafeInsets): [left, top, right, bottom].
EM_JS(void, hw_safe_insets, (float* out), {
    var insets = window.hwSafeInsets || [0, 0, 0, 0];
    var canvas = document.getElementById('canvas');
    var r = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    var cut = [insets[0] - r.left, insets[1] - r.top, insets[2] - (innerWidth - r.right), insets[3] - (innerHeight - r.bottom)];
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = Math.max(0, cut[i] || 0);
});
// clang-format on

// The screen's safe area follows the page's insets (a rotation, a browser's bars).
void FitSafeArea(World& world) {
    float css[4] = {0, 0, 0, 0};
    hw_safe_insets(css);
    const float ratio = static_cast<float>(std::max(1.0, emscripten_get_device_pixel_ratio()));
    world.screen().SetSafeInsets({css[0] * ratio, css[1] * ratio, css[2] * ratio, css[3] * ratio});
}

void SetPaused(BrowserLoop& loop, bool paused) {
    if (loop.paused == paused || loop.stopped) {
        return;
    }
    loop.paused = paused;
    SetSoundPaused(paused);
    // The game keeps its books on focus (leave time, save, offline pay) and its engine on
    // pause: a hidden page is both, as a phone's app switcher is.
    if (paused) {
        loop.window.SetFocused(loop.world, false);
        loop.world.SendApplicationPause(true);
        if (loop.afterLeave) {
            loop.afterLeave();
        }
    } else {
        loop.world.SendApplicationPause(false);
        loop.window.SetFocused(loop.world, true);
    }
    // The first frame after coming back must not count the time away as one long frame.
    loop.lastMs = emscripten_get_now();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    // Frames stop while the tab is hidden, so this is handled here and not in a frame.
    SetPaused(*static_cast<BrowserLoop*>(data), event->hidden != 0);
    return EM_FALSE;
}

void Frame(void* data) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(data);
    if (loop.paused) {
        return;  // hidden: a browser that still hands out frames gets nothing done in them
    }
    const double start = emscripten_get_now();
    FitCanvas();
    FitSafeArea(loop.world);
    loop.window.PollEvents(loop.world);
    // A stall (a slow tab, a debugger) must not jump the game ahead.
    const float dt = static_cast<float>(std::clamp((start - loop.lastMs) / 1000.0, 0.0, g_maxStep));
    loop.lastMs = start;
    loop.world.Tick(dt);
    loop.window.SwapBuffers();

    BrowserStats& s = loop.stats;
    s.lastFrameMs = emscripten_get_now() - start;
    s.worstFrameMs = std::max(s.worstFrameMs, s.lastFrameMs);
    s.averageFrameMs += (s.lastFrameMs - s.averageFrameMs) / (s.frames + 1);
    ++s.frames;
    if (!loop.firstFrameShown) {
        loop.firstFrameShown = true;
        EM_ASM({
            if (Module.onFirstFrame)
                Module.onFirstFrame();
        });
    }
}

}  // namespace

// The page calls this when it goes away (closed tab, navigation, bfcache): the game saves as
// on a pause. A hidden tab has usually paused already.
extern "C" EMSCRIPTEN_KEEPALIVE void hw_page_hide() {
    if (g_loop) {
        SetPaused(*g_loop, true);
    }
}

// The page calls this when the game moves to another tab (or its saved game was cleared): the
// game saves as on a pause (the store writes only while this tab still keeps the game), then
// frames and sound stop for good.
extern "C" EMSCRIPTEN_KEEPALIVE void hw_page_stop() {
    if (g_loop && !g_loop->stopped) {
        SetPaused(*g_loop, true);
        g_loop->stopped = true;
        emscripten_pause_main_loop();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void hw_page_show() {
    EmscriptenVisibilityChangeEvent status{};
    if (g_loop && emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
        !status.hidden) {
        SetPaused(*g_loop, false);
    }
}

bool RunInBrowser(World& world, const BrowserStartFn& start, std::function<void()> afterLeave) {
    auto loop = std::make_unique<BrowserLoop>(world);
    loop->afterLeave = std::move(afterLeave);
    if (!loop->window.ok()) {
        return false;
    }
    loop->renderer = std::make_unique<GlRenderer>();
    if (!loop->renderer->ok()) {
        return false;
    }
    // Browsers keep sound suspended until the player touches the page; the page resumes it.
    loop->audio.Open();
    loop->render = std::make_unique<RenderSystem>(world, *loop->renderer);
    FitCanvas();
    world.screen().SetSize(loop->window.drawableWidth(), loop->window.drawableHeight());
    if (start) {
        start(world, *loop->render);
    }
    g_loop = loop.release();
    emscripten_set_visibilitychange_callback(g_loop, EM_FALSE, OnVisibility);
    EM_ASM({
        window.addEventListener(
            'pagehide', function() { Module._hw_page_hide(); });
        window.addEventListener(
            'pageshow', function(e) {
                if (e.persisted)
                    Module._hw_page_show();
            });
    });
    g_loop->lastMs = emscripten_get_now();
    // 0 fps: the browser's animation frame; no simulated infinite loop, so main() returns.
    emscripten_set_main_loop_arg(Frame, g_loop, 0, EM_FALSE);
    return true;
}

void SetMaxFrameStep(float seconds) {
    g_maxStep = std::clamp(static_cast<double>(seconds), 0.01, 1.0);
}

const BrowserStats& CurrentBrowserStats() {
    return g_loop ? g_loop->stats : g_noStats;
}

}  // namespace engine
