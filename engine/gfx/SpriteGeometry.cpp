/*
 * Builds the triangles of a sprite drawn in a rectangle and appends them to a mesh, leaving its
 * earlier content in place. Stretched, sliced and straight-edged fills end in AddRectQuad, while
 * radial fills turn origin, amount and direction into a start angle and a signed sweep for
 * AddSector. Texture coordinates follow the positions, so a partial fill cuts the image instead of
 * squeezing it. Angles are in degrees, counterclockwise from the right, with y pointing up.
 */
#include "engine/gfx/SpriteGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {
namespace {

// Without a sprite the full 0 to 1 range is used, so plain rectangles take the same path.
Rect UvOf(const Sprite* sprite) {
    return sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
}

// Maps a point of `rect` to the matching texture coordinate of `uv`.
Vector2 MapUv(const Rect& rect, const Rect& uv, Vector2 p) {
    // A rectangle with no width or height maps its points to the low edge of `uv` instead of
    // dividing by zero.
    float tx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0.0f;
    float ty = rect.height != 0 ? (p.y - rect.y) / rect.height : 0.0f;
    return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}

// Flat or inverted rectangles add nothing; Sliced relies on this to lose the rows and columns of
// zero borders.
void AddRectQuad(Mesh2D& out, const Rect& pos, const Rect& uv, Color color) {
    if (pos.width <= 0 || pos.height <= 0) {
        return;
    }
    out.AddQuad({{pos.xMin(), pos.yMin()}, {uv.xMin(), uv.yMin()}, color},
                {{pos.xMax(), pos.yMin()}, {uv.xMax(), uv.yMin()}, color},
                {{pos.xMax(), pos.yMax()}, {uv.xMax(), uv.yMax()}, color},
                {{pos.xMin(), pos.yMax()}, {uv.xMin(), uv.yMax()}, color});
}

// Where a ray from `c` (inside or on the edge of `rect`) at `degrees` leaves the rectangle.
Vector2 RayExit(const Rect& rect, Vector2 c, float degrees) {
    // The direction has length 1, so t is a distance in pixels and the nearer edge is the exit.
    // Components under 1e-6 count as zero: at 90 degrees the cosine can come out as a tiny
    // negative number, and from a pivot on the left edge dividing by it would give t = 0 and
    // collapse the ray onto the pivot.
    float dx = std::cos(degrees * Mathf::Deg2Rad);
    float dy = std::sin(degrees * Mathf::Deg2Rad);
    float t = 1e30f;
    if (dx > 1e-6f) {
        t = std::min(t, (rect.xMax() - c.x) / dx);
    } else if (dx < -1e-6f) {
        t = std::min(t, (rect.xMin() - c.x) / dx);
    }
    if (dy > 1e-6f) {
        t = std::min(t, (rect.yMax() - c.y) / dy);
    } else if (dy < -1e-6f) {
        t = std::min(t, (rect.yMin() - c.y) / dy);
    }
    if (t > 1e29f) {
        t = 0.0f;
    }
    return {c.x + dx * t, c.y + dy * t};
}

// A triangle fan from `c` over the part of `rect` swept from `start` by `sweep` degrees
// (negative = clockwise).
void AddSector(Mesh2D& out, const Rect& rect, const Rect& uv, Color color, Vector2 c, float start,
               float sweep) {
    const float span = std::fabs(sweep);
    if (span <= 0.0f) {
        return;
    }
    std::array<std::pair<float, Vector2>, 4> corners;
    int cornerCount = 0;
    const Vector2 all[4] = {
        rect.min(), {rect.xMax(), rect.yMin()}, rect.max(), {rect.xMin(), rect.yMax()}};
    for (const Vector2& k : all) {
        Vector2 d = k - c;
        // A pivot on a corner has no direction towards that corner, so it is left out.
        if (d.sqrMagnitude() < 1e-8f) {
            continue;
        }
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // How far along the sweep the corner lies, wrapped into one turn because atan2 gives -180
        // to 180: clockwise from 270, a corner at -166 gives 436, hence 76 degrees.
        float delta = Mathf::Repeat360(sweep < 0 ? start - angle : angle - start);
        // Corners at either end of the sweep are skipped: RayExit supplies those points, and a
        // repeat would add an empty triangle.
        if (delta > 1e-4f && delta < span - 1e-4f) {
            corners[cornerCount++] = {delta, k};
        }
    }
    // At most four: a plain insertion sort by how far along the sweep each corner lies.
    for (int i = 1; i < cornerCount; ++i) {
        for (int j = i; j > 0 && corners[j].first < corners[j - 1].first; --j) {
            std::swap(corners[j], corners[j - 1]);
        }
    }

    // Indices count from the vertices already in the mesh, since several shapes may share it.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back({c, MapUv(rect, uv, c), color});
    auto addPoint = [&](Vector2 p) { out.vertices.push_back({p, MapUv(rect, uv, p), color}); };
    // For a 200 by 100 rectangle at (0, 0), pivoted bottom left, clockwise with amount 0.75, the
    // rim runs from (0, 100) over the corner (200, 100) to about (200, 83), giving two triangles.
    // With amount 0.5 it ends at (100, 100), before the corner, giving one.
    addPoint(RayExit(rect, c, start));
    for (int i = 0; i < cornerCount; ++i) {
        addPoint(corners[i].second);
    }
    addPoint(RayExit(rect, c, start + sweep));
    const auto last = static_cast<std::uint32_t>(out.vertices.size());
    for (std::uint32_t i = base + 1; i + 1 < last; ++i) {
        out.indices.insert(out.indices.end(), {base, i, i + 1});
    }
}

}  // namespace

