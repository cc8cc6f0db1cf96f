#pragma once
// GameWindow: the SDL2 window with its OpenGL ES 3.0 context, and the translation of SDL's
// events into the engine's input and lifecycle calls:
//   mouse and touch -> one primary pointer (SDL's mouse events synthesised from touches are
//                      ignored, so a tap is never counted twice), bottom-left pixel origin
//   keys            -> Input::PushKeyDown/Up with engine::KeyCode
//   focus lost/won  -> World::SendApplicationFocus (held input is released on loss)
//   minimise/background -> World::SendApplicationPause;  window closed -> SendApplicationQuit
//   resize          -> World::screen() size in drawable pixels

#include <cstdint>
#include <memory>

#include "engine/core/KeyCode.h"
#include "engine/platform/WindowOptions.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class World;

class GameWindow {
public:
    // Opens the window and makes its context current; check ok() (the reason is logged).
    explicit GameWindow(const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool ok() const { return window_ != nullptr && context_ != nullptr; }
    // Size of the drawing surface in pixels (larger than the window on high-DPI displays).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    bool vsync() const { return vsync_; }

    // Handles every pending event; false once the player closed the window (after
    // SendApplicationQuit). Also keeps world.screen() at the drawable size.
    bool PollEvents(World& world);
    // Handles one event (PollEvents calls this; tests feed events directly).
    bool HandleEvent(World& world, const SDL_Event& event);
    void SwapBuffers();
    // Focus changes reach the world once each, whatever reports them (SDL's window events, the
    // browser's page visibility): on loss held input is released.
    void SetFocused(World& world, bool hasFocus);

    // The engine key for an SDL keycode (KeyCode::None when the engine has none).
    static KeyCode TranslateKey(std::int32_t sdlKeycode);

private:
    void RefreshSize(World& world);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool vsync_ = false;
    bool focused_ = true;
    bool pointerDown_ = false;
    std::int64_t fingerId_ = -1;  // the finger that acts as the pointer, -1 for none
};

}  // namespace engine
