#pragma once
// WindowHooks: how HUD code opens windows that take arguments, without including them. The
// windows of play fill these in ui::RegisterUiComponents; until one is filled, the window is
// opened by name without its argument.

#include <functional>

class CEOInfo;

struct WindowHooks {
    // CEOUpgradeWindow.OpenWindow(info): a CEO portrait of the HUD column was tapped.
    static inline std::function<void(CEOInfo* info)> openCEOUpgrade;
};
