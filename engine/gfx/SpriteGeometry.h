#pragma once
// SpriteGeometry: the quads of a sprite drawn into a rectangle — simple (stretched or with its
// aspect kept), sliced (9-slice: corners keep their size, edges and centre stretch) and
// filled (a share of the image shown horizontally, vertically or as a radial wipe).
// Geometry is appended to `out` in the rectangle's own pixels.

#include "engine/core/Color.h"
#include "engine/gfx/Mesh2D.h"
#include "engine/gfx/Rect.h"
#include "engine/gfx/Sprite.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts, per method (values as integers in templates):
//   Horizontal: 0 Left, 1 Right            Vertical: 0 Bottom, 1 Top
//   Radial90:   0 BottomLeft, 1 TopLeft, 2 TopRight, 3 BottomRight (the wipe's pivot corner)
//   Radial180:  0 Bottom, 1 Left, 2 Top, 3 Right (the pivot edge)
//   Radial360:  0 Bottom, 1 Right, 2 Top, 3 Left (where the wipe starts)
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1, Bottom = 0, Top = 1;
inline constexpr int BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3;
}  // namespace FillOrigin

class SpriteGeometry {
public:
    // The whole sprite stretched over `rect` (with preserveAspect: fitted and centred).
    // A null sprite draws a plain coloured rectangle.
    static void Simple(const Sprite* sprite, const Rect& rect, Color color, bool preserveAspect,
                       Mesh2D& out);
    // 9-slice by the sprite's border, scaled by borderScale (corners shrink together when the
    // rectangle is smaller than the borders). Without a border this is Simple.
    static void Sliced(const Sprite* sprite, const Rect& rect, Color color, bool fillCenter,
                       float borderScale, Mesh2D& out);
    // `amount` in [0, 1] of the sprite, cut by `method` from `origin`; radial wipes run
    // clockwise unless told otherwise.
    static void Filled(const Sprite* sprite, const Rect& rect, Color color, FillMethod method,
                       int origin, float amount, bool clockwise, Mesh2D& out);
};

}  // namespace engine
