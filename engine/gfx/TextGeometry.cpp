/*
 * Appends one quad per laid-out glyph, in layout order, adding the offset to positions but not to
 * texture coordinates. The mesh is not cleared, so several calls can build up one mesh.
 */
#include "engine/gfx/TextGeometry.h"

namespace engine {

void TextGeometry::Append(const TextLayoutResult& layout, Color color, Vector2 offset,
                          Mesh2D& out) {
    for (const GlyphQuad& q : layout.quads) {
        const Rect& p = q.position;
        const Rect& uv = q.uv;
        out.AddQuad({{p.xMin() + offset.x, p.yMin() + offset.y}, {uv.xMin(), uv.yMin()}, color},
                    {{p.xMax() + offset.x, p.yMin() + offset.y}, {uv.xMax(), uv.yMin()}, color},
                    {{p.xMax() + offset.x, p.yMax() + offset.y}, {uv.xMax(), uv.yMax()}, color},
                    {{p.xMin() + offset.x, p.yMax() + offset.y}, {uv.xMin(), uv.yMax()}, color});
    }
}

}  // namespace engine
