#pragma once
// UiRole: the kinds of component the UI's per-frame walks (pointer raycasts, drawing, layout,
// fade groups) look for on every node, as bits of Component::uiRoles(). Each kind answers with
// its own bit (subclasses inherit it); a walk asks once per component and casts only on a hit.

namespace engine {

enum UiRole : unsigned {
    kUiGraphic = 1u << 0,
    kUiMask = 1u << 1,
    kUiRectMask2D = 1u << 2,
    kUiCanvasGroup = 1u << 3,
    kUiCanvas = 1u << 4,
    kUiContentSizeFitter = 1u << 5,
    kUiGridLayoutGroup = 1u << 6,
};

}  // namespace engine
