#pragma once
// GuiComponents: makes the UI declarable in templates. Registers the "rect" transform kind
// (a RectTransform) and the UI component types with the fields each reads:
//
//   "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
//            "anchoredPosition": [0, -20], "sizeDelta": [0, 120]}
//   {"type": "Image", "sprite": "Atlas/UI/coin_34", "color": "#58C3FF", "type": "Filled" ...}
//
// Enumerations are written by name ("Filled", "Radial360") or by number. Sprites and fonts are
// resource paths; a missing one is logged with the node's path and the element draws without.
// References to other elements (a scroll view's content, a button's target graphic) are child
// paths from the component's own object, looked up when the object wakes.

namespace engine {

class ComponentRegistry;

void RegisterGuiComponents(ComponentRegistry& registry);

}  // namespace engine
