#pragma once
// Path: an authored path (a conveyor, a hatch chute) from template points given in the
// object's own space. Open or closed, straight or Catmull-Rom. Queries are in world space and
// follow the object when it moves, turns or scales.
//
// By distance, queries stop at the ends; by fraction of the length (0 = start, 1 = end),
// they loop. Both take another EndOfPath rule when asked.
//
// The world-space curve is cached and rebuilt only when the points or the object's transform
// change; a rebuild reuses its storage.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/tween/PathCurve.h"

namespace engine {

class Path : public Component {
public:
    // ---- Shape (local points)
    const std::vector<Vector3>& points() const { return points_; }
    void SetPoints(std::vector<Vector3> localPoints);
    bool closed() const { return closed_; }
    void SetClosed(bool closed);
    PathType type() const { return type_; }
    void SetType(PathType type);
    int resolution() const { return resolution_; }
    // Straight pieces per curved segment (at least 1).
    void SetResolution(int pieces);

    // ---- Queries (world space)
    float length() const;
    // The distance along the path of its point nearest to `worldPoint`.
    float GetClosestDistanceAlongPath(Vector3 worldPoint) const;
    Vector3 GetPointAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    Vector3 GetDirectionAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    Quaternion GetRotationAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    Vector3 GetPointAtFraction(float fraction, EndOfPath end = EndOfPath::Loop) const;
    Vector3 GetDirectionAtFraction(float fraction, EndOfPath end = EndOfPath::Loop) const;
    Quaternion GetRotationAtFraction(float fraction, EndOfPath end = EndOfPath::Loop) const;

    // The world-space curve behind the queries.
    const PathCurve& worldCurve() const;

private:
    std::vector<Vector3> points_;
    bool closed_ = false;
    PathType type_ = PathType::Linear;
    int resolution_ = PathCurve::kDefaultResolution;

    mutable PathCurve curve_;
    mutable std::vector<Vector3> worldPoints_;
    mutable Matrix4x4 builtFor_;
    mutable bool dirty_ = true;
};

}  // namespace engine
