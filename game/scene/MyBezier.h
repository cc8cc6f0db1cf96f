#pragma once
// MyBezier: builds and samples the arc a product flies from its floor onto the conveyor. It
// is a Catmull-Rom spline through the given points (the name is historical); GetTrackPoint
// samples it at baseCount points per input point.

#include <span>
#include <vector>

#include "engine/core/math/Vector3.h"

class MyBezier {
public:
    static inline int baseCount = 5;  // samples per input point

    // count(points) * baseCount samples of the spline through `points`, first and last exact.
    static std::vector<engine::Vector3> GetTrackPoint(std::span<const engine::Vector3> points);
    // `points` with one extra control point at each end (wrapped for a closed path).
    static std::vector<engine::Vector3> PathControlPointGenerator(
        std::span<const engine::Vector3> points);
    // The point at t (0..1) of the spline with control points `c` (at least 4).
    static engine::Vector3 Interp(std::span<const engine::Vector3> c, float t);
};
