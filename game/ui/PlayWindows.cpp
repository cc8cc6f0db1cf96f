/*
 * Registers the play windows' component classes by name and installs the hook that opens the CEO
 * detail window. The hook only stores a function, so it can be set before any window exists: the
 * instance is looked up at each call.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/CEOUpgradeWindow.h"
#include "game/ui/CEOWindow.h"
#include "game/ui/FlyRewardWindow.h"
#include "game/ui/MissionWindow.h"
#include "game/ui/NewProductWindow.h"
#include "game/ui/NewWorldWindow.h"
#include "game/ui/OfflineWindow.h"
#include "game/ui/RateWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SignWindow.h"
#include "game/ui/SpinWindow.h"
#include "game/ui/StateWindows.h"
#include "game/ui/UiComponents.h"
#include "game/ui/WindowHooks.h"

namespace ui {

// The windows of play, each under its class name.
void RegisterPlayWindows(engine::ComponentRegistry& registry) {
    // the HUD's CEO portraits open the CEO's detail window
    WindowHooks::openCEOUpgrade = [](CEOInfo* info) {
        // With no instance the request is dropped, not kept for later.
        if (CEOUpgradeWindow* window = CEOUpgradeWindow::Instance()) {
            window->OpenWindow(info);
        }
    };
    // Each name is a hand-written string, separate from the class in the angle brackets, so
    // renaming a class leaves its registered name unchanged. SettingWindow and PauseWindow are not
    // registered in this list.
    registry.Register<CEOWindow>("CEOWindow", {});
    registry.Register<CEOUpgradeWindow>("CEOUpgradeWindow", {});
    registry.Register<ShopWindow>("ShopWindow", {});
    registry.Register<OfflineWindow>("OfflineWindow", {});
    registry.Register<FlyRewardWindow>("FlyRewardWindow", {});
    registry.Register<MissionWindow>("MissionWindow", {});
    registry.Register<NewProductWindow>("NewProductWindow", {});
    registry.Register<NewWorldWindow>("NewWorldWindow", {});
    registry.Register<SpinWindow>("SpinWindow", {});
    registry.Register<RateWindow>("RateWindow", {});
    registry.Register<SignWindow>("SignWindow", {});
    registry.Register<GameOverWindow>("GameOverWindow", {});
    registry.Register<BattleWindow>("BattleWindow", {});
}

}  // namespace ui
