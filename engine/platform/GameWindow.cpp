/*
 * Opens an SDL window with a GL ES 3.0 context and turns SDL events into calls on the World and
 * its Input. PollEvents refreshes the drawable size, then passes each queued event to HandleEvent,
 * which scales positions by that cached size. Mouse and touch share one pointer: pointerDown_ and
 * fingerId_ record which of the two holds it, so neither can start a press while the other is
 * down. SetFocused clears both when focus is lost.
 */
#include "engine/platform/GameWindow.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameWindow::GameWindow(const WindowOptions& options) {
    // Touches arrive as finger events only; mouse events made from them are skipped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL may otherwise minimise a fullscreen window that loses focus, which would arrive here as
    // a pause on top of the focus loss.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
        return;
    }
    // These attributes apply to windows and contexts created after them, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
        // The destructor skips SDL_QuitSubSystem when window_ is null, so each failure path gives
        // the subsystems back itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("Window: no OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        // A null window_ keeps the destructor from destroying the window and quitting the
        // subsystems a second time.
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // True only if vsync was asked for and the driver accepted it; RunWindowed paces frames by
    // sleeping when it is false.
    vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

// The context goes before the window it was made for.
GameWindow::~GameWindow() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// Runs at the start of each poll and again on a size change, so events later in the same queue are
// scaled by the new size.
void GameWindow::RefreshSize(World& world) {
    if (!window_) {
        return;
    }
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    world.screen().SetSize(drawableWidth_, drawableHeight_);
    int display = SDL_GetWindowDisplayIndex(window_);
    float ddpi = 0.0f;
    // The screen keeps its earlier DPI when the display cannot report one.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
        int w = 0;
        // The reported DPI is scaled from window units to drawable pixels: 96 dpi with a
        // 1600-pixel drawable on an 800-unit window gives 96 * 1600 / 800 = 192.
        SDL_GetWindowSize(window_, &w, nullptr);
        // Pixels per inch of the drawable surface.
        world.screen().SetDpi(w > 0 ? ddpi * drawableWidth_ / w : ddpi);
    }
}

bool GameWindow::PollEvents(World& world) {
    RefreshSize(world);
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // HandleEvent stands left of the && so that it still runs once running is false: events
        // queued behind a quit are handled too.
        running = HandleEvent(world, event) && running;
    }
    return running;
}

bool GameWindow::HandleEvent(World& world, const SDL_Event& event) {
    Input& input = world.input();
    // With neither a window nor a drawable size, these and dw and dh all stay 1, so x passes
    // through unscaled and y becomes 1 - y.
    int windowW = 1;
    int windowH = 1;
    if (window_) {
        SDL_GetWindowSize(window_, &windowW, &windowH);
    }
    const float dw = static_cast<float>(drawableWidth_ > 0 ? drawableWidth_ : windowW);
    const float dh = static_cast<float>(drawableHeight_ > 0 ? drawableHeight_ : windowH);
    // Window units with y down become drawable pixels with y up. For an 800x600 window with a
    // 1600x1200 drawable, (100, 50) gives x = 100 * 2 = 200 and y = 1200 - 50 * 2 = 1100.
    auto fromWindow = [&](int x, int y) {
        float sx = windowW > 0 ? dw / windowW : 1.0f;
        float sy = windowH > 0 ? dh / windowH : 1.0f;
        return Vector2{x * sx, dh - y * sy};
    };
    // SDL reports fingers as fractions of the window, so only the drawable size is needed: (0.25,
    // 0.25) on 1600x1200 becomes (400, 900).
    auto fromFinger = [&](float x, float y) { return Vector2{x * dw, (1.0f - y) * dh}; };

    switch (event.type) {
        case SDL_QUIT:
            world.SendApplicationQuit();
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
            world.SendApplicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            world.SendApplicationPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocused(world, false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocused(world, true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    world.SendApplicationPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    world.SendApplicationPause(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RefreshSize(world);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                fingerId_ < 0) {
                pointerDown_ = true;
                input.PushPointerDown(fromWindow(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a press accepted above is released. After a focus loss has cleared
            // pointerDown_, a late button-up pushes nothing, because PushReleaseAll has already
            // gone out.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                pointerDown_ && fingerId_ < 0) {
                pointerDown_ = false;
                input.PushPointerUp(fromWindow(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves are passed on with no button held as well, so hovering reaches Input.
            if (event.motion.which != SDL_TOUCH_MOUSEID && fingerId_ < 0) {
                input.PushPointerMove(fromWindow(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
            // The first finger down is the pointer; others are ignored until it lifts.
            if (fingerId_ < 0 && !pointerDown_) {
                fingerId_ = static_cast<std::int64_t>(event.tfinger.fingerId);
                input.PushPointerDown(fromFinger(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (static_cast<std::int64_t>(event.tfinger.fingerId) == fingerId_) {
                input.PushPointerMove(fromFinger(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (static_cast<std::int64_t>(event.tfinger.fingerId) == fingerId_) {
                // A second finger already on the screen does not take over from here; the next
                // pointer press needs a new finger-down or mouse press.
                fingerId_ = -1;
                input.PushPointerUp(fromFinger(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats sent while a key is held are dropped, so holding a key gives a single
            // PushKeyDown.
            if (event.key.repeat) {
                break;
            }
            KeyCode key = TranslateKey(event.key.keysym.sym);
            if (key != KeyCode::None) {
                if (event.type == SDL_KEYDOWN) {
                    input.PushKeyDown(key);
                } else {
                    input.PushKeyUp(key);
                }
            }
            break;
        }
        default:
            break;
    }
    return true;
}

void GameWindow::SetFocused(World& world, bool hasFocus) {
    // focused_ starts true, so a focus-gained event right after opening is no change and is
    // dropped.
    if (focused_ == hasFocus) {
        return;
    }
    focused_ = hasFocus;
    if (!hasFocus) {
        // The matching up events may never arrive once focus is gone, so held input is released
        // here, before the world hears of the loss.
        pointerDown_ = false;
        fingerId_ = -1;
        world.input().PushReleaseAll();
    }
    world.SendApplicationFocus(hasFocus);
}

void GameWindow::SwapBuffers() {
    if (window_) {
        SDL_GL_SwapWindow(window_);
    }
}

KeyCode GameWindow::TranslateKey(std::int32_t sym) {
    // The cast needs KeyCode to give letters and digits the same values as SDL, which uses their
    // ASCII codes ('a' is 97).
    if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) {
        return static_cast<KeyCode>(sym);
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        // Works by offset, so KeyCode must number F1 to F12 consecutively as SDL does: SDLK_F5
        // becomes F1 + 4.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    }
    switch (sym) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back button
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
