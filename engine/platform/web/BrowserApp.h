#pragma once
// BrowserApp: the game's outer loop in a web page. The browser owns the loop: RunInBrowser
// opens the page's canvas with a WebGL 2 context (GL ES 3.0 to the renderer), the sound
// device and the render system, calls `start`, then hands every frame to the browser's
// animation frame and returns to the page at once (nothing blocks the browser's thread).
//
// The page's life is mapped to the engine's lifecycle:
//   tab hidden / page hidden -> World::SendApplicationPause(true)  (the game records when the
//                               player left and saves; frames stop while hidden)
//   tab shown again          -> World::SendApplicationPause(false) (offline income is paid)
//   window blur / focus      -> SendApplicationFocus through the SDL window
//   game moved to another tab -> as hidden, then frames stop for good (hw_page_stop)
// Sound is suspended while the page is hidden.
// The canvas follows the page's layout: its drawing surface is its CSS size times the device
// pixel ratio, re-read every frame so rotation and zoom need no event.
//
// After the first frame is drawn the page's Module.onFirstFrame() is called (the page then
// drops its loading bar).

#include <functional>

namespace engine {

class RenderSystem;
class World;

struct BrowserStats {
    int frames = 0;
    double lastFrameMs = 0.0;     // time spent in the last frame (the game's tick and drawing)
    double averageFrameMs = 0.0;  // over every frame since the start
    double worstFrameMs = 0.0;
};

using BrowserStartFn = std::function<void(World& world, RenderSystem& render)>;

// `world` and everything `start` captures must live for the page's lifetime (statics or
// leaked heap objects): this returns before the first frame. `afterLeave` runs once the
// world has been told the page is hidden or going away (the app commits its saves there:
// the page may never run another frame). False when no canvas or no WebGL 2 context could
// be opened (logged); the page then shows its message.
bool RunInBrowser(World& world, const BrowserStartFn& start, std::function<void()> afterLeave = {});

// Frame figures for the page's test hooks and budgets.
const BrowserStats& CurrentBrowserStats();

// The longest step of game time one frame may take (0.1 s: a stall must not jump the game
// ahead). Tests on a software renderer, at a few frames per second, raise it so that game
// time keeps up with the clock.
void SetMaxFrameStep(float seconds);

}  // namespace engine
