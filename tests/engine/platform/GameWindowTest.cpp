/*
 * Sends hand-made SDL events through a real window and checks what the world's input and
 * components make of them. The fixture opens the window, adds a component that counts lifecycle
 * calls and ticks the world once so that it has started. Tests that read input tick the world
 * after sending events; focus gain, minimize and quit are checked without a tick. The key table
 * test needs no window and runs without a display.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "TestDisplay.h"
#include "engine/core/World.h"
#include "engine/platform/GameWindow.h"

namespace engine {
namespace {

// Records the lifecycle calls the window sends.
class Lifecycle : public Component {
public:
    int focusLost = 0;
    int focusGained = 0;
    int paused = 0;
    int quits = 0;

protected:
    // Counts both directions separately, so a repeated or missing call shows in the totals.
    void OnApplicationFocus(bool has) override { (has ? focusGained : focusLost)++; }
    // Counts pausing only; a resume call leaves the number unchanged.
    void OnApplicationPause(bool p) override { paused += p ? 1 : 0; }
    void OnApplicationQuit() override { ++quits; }
};

class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::EnsureDisplay()) {
            GTEST_SKIP() << "no X display (Xvfb missing)";
        }
        WindowOptions options;
        // Keeps drawable pixels equal to window coordinates, so the positions in the tests can be
        // worked out directly.
        options.highDpi = false;
        options.vsync = false;
        window = std::make_unique<GameWindow>(options);
        if (!window->ok()) {
            GTEST_SKIP() << "no GL ES 3 window on this display";
        }
        life = &world.CreateGameObject("life").AddComponent<Lifecycle>();
        world.Tick(1.0f / 60);  // Start
        // The flipped y values in the tests below are computed from this height.
        ASSERT_EQ(window->drawableHeight(), 960);
    }
    // HandleEvent stands first so that the event is still handled after running has become false;
    // the other way round, && would skip it. Once false, running stays false.
    void Send(const SDL_Event& e) { running = window->HandleEvent(world, e) && running; }
    // Fields that aren't set stay zero. The which value tells a real mouse from the copy SDL makes
    // of a touch.
    static SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, with y counted from the
    // top.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        return e;
    }

    World world;
    std::unique_ptr<GameWindow> window;
    Lifecycle* life = nullptr;
    bool running = true;
};

TEST_F(WindowEvents, MousePressesArriveWithABottomLeftOrigin) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 0, 10, 20));
    world.Tick(1.0f / 60);
    EXPECT_TRUE(world.input().GetMouseButtonDown(0));
    // SDL counts y from the top: 960 - 20 = 940.
    EXPECT_EQ(world.input().mousePosition(), (Vector2{10, 940}));
    Send(Mouse(SDL_MOUSEBUTTONUP, 0, 12, 22));
    world.Tick(1.0f / 60);
    EXPECT_TRUE(world.input().GetMouseButtonUp(0));
}

TEST_F(WindowEvents, ATouchIsOnePointerPressNotAlsoAMouseOne) {
    Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 270, 240));  // SDL's copy of the touch
    Send(Finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f));                    // a second finger
    world.Tick(1.0f / 60);
    EXPECT_TRUE(world.input().GetMouseButtonDown(0));
    // The first finger is at 0.5 * 540 = 270 across and 0.25 * 960 = 240 from the top, so y is 960
    // - 240 = 720. The second finger, at 0.1, has not moved the pointer.
    EXPECT_EQ(world.input().mousePosition(), (Vector2{270, 720}));
    Send(Finger(SDL_FINGERUP, 6, 0.1f, 0.1f));  // not the pointer
    Send(Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 270, 240));
    world.Tick(1.0f / 60);
    // Still held: neither the second finger's release nor the mouse copy's release ends the press
    // that finger 5 began.
    EXPECT_TRUE(world.input().GetMouseButton(0));
    Send(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    world.Tick(1.0f / 60);
    EXPECT_TRUE(world.input().GetMouseButtonUp(0));
    EXPECT_EQ(world.input().mousePosition(), (Vector2{270, 480}));
}

TEST_F(WindowEvents, FocusLossReleasesInputAndTellsComponents) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Send(key);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 0, 5, 5));
    world.Tick(1.0f / 60);
    EXPECT_TRUE(world.input().GetKey(KeyCode::Escape));
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // told once
    world.Tick(1.0f / 60);
    // No key-up or button-up was sent, so the release comes from losing focus. Otherwise a key let
    // go outside the window would stay down.
    EXPECT_FALSE(world.input().GetKey(KeyCode::Escape));
    EXPECT_FALSE(world.input().GetMouseButton(0));
    EXPECT_EQ(life->focusLost, 1);
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(life->focusGained, 1);
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(life->paused, 1);
}

TEST_F(WindowEvents, ClosingTheWindowQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    // HandleEvent returned false, which is what tells the main loop to stop.
    EXPECT_FALSE(running);
    EXPECT_EQ(life->quits, 1);
}

TEST(GameWindowKeys, SdlKeysMapToEngineKeys) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {{SDLK_a, KeyCode::A},
                          {SDLK_z, KeyCode::Z},
                          {SDLK_0, KeyCode::Alpha0},
                          {SDLK_ESCAPE, KeyCode::Escape},
                          {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_RETURN, KeyCode::Return},
                          {SDLK_SPACE, KeyCode::Space},
                          {SDLK_UP, KeyCode::UpArrow},
                          {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_F12, KeyCode::F12},
                          {SDLK_LSHIFT, KeyCode::LeftShift},
                          {SDLK_CAPSLOCK, KeyCode::None}};
    // The table includes two SDL keys that share one engine key, Escape and the back key, and Caps
    // Lock as a key with no mapping, which gives None.
    for (const Case& c : cases) {
        EXPECT_EQ(GameWindow::TranslateKey(c.sdl), c.key) << c.sdl;
    }
}

}  // namespace
}  // namespace engine
