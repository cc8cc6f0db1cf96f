/*
 * Ties each UI component type to the name that templates use for it, and fills the hook through
 * which the HUD opens the CEO detail window. It has to run before any template naming these types
 * is loaded. The order of the window lines carries no meaning, since each is an independent entry.
 */
#include "game/ui/UiComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ui/Adapt.h"
#include "game/ui/CEOUpgradeWindow.h"
#include "game/ui/CEOWindow.h"
#include "game/ui/FlyRewardWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MissionWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/NewProductWindow.h"
#include "game/ui/NewWorldWindow.h"
#include "game/ui/OfflineWindow.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/RateWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SignWindow.h"
#include "game/ui/SpinWindow.h"
#include "game/ui/StateWindows.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/WindowInfo.h"

namespace ui {

void RegisterUiComponents(engine::ComponentRegistry& registry) {
    WindowInfo::Register(registry);
    Adapt::Register(registry);
    UIRootTwoD::Register(registry);

    // The HUD and system windows.
    registry.Register<LoadingWindow>("LoadingWindow", {});
    // The string must match the name callers pass to the window manager: the top bar, for
    // instance, opens "ShopWindow" and "SettingWindow" by text, so the compiler will not catch a
    // mismatch.
    registry.Register<MainWindow>("MainWindow", {});
    registry.Register<TopDataWindow>("TopDataWindow", {});
    registry.Register<MsgTipWindow>("MsgTipWindow", {});
    registry.Register<SettingWindow>("SettingWindow", {});
    registry.Register<PauseWindow>("PauseWindow", {});

    // The windows of play. The HUD's CEO portraits open the CEO's detail window.
    WindowHooks::openCEOUpgrade = [](CEOInfo* info) {
        // Looked up at each tap rather than captured here, because no window exists yet at
        // registration. Without an instance the tap does nothing.
        if (CEOUpgradeWindow* window = CEOUpgradeWindow::Instance()) {
            window->OpenWindow(info);
        }
    };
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
    // These two classes add no members of their own, yet still need entries to be found by name.
    registry.Register<GameOverWindow>("GameOverWindow", {});
    registry.Register<BattleWindow>("BattleWindow", {});
}

}  // namespace ui
