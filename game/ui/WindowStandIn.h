#pragma once
// WindowStandIn: fills the window slots of GameServices while no window manager is built
// (headless runs, tools, benchmarks). A window asked to open runs its state logic only: today
// the loading window, which hands over to Main. The other windows have no logic without their
// visuals, so asking for them does nothing beyond what the slots' observers record. The offline
// window and the rating prompt apply the checks their openers make before opening.

#include <string>

#include "game/ui/LoadingWindow.h"

struct GameServices;

class WindowStandIn {
public:
    // Points the window slots of `services` at this stand-in (one per process).
    static void Install(GameServices& services);
    static WindowStandIn& Instance();

    void OpenWindow(const std::string& windowName);
    void CloseGroupWindow(int group);

    LoadingWindow loadingWindow;
    bool loadingOpen = false;  // the loading window is on screen and counting
};
