#include "game/ui/UiComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ui/Adapt.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"

namespace ui {

void RegisterUiComponents(engine::ComponentRegistry& registry) {
    WindowInfo::Register(registry);
    Adapt::Register(registry);
    UIRootTwoD::Register(registry);
    RegisterHudWindows(registry);
    RegisterPlayWindows(registry);
}

void RegisterHudWindows(engine::ComponentRegistry& registry) {
    registry.Register<LoadingWindow>("LoadingWindow", {});
    registry.Register<MainWindow>("MainWindow", {});
    registry.Register<TopDataWindow>("TopDataWindow", {});
    registry.Register<MsgTipWindow>("MsgTipWindow", {});
    registry.Register<SettingWindow>("SettingWindow", {});
    registry.Register<PauseWindow>("PauseWindow", {});
}

}  // namespace ui
