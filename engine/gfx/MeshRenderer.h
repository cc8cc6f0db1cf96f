#pragma once
// MeshRenderer: draws the object's MeshFilter mesh with a simple material — a colour, lit by
// the directional light or unlit, opaque or see-through (alpha below 1 fades it), casting and
// receiving shadows. Objects with the same mesh and material kind are drawn together.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/ComponentList.h"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer : public Component, public ComponentList<MeshRenderer> {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Just the alpha (fades).
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool lit() const { return lit_; }
    void SetLit(bool lit) { lit_ = lit; }
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool value) { castShadows_ = value; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool value) { receiveShadows_ = value; }
    // Drawn blended after the opaque objects (also whenever alpha < 1).
    bool transparent() const { return transparent_ || color_.a < 0.999f; }
    void SetTransparent(bool value) { transparent_ = value; }
    // Orders see-through objects at the same distance (higher draws later).
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The mesh of the object's MeshFilter, or null.
    const Mesh* mesh() const;

protected:
    void OnEnable() override { Join(); }
    void OnDisable() override { Leave(); }

private:
    Color color_ = Color::white();
    bool lit_ = true;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    bool transparent_ = false;
    int sortingOrder_ = 0;
    mutable ObjectRef<MeshFilter> filter_;
};

}  // namespace engine
