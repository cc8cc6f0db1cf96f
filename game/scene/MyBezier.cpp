/*
 * Samples a smooth curve through given points. GetTrackPoint pads the points with
 * PathControlPointGenerator and evaluates the result with Interp, which needs a neighbour on both
 * sides of each segment.
 */
#include "game/scene/MyBezier.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

std::vector<Vector3> MyBezier::PathControlPointGenerator(std::span<const Vector3> points) {
    const size_t n = points.size();
    // One extra control point before and after the given ones.
    std::vector<Vector3> c;
    c.reserve(n + 2);
    c.emplace_back();
    c.insert(c.end(), points.begin(), points.end());
    c.emplace_back();
    if (n == 0) {
        return c;
    }
    if (n == 1) {
        c[0] = c[1];
        c[2] = c[1];
        return c;
    }
    // Mirrors the neighbour across the end point: points at x 0 and 2 get an extra control at x
    // -2.
    c[0] = c[1] + (c[1] - c[2]);
    c[n + 1] = c[n] + (c[n] - c[n - 1]);
    if (c[1] == c[n] && n >= 2) {
        // A closed path wraps around instead of extending straight.
        c[0] = c[n - 1];
        c[n + 1] = c[2];
    }
    return c;
}

Vector3 MyBezier::Interp(std::span<const Vector3> c, float t) {
    const int sections = static_cast<int>(c.size()) - 3;
    if (sections < 1) {
        return c.empty() ? Vector3::zero() : c[c.size() / 2];
    }
    // Picks the segment, then u is the position inside it. Five controls make two segments, so t
    // 0.75 gives segment 1 and u 0.5. The upper clamp keeps t 1 in the last segment, and the curve
    // runs from c[1] to the second-to-last control.
    const int i =
        std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
    const int at = std::max(i, 0);
    const float u = t * static_cast<float>(sections) - static_cast<float>(at);
    const Vector3 a = c[static_cast<size_t>(at)];
    const Vector3 b = c[static_cast<size_t>(at + 1)];
    const Vector3 e = c[static_cast<size_t>(at + 2)];
    const Vector3 f = c[static_cast<size_t>(at + 3)];
    return ((-a + b * 3.0f - e * 3.0f + f) * (u * u * u) +
            (a * 2.0f - b * 5.0f + e * 4.0f - f) * (u * u) + (e - a) * u + b * 2.0f) *
           0.5f;
}

std::vector<Vector3> MyBezier::GetTrackPoint(std::span<const Vector3> points) {
    const std::vector<Vector3> c = PathControlPointGenerator(points);
    const size_t m = points.size() * static_cast<size_t>(std::max(baseCount, 1));
    std::vector<Vector3> result(m);
    if (m == 0) {
        return result;
    }
    // Three points at baseCount 5 give 15 samples, the inner ones at t 1/15 to 13/15; both ends
    // are copied from the input.
    for (size_t i = 1; i + 1 < m; ++i) {
        result[i] = Interp(c, static_cast<float>(i) / static_cast<float>(m));
    }
    result[0] = points.front();
    result[m - 1] = points.back();
    return result;
}
