/*
 * Turns the fields of UI templates into live components. RegisterGuiComponents gives the registry,
 * for each UI component and the rect transform, a name, a list of field names and, where there are
 * fields, a reader. A reader takes its values from a FieldReader and passes them to the
 * component's setters, mostly with a default, so a template needs to list just what differs.
 * EnumField and LoadField do the shared work for enumerations and resources; both report a bad
 * value through Fail and still return something usable, so one wrong field does not stop the rest
 * from being read.
 */
#include "engine/gui/GuiComponents.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/math/Quaternion.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/Mask.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SafeArea.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"

namespace engine {
namespace {

// An enumeration field by name or by number; a bad value is logged and the fallback kept.
template <class E, size_t N>
E EnumField(const FieldReader& f, std::string_view field,
            const std::array<std::string_view, N>& names, E fallback) {
    const nlohmann::json* raw = f.Raw(field);
    // An absent field is normal and returns the fallback without a log entry; Fail is kept for
    // values that are present but wrong.
    if (!raw) {
        return fallback;
    }
    // The number is the enumerator's value and must lie in 0..N-1. With the three image types, 1
    // gives Sliced, while 3 or -1 drops through to Fail. A fraction such as 1.5 is neither an
    // integer nor a string, so it ends there too.
    if (raw->is_number_integer()) {
        const int value = raw->get<int>();
        if (value >= 0 && static_cast<size_t>(value) < N) {
            return static_cast<E>(value);
        }
    } else if (raw->is_string()) {
        const std::string text = raw->get<std::string>();
        for (size_t i = 0; i < N; ++i) {
            // The match is exact, case included: "sliced" does not find "Sliced".
            if (names[i] == text) {
                // The position in the table becomes the enumerator, so each table must list its
                // names in the order the enum declares them, starting from 0 and without gaps.
                // Reordering one side alone would silently select the wrong value.
                return static_cast<E>(i);
            }
        }
    }
    f.Fail(field, "is not one of the allowed values");
    return fallback;
}

// Shared by a text's alignment and a grid's childAlignment, and cast by position to TextAnchor:
// rows run from upper to lower, left to right within a row, so "MiddleCenter" is 4.
constexpr std::array<std::string_view, 9> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};

// Reader of the "rect" transform kind. It takes the base Transform and casts down; any other
// transform is left untouched. Apart from the two offsets, each property is written even when its
// field is absent, so an empty template gives a 100 x 100 element centred on its parent's middle.
void ReadRect(Transform& t, const FieldReader& f) {
    auto* rt = dynamic_cast<RectTransform*>(&t);
    if (!rt) {
        return;
    }
    rt->SetAnchors(f.Vec2("anchorMin", {0.5f, 0.5f}), f.Vec2("anchorMax", {0.5f, 0.5f}));
    rt->SetPivot(f.Vec2("pivot", {0.5f, 0.5f}));
    rt->SetSizeDelta(f.Vec2("sizeDelta", {100.0f, 100.0f}));
    const Vector2 position = f.Vec2("anchoredPosition", {0.0f, 0.0f});
    // The depth comes from its own "z" field because anchoredPosition holds just two numbers.
    rt->SetAnchoredPosition3D({position.x, position.y, f.Float("z", 0.0f)});
    // Offsets (edge distances) win over size and position when given.
    if (f.Has("offsetMin")) {
        // Must stay below the anchors, pivot, size and position: set earlier, the offset would be
        // overwritten by them. Either offset may be given without the other.
        rt->SetOffsetMin(f.Vec2("offsetMin"));
    }
    if (f.Has("offsetMax")) {
        rt->SetOffsetMax(f.Vec2("offsetMax"));
    }
    rt->SetLocalRotation(Quaternion::Euler(f.Vec3("rotation", Vector3::zero())));
    rt->SetLocalScale(f.Vec3("scale", Vector3::one()));
}

// Loads the resource a field names. An absent field or an empty path means "none" and gives null
// quietly; a path that doesn't load also gives null but is reported, with `what` naming the kind
// in the message, as in: no sprite "ui/frame". Callers pass the result straight to a setter, so
// null reaches the component in both cases.
template <class T>
std::shared_ptr<const T> LoadField(const FieldReader& f, std::string_view field, const char* what) {
    if (!f.Has(field)) {
        return nullptr;
    }
    const std::string path = f.String(field);
    if (path.empty()) {
        return nullptr;
    }
    auto loaded = Resources::Load<T>(path);
    if (!loaded) {
        f.Fail(field, std::string("no ") + what + " \"" + path + "\"");
    }
    return loaded;
}

// The fill settings are stored whatever the image type, so a template may carry them on an image
// that is not Filled.
void ReadImage(Image& image, const FieldReader& f) {
    image.SetSprite(LoadField<Sprite>(f, "sprite", "sprite"));
    image.SetColor(f.ColorValue("color", Color::white()));
    image.SetRaycastTarget(f.Bool("raycastTarget", true));
    image.SetType(EnumField(f, "imageType",
                            std::array<std::string_view, 3>{"Simple", "Sliced", "Filled"},
                            Image::Type::Simple));
    image.SetFillMethod(
        EnumField(f, "fillMethod",
                  std::array<std::string_view, 5>{"Horizontal", "Vertical", "Radial90", "Radial180",
                                                  "Radial360"},
                  FillMethod::Radial360));
    // A plain number with no table of names and no range check here, unlike fillMethod above it.
    image.SetFillOrigin(f.Int("fillOrigin", 0));
    image.SetFillAmount(f.Float("fillAmount", 1.0f));
    image.SetFillClockwise(f.Bool("fillClockwise", true));
    image.SetPreserveAspect(f.Bool("preserveAspect", false));
    image.SetFillCenter(f.Bool("fillCenter", true));
    image.SetPixelsPerUnitMultiplier(f.Float("pixelsPerUnitMultiplier", 1.0f));
    // An action carried out once during reading, not a stored setting. It comes last so that the
    // sprite and the pixel multiplier are already in place.
    if (f.Bool("nativeSize", false)) {
        image.SetNativeSize();
    }
}

void ReadText(Text& text, const FieldReader& f) {
    text.SetText(f.String("text"));
    text.SetFont(LoadField<Font>(f, "font", "font"));
    text.SetFontSize(f.Int("fontSize", 14));
    text.SetColor(f.ColorValue("color", Color::white()));
    text.SetRaycastTarget(f.Bool("raycastTarget", true));
    text.SetAlignment(EnumField(f, "alignment", kAnchors, TextAnchor::UpperLeft));
    text.SetHorizontalOverflow(EnumField(f, "horizontalOverflow",
                                         std::array<std::string_view, 2>{"Wrap", "Overflow"},
                                         Text::HorizontalOverflow::Wrap));
    text.SetVerticalOverflow(EnumField(f, "verticalOverflow",
                                       std::array<std::string_view, 2>{"Truncate", "Overflow"},
                                       Text::VerticalOverflow::Truncate));
    text.SetLineSpacing(f.Float("lineSpacing", 1.0f));
    text.SetResizeTextForBestFit(f.Bool("bestFit", false));
    text.SetResizeTextMinSize(f.Int("minSize", 10));
    text.SetResizeTextMaxSize(f.Int("maxSize", 40));
    // Either field is enough to ask for an outline, and the other takes its default: outlineColor
    // alone gives a width of 0.2, outlineWidth alone gives black. With neither, SetOutline is not
    // called.
    if (f.Has("outlineWidth") || f.Has("outlineColor")) {
        text.SetOutline(f.Float("outlineWidth", 0.2f),
                        f.ColorValue("outlineColor", Color::black()));
    }
    // Here the flag decides: shadowColor and shadowOffset have no effect unless "shadow" is true.
    if (f.Bool("shadow", false)) {
        text.SetShadow(true, f.ColorValue("shadowColor", {0, 0, 0, 0.5f}),
                       f.Vec2("shadowOffset", {1, -1}));
    }
}

void ReadButton(Button& button, const FieldReader& f) {
    button.SetInteractable(f.Bool("interactable", true));
    button.SetTransition(EnumField(f, "transition",
                                   std::array<std::string_view, 3>{"None", "ColorTint", "Scale"},
                                   Button::Transition::ColorTint));
    // Passed on as a path, not resolved to a graphic here. Without the field the button keeps its
    // own default.
    if (f.Has("targetGraphic")) {
        button.SetTargetGraphicPath(f.String("targetGraphic"));
    }
    // Starts from the block's built-in colours and uses each as the default of its own field, so a
    // template that sets just pressedColor keeps the other values. The finished block is then
    // handed over in one call.
    Button::ColorBlock colors;
    colors.normalColor = f.ColorValue("normalColor", colors.normalColor);
    colors.highlightedColor = f.ColorValue("highlightedColor", colors.highlightedColor);
    colors.pressedColor = f.ColorValue("pressedColor", colors.pressedColor);
    colors.disabledColor = f.ColorValue("disabledColor", colors.disabledColor);
    colors.colorMultiplier = f.Float("colorMultiplier", colors.colorMultiplier);
    button.SetColors(colors);
    button.SetPressedScale(f.Float("pressedScale", 0.9f));
}

void ReadGrid(GridLayoutGroup& grid, const FieldReader& f) {
    grid.SetCellSize(f.Vec2("cellSize", {100, 100}));
    grid.SetSpacing(f.Vec2("spacing", {0, 0}));
    if (f.Has("padding")) {
        // [left, right, top, bottom]
        const std::vector<float> p = f.FloatList("padding");
        // The order is that of RectOffset's members, since the braces fill them by position: [10,
        // 20, 5, 5] gives 30 units of horizontal padding and 10 of vertical. Any other count is
        // reported and leaves the padding as it was, which is zero on a new grid.
        if (p.size() == 4) {
            grid.SetPadding({p[0], p[1], p[2], p[3]});
        } else {
            f.Fail("padding", "needs four numbers: left, right, top, bottom");
        }
    }
    grid.SetStartCorner(EnumField(
        f, "startCorner",
        std::array<std::string_view, 4>{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"},
        GridLayoutGroup::Corner::UpperLeft));
    grid.SetStartAxis(EnumField(f, "startAxis",
                                std::array<std::string_view, 2>{"Horizontal", "Vertical"},
                                GridLayoutGroup::Axis::Horizontal));
    grid.SetChildAlignment(EnumField(f, "childAlignment", kAnchors, TextAnchor::UpperLeft));
    grid.SetConstraint(
        EnumField(f, "constraint",
                  std::array<std::string_view, 3>{"Flexible", "FixedColumnCount", "FixedRowCount"},
                  GridLayoutGroup::Constraint::Flexible));
    // The setter raises anything below 1 to 1, so a 0 in a template gives one column or row. The
    // count is stored even when the constraint is Flexible.
    grid.SetConstraintCount(f.Int("constraintCount", 2));
}

void ReadScroll(ScrollRect& scroll, const FieldReader& f) {
    // Content and viewport are kept as paths; no object is looked up while the fields are read.
    scroll.SetContentPath(f.String("content"));
    scroll.SetViewportPath(f.String("viewport"));
    scroll.SetHorizontal(f.Bool("horizontal", true));
    scroll.SetVertical(f.Bool("vertical", true));
    scroll.SetMovementType(EnumField(
        f, "movementType", std::array<std::string_view, 3>{"Unrestricted", "Elastic", "Clamped"},
        ScrollRect::MovementType::Elastic));
    scroll.SetElasticity(f.Float("elasticity", 0.1f));
    scroll.SetInertia(f.Bool("inertia", true));
    scroll.SetDecelerationRate(f.Float("decelerationRate", 0.135f));
}

}  // namespace

// Each list of field names mirrors the keys its reader asks for, so a new field belongs in both
// places. Template names are plain strings, independent of the C++ class names: renaming one here
// breaks the templates that use it.
void RegisterGuiComponents(ComponentRegistry& registry) {
    registry.RegisterTransformKind(
        "rect",
        {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "z", "offsetMin",
         "offsetMax", "rotation", "scale"},
        [] { return std::make_unique<RectTransform>(); }, ReadRect);

    registry.Register<Canvas>(
        "Canvas",
        {"renderMode", "sortingOrder", "overrideSorting", "planeDistance", "referencePixelsPerUnit",
         "worldCamera"},
        [](Canvas& c, const FieldReader& f) {
            c.SetRenderMode(EnumField(f, "renderMode",
                                      std::array<std::string_view, 3>{
                                          "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"},
                                      RenderMode::ScreenSpaceOverlay));
            c.SetSortingOrder(f.Int("sortingOrder", 0));
            c.SetOverrideSorting(f.Bool("overrideSorting", false));
            c.SetPlaneDistance(f.Float("planeDistance", 100.0f));
            c.SetReferencePixelsPerUnit(f.Float("referencePixelsPerUnit", 100.0f));
            // Just the name is stored; the canvas looks the object up when it first needs the
            // camera, so that object need not exist yet at this point.
            if (f.Has("worldCamera")) {
                c.SetWorldCameraName(f.String("worldCamera"));
            }
        });
    registry.Register<CanvasScaler>(
        "CanvasScaler",
        {"uiScaleMode", "referenceResolution", "screenMatchMode", "matchWidthOrHeight",
         "scaleFactor", "referencePixelsPerUnit"},
        [](CanvasScaler& s, const FieldReader& f) {
            // The settings of both modes are stored, but the mode decides which count. With the
            // defaults the scale follows the width alone: a screen 1500 pixels wide over the
            // reference 750 gives 2. In ConstantPixelSize scaleFactor is used instead, and a value
            // of 0 or less becomes 1.
            s.SetUiScaleMode(EnumField(
                f, "uiScaleMode",
                std::array<std::string_view, 2>{"ConstantPixelSize", "ScaleWithScreenSize"},
                CanvasScaler::ScaleMode::ScaleWithScreenSize));
            s.SetReferenceResolution(f.Vec2("referenceResolution", {750, 1334}));
            s.SetScreenMatchMode(
                EnumField(f, "screenMatchMode",
                          std::array<std::string_view, 3>{"MatchWidthOrHeight", "Expand", "Shrink"},
                          CanvasScaler::ScreenMatchMode::MatchWidthOrHeight));
            s.SetMatchWidthOrHeight(f.Float("matchWidthOrHeight", 0.0f));
            s.SetScaleFactor(f.Float("scaleFactor", 1.0f));
            s.SetReferencePixelsPerUnit(f.Float("referencePixelsPerUnit", 100.0f));
        });
    registry.Register<CanvasGroup>(
        "CanvasGroup", {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"},
        [](CanvasGroup& g, const FieldReader& f) {
            // With these defaults a group has no effect on the elements below it until a field
            // says otherwise.
            g.SetAlpha(f.Float("alpha", 1.0f));
            g.SetInteractable(f.Bool("interactable", true));
            g.SetBlocksRaycasts(f.Bool("blocksRaycasts", true));
            g.SetIgnoreParentGroups(f.Bool("ignoreParentGroups", false));
        });
    registry.Register<Image>(
        "Image",
        {"sprite", "color", "raycastTarget", "imageType", "fillMethod", "fillOrigin", "fillAmount",
         "fillClockwise", "preserveAspect", "fillCenter", "pixelsPerUnitMultiplier", "nativeSize"},
        ReadImage);
    registry.Register<Text>(
        "Text",
        {"text", "font", "fontSize", "color", "raycastTarget", "alignment", "horizontalOverflow",
         "verticalOverflow", "lineSpacing", "bestFit", "minSize", "maxSize", "outlineWidth",
         "outlineColor", "shadow", "shadowColor", "shadowOffset"},
        ReadText);
    registry.Register<Button>(
        "Button",
        {"interactable", "transition", "targetGraphic", "normalColor", "highlightedColor",
         "pressedColor", "disabledColor", "colorMultiplier", "pressedScale"},
        ReadButton);
    registry.Register<GridLayoutGroup>(
        "GridLayoutGroup",
        {"cellSize", "spacing", "padding", "startCorner", "startAxis", "childAlignment",
         "constraint", "constraintCount"},
        ReadGrid);
    registry.Register<ContentSizeFitter>(
        "ContentSizeFitter", {"horizontalFit", "verticalFit"},
        [](ContentSizeFitter& c, const FieldReader& f) {
            // One table serves both axes. Each defaults to Unconstrained, so a template must ask
            // for PreferredSize on the axis that should follow the content.
            constexpr std::array<std::string_view, 2> kModes{"Unconstrained", "PreferredSize"};
            c.SetHorizontalFit(
                EnumField(f, "horizontalFit", kModes, ContentSizeFitter::FitMode::Unconstrained));
            c.SetVerticalFit(
                EnumField(f, "verticalFit", kModes, ContentSizeFitter::FitMode::Unconstrained));
        });
    registry.Register<ScrollRect>("ScrollRect",
                                  {"content", "viewport", "horizontal", "vertical", "movementType",
                                   "elasticity", "inertia", "decelerationRate"},
                                  ReadScroll);
    registry.Register<Mask>("Mask", {"showMaskGraphic"}, [](Mask& m, const FieldReader& f) {
        // When false, the mask's own graphic is not drawn but still catches the pointer.
        m.SetShowMaskGraphic(f.Bool("showMaskGraphic", true));
    });
    // This component and the next take no fields, so they are registered with an empty list and no
    // reader.
    registry.Register<RectMask2D>("RectMask2D", {});
    registry.Register<SafeArea>("SafeArea", {});
}

}  // namespace engine