void SpriteGeometry::Simple(const Sprite* sprite, const Rect& rect, Color color,
                            bool preserveAspect, Mesh2D& out) {
    Rect pos = rect;
    if (preserveAspect && sprite && sprite->rect().width > 0 && sprite->rect().height > 0 &&
        rect.width > 0 && rect.height > 0) {
        float spriteAspect = sprite->rect().width / sprite->rect().height;
        float rectAspect = rect.width / rect.height;
        // A sprite relatively wider than the rectangle keeps the full width: aspect 2 in 100 by
        // 100 gives height 50, starting 25 up.
        if (spriteAspect > rectAspect) {
            float h = rect.width / spriteAspect;
            pos = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
        } else {
            float w = rect.height * spriteAspect;
            pos = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
        }
    }
    AddRectQuad(out, pos, UvOf(sprite), color);
}

void SpriteGeometry::Sliced(const Sprite* sprite, const Rect& rect, Color color, bool fillCenter,
                            float borderScale, Mesh2D& out) {
    if (!sprite || sprite->border().IsZero() || !sprite->texture()) {
        Simple(sprite, rect, color, false, out);
        return;
    }
    const SpriteBorder& b = sprite->border();
    const Rect uv = sprite->uvRect();
    const float texW = static_cast<float>(sprite->texture()->width());
    const float texH = static_cast<float>(sprite->texture()->height());
    float l = b.left * borderScale;
    float r = b.right * borderScale;
    float bo = b.bottom * borderScale;
    float t = b.top * borderScale;
    // Borders wider than the rectangle shrink together.
    if (l + r > rect.width && l + r > 0) {
        // Borders of 20 and 20 in a width of 30 become 15 and 15, and the middle column vanishes.
        float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (bo + t > rect.height && bo + t > 0) {
        float k = rect.height / (bo + t);
        bo *= k;
        t *= k;
    }
    const float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bo, rect.yMax() - t, rect.yMax()};
    // Texture cuts use the unscaled border, divided by the whole texture's size because `uv` is a
    // share of that texture. Scaled or shrunken corners therefore still show their full image.
    const float us[4] = {uv.xMin(), uv.xMin() + b.left / texW, uv.xMax() - b.right / texW,
                         uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + b.bottom / texH, uv.yMax() - b.top / texH,
                         uv.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) {
                continue;
            }
            AddRectQuad(out, Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]),
                        Rect::MinMax(us[col], vs[row], us[col + 1], vs[row + 1]), color);
        }
    }
}

void SpriteGeometry::Filled(const Sprite* sprite, const Rect& rect, Color color, FillMethod method,
                            int origin, float amount, bool clockwise, Mesh2D& out) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    const Rect uv = UvOf(sprite);
    switch (method) {
        case FillMethod::Horizontal: {
            float w = rect.width * amount;
            // An origin other than Right fills from the left. With Right and amount 0.25 of a 200
            // wide rectangle, the last 50 pixels show the last quarter of the image.
            Rect pos = origin == FillOrigin::Right ? Rect{rect.xMax() - w, rect.y, w, rect.height}
                                                   : Rect{rect.x, rect.y, w, rect.height};
            AddRectQuad(out, pos,
                        Rect::MinMax(MapUv(rect, uv, pos.min()).x, uv.yMin(),
                                     MapUv(rect, uv, pos.max()).x, uv.yMax()),
                        color);
            return;
        }
        case FillMethod::Vertical: {
            float h = rect.height * amount;
            Rect pos = origin == FillOrigin::Top ? Rect{rect.x, rect.yMax() - h, rect.width, h}
                                                 : Rect{rect.x, rect.y, rect.width, h};
            AddRectQuad(out, pos,
                        Rect::MinMax(uv.xMin(), MapUv(rect, uv, pos.min()).y, uv.xMax(),
                                     MapUv(rect, uv, pos.max()).y),
                        color);
            return;
        }
        case FillMethod::Radial90: {
            // Pivot corner and the direction into the rectangle from it.
            static constexpr float kInward[4] = {45.0f, -45.0f, -135.0f, 135.0f};
            const Vector2 pivots[4] = {
                rect.min(), {rect.xMin(), rect.yMax()}, rect.max(), {rect.xMax(), rect.yMin()}};
            int o = std::clamp(origin, 0, 3);
            float sweep = 90.0f * amount;
            // The sweep starts 45 degrees to one side of the inward direction and passes over it:
            // from the bottom left, clockwise runs from 90 down to 0, counterclockwise from 0 up
            // to 90.
            float start = clockwise ? kInward[o] + 45.0f : kInward[o] - 45.0f;
            AddSector(out, rect, uv, color, pivots[o], start, clockwise ? -sweep : sweep);
            return;
        }
        case FillMethod::Radial180: {
            static constexpr float kInward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
            const Vector2 c = rect.center();
            const Vector2 pivots[4] = {
                {c.x, rect.yMin()}, {rect.xMin(), c.y}, {c.x, rect.yMax()}, {rect.xMax(), c.y}};
            int o = std::clamp(origin, 0, 3);
            float sweep = 180.0f * amount;
            float start = clockwise ? kInward[o] + 90.0f : kInward[o] - 90.0f;
            AddSector(out, rect, uv, color, pivots[o], start, clockwise ? -sweep : sweep);
            return;
        }
        case FillMethod::Radial360: {
            static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            int o = std::clamp(origin, 0, 3);
            // A full turn starts and ends on the same ray, with the four corners between two equal
            // rim points.
            float sweep = 360.0f * amount;
            AddSector(out, rect, uv, color, rect.center(), kStart[o], clockwise ? -sweep : sweep);
            return;
        }
    }
}

}  // namespace engine
