#pragma once
// TextGeometry: turns laid-out glyphs into 2D quads (for DrawList2D with Material2D::Text and
// the font's atlas). A drop shadow is the same text appended first, offset and dark.

#include "engine/core/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/gfx/Mesh2D.h"
#include "engine/gfx/TextLayout.h"

namespace engine {

class TextGeometry {
public:
    // The glyph quads of `layout`, moved by `offset` pixels, in `color`.
    static void Append(const TextLayoutResult& layout, Color color, Vector2 offset, Mesh2D& out);
};

}  // namespace engine
