/*
 * Fills the window slots of GameServices with small functions that capture nothing and look up the
 * window manager or the tip when they are called. Callers thus need only the slots, and installing
 * them opens no window.
 */
#include "game/ui/WindowServices.h"

#include "game/framework/GameServices.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/PlayWindowServices.h"
#include "game/ui/QuietOpener.h"
#include "game/ui/WindowMgr.h"

namespace ui {
namespace {

// The rating prompt asks once: when floor 1 reaches level 15 before floor 2 opens.
constexpr int kRateFloorID = 1;
constexpr int kRateFloorLv = 15;

}  // namespace

void InstallWindowServices(GameServices& services) {
    services.openWindow = [](const std::string& name) { WindowMgr::Instance().OpenWindow(name); };
    services.openWindowWhenQuiet = [](const std::string& name) { QuietOpener::Request(name); };
    services.closeGroupWindow = [](int group) { WindowMgr::Instance().CloseGroupWindow(group); };
    services.closeWindow = [](const std::string& name) { WindowMgr::Instance().CloseWindow(name); };
    services.openWindowCount = [] {
        return static_cast<int>(WindowMgr::Instance().openList().size());
    };
    services.showTip = [](const std::string& text) {
        if (MsgTipWindow* tip = MsgTipWindow::Instance()) {
            // The text goes in as the argument of the "{0}" pattern, not as the pattern itself.
            tip->ShowTip("{0}", {text});
        }
    };
    services.showRateWindow = [](int floorId, int lv) {
        // Both values must match exactly: (1, 15) asks for the prompt, while (1, 16) and (2, 15)
        // do not.
        if (floorId == kRateFloorID && lv == kRateFloorLv) {
            GameServices::Get().openWindowWhenQuiet("RateWindow");
        }
    };
    InstallPlayWindowServices(services);
}

}  // namespace ui
