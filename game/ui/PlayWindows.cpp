#include "engine/data/ComponentRegistry.h"
#include "game/ui/UiComponents.h"

namespace ui {

// The windows of play, each under its class name:
//   registry.Register<ShopWindow>("ShopWindow", {});
void RegisterPlayWindows(engine::ComponentRegistry& /*registry*/) {}

}  // namespace ui
