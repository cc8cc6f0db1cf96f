#pragma once
// UiComponents: makes the window manager's parts and every window declarable in templates.
// A window class is registered under its own class name, which is also the name the window
// manager loads it by ("ui/Win_" + name):
//
//   registry.Register<ShopWindow>("ShopWindow", {});
//
// The HUD and system windows register in RegisterHudWindows (UiComponents.cpp), the windows
// of play (CEO, shop, missions, rewards, ...) in RegisterPlayWindows (PlayWindows.cpp).

namespace engine {
class ComponentRegistry;
}

namespace ui {

// WindowInfo, UIRootTwoD and every window and panel type.
void RegisterUiComponents(engine::ComponentRegistry& registry);

void RegisterHudWindows(engine::ComponentRegistry& registry);
void RegisterPlayWindows(engine::ComponentRegistry& registry);

}  // namespace ui
