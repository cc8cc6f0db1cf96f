#pragma once
// UiComponents: makes the window manager's parts and every window declarable in templates.
// A window class is registered under its own class name, which is also the name the window
// manager loads it by ("ui/Win_" + name):
//
//   registry.Register<ShopWindow>("ShopWindow", {});
//
// This is the one list of windows: a new window is a line in UiComponents.cpp (and its template,
// assets/ui/Win_<Name>.json, from tools/ui/make_win1.py or make_win2.py).

namespace engine {
class ComponentRegistry;
}

namespace ui {

// WindowInfo, UIRootTwoD and every window and panel type.
void RegisterUiComponents(engine::ComponentRegistry& registry);

}  // namespace ui
