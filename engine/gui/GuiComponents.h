#pragma once
// GuiComponents: makes the UI declarable in templates. Registers the "rect" transform kind
// (a RectTransform) and the UI component types with the fields each reads:
//
//   "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
//            "anchoredPosition": [0, -20], "sizeDelta": [0, 120]}
//   {"type": "Image", "sprite": "Atlas/UI/coin_34", "color": "#58C3FF", "type": "Filled" ...}
//
// Fields (defaults as the components have them):
//   rect               anchorMin anchorMax pivot anchoredPosition sizeDelta z offsetMin
//                      offsetMax rotation scale
//   Canvas             renderMode sortingOrder overrideSorting planeDistance
//                      referencePixelsPerUnit worldCamera (name of the camera's object)
//   CanvasScaler       uiScaleMode referenceResolution screenMatchMode matchWidthOrHeight
//                      scaleFactor referencePixelsPerUnit
//   CanvasGroup        alpha interactable blocksRaycasts ignoreParentGroups
//   Image              sprite color raycastTarget imageType fillMethod fillOrigin fillAmount
//                      fillClockwise preserveAspect fillCenter pixelsPerUnitMultiplier nativeSize
//                      ("imageType", since "type" names the component)
//   Text               text font fontSize color raycastTarget alignment horizontalOverflow
//                      verticalOverflow lineSpacing bestFit minSize maxSize outlineWidth
//                      outlineColor shadow shadowColor shadowOffset
//   Button             interactable transition targetGraphic normalColor highlightedColor
//                      pressedColor disabledColor colorMultiplier pressedScale
//   GridLayoutGroup    cellSize spacing padding ([left, right, top, bottom]) startCorner
//                      startAxis childAlignment constraint constraintCount
//   ContentSizeFitter  horizontalFit verticalFit
//   ScrollRect         content viewport horizontal vertical movementType elasticity inertia
//                      decelerationRate
//   Mask               showMaskGraphic;   RectMask2D (no fields)
//
// Templates build through ComponentRegistry::Instance(), so register there at start-up.
// Enumerations are written by name ("Filled", "Radial360") or by number. Sprites and fonts are
// resource paths; a missing one is logged with the node's path and the element draws without.
// References to other elements (a scroll view's content, a button's target graphic) are child
// paths from the component's own object, looked up when the object wakes.

namespace engine {

class ComponentRegistry;

void RegisterGuiComponents(ComponentRegistry& registry);

}  // namespace engine
