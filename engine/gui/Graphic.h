#pragma once
// Graphic: base of the UI elements that draw (Image, Text). It owns the colour, whether the
// element catches the pointer, and a tint that controls (a button's press feedback) lay over
// the colour without changing it.
//
// Geometry is built in the element's own canvas units (the RectTransform's rect, pivot at the
// origin); the UI overlay moves it to the screen.

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/gfx/DrawList2D.h"
#include "engine/gfx/Mesh2D.h"
#include "engine/gui/UiRole.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

class Graphic : public Component {
public:
    unsigned uiRoles() const override { return kUiGraphic; }
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    // Shortcut for fades: sets the alpha of the colour only.
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // Multiplies the colour when drawn (white = none); set by controls' colour transitions.
    Color tint() const { return tint_; }
    void SetTint(Color value) { tint_ = value; }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) the element; null outside any canvas.
    Canvas* canvas() const;

    // ---- Drawing (the overlay calls these)
    // Appends the element's geometry in its own space, coloured by color() (not the tint).
    virtual void BuildMesh(Mesh2D& out) = 0;
    // The texture to draw with; null = white.
    virtual const Texture* mainTexture() const { return nullptr; }
    virtual Material2D material() const { return {}; }
    // Whether a point of the element's own space catches the pointer (default: in the rect).
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
