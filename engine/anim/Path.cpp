/*
 * Keeps a path's points in the object's own space and answers queries from a world-space curve
 * built on demand. The setters only mark that curve stale; queries reach it through worldCurve(),
 * which rebuilds it when the shape or the object's matrix has changed. The cache is filled inside
 * const methods without a lock, so a query counts as a write when threads are involved.
 */
#include "engine/anim/Path.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Transform.h"

namespace engine {

void Path::SetPoints(std::vector<Vector3> localPoints) {
    points_ = std::move(localPoints);
    dirty_ = true;
}

void Path::SetClosed(bool closed) {
    closed_ = closed;
    dirty_ = true;
}

void Path::SetType(PathType type) {
    type_ = type;
    dirty_ = true;
}

void Path::SetResolution(int pieces) {
    // Zero or a negative count becomes 1, so a segment has at least one piece.
    resolution_ = std::max(pieces, 1);
    dirty_ = true;
}

const PathCurve& Path::worldCurve() const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    // The matrix is compared byte by byte, so the object's smallest move triggers a rebuild.
    // dirty_ starts true, which forces the first build before builtFor_ means anything.
    if (dirty_ || std::memcmp(m.m, builtFor_.m, sizeof(m.m)) != 0) {
        worldPoints_.resize(points_.size());
        for (size_t i = 0; i < points_.size(); ++i) {
            worldPoints_[i] = m.MultiplyPoint3x4(points_[i]);
        }
        curve_.Build(worldPoints_, type_, closed_, resolution_);
        builtFor_ = m;
        dirty_ = false;
    }
    // The reference is to the cached curve itself, so a later rebuild changes what a caller holds.
    return curve_;
}

float Path::length() const {
    return worldCurve().length();
}

float Path::GetClosestDistanceAlongPath(Vector3 worldPoint) const {
    return worldCurve().ClosestDistance(worldPoint);
}

Vector3 Path::GetPointAtDistance(float distance, EndOfPath end) const {
    const PathCurve& c = worldCurve();
    return c.empty() ? transform().position() : c.PointAtDistance(distance, end);
}

Vector3 Path::GetDirectionAtDistance(float distance, EndOfPath end) const {
    const PathCurve& c = worldCurve();
    // A direction needs two samples, while a position needs only one; with fewer the object's own
    // forward stands in.
    return c.samples().size() < 2 ? transform().forward() : c.DirectionAtDistance(distance, end);
}

Quaternion Path::GetRotationAtDistance(float distance, EndOfPath end) const {
    const PathCurve& c = worldCurve();
    return c.samples().size() < 2 ? transform().rotation() : c.RotationAtDistance(distance, end);
}

Vector3 Path::GetPointAtFraction(float fraction, EndOfPath end) const {
    // On a path 8 units long, 0.25 asks for distance 2 and 1.25 for distance 10, which the end
    // rule then brings back onto the path.
    return GetPointAtDistance(fraction * length(), end);
}

Vector3 Path::GetDirectionAtFraction(float fraction, EndOfPath end) const {
    return GetDirectionAtDistance(fraction * length(), end);
}

Quaternion Path::GetRotationAtFraction(float fraction, EndOfPath end) const {
    return GetRotationAtDistance(fraction * length(), end);
}

}  // namespace engine
