#pragma once
// PathCurve: a path through a list of points, straight between them or a smooth Catmull-Rom
// curve, sampled into a polyline so that distances along it are true arc lengths. Used by
// path tweens (constant speed along the curve) and by the authored Path component.
//
// Queries by distance take an end rule: Stop clamps to the ends, Loop wraps around, Reverse
// goes back and forth. Building reuses the storage of the previous build, so rebuilding a path
// of the same size does not allocate.

#include <span>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

enum class PathType { Linear, CatmullRom };
enum class EndOfPath { Stop, Loop, Reverse };

class PathCurve {
public:
    // Samples per curved segment when none is given.
    static constexpr int kDefaultResolution = 10;

    // A closed path also runs from the last point back to the first. `resolution` is the
    // number of straight pieces per segment of a Catmull-Rom curve (at least 1); linear paths
    // use the points as they are.
    void Build(std::span<const Vector3> points, PathType type, bool closed,
               int resolution = kDefaultResolution);
    void Clear();

    // No points at all; every query then answers with zero vectors.
    bool empty() const { return samples_.empty(); }
    bool closed() const { return closed_; }
    // Total length in world units.
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

    Vector3 PointAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    // The unit tangent in the direction of travel.
    Vector3 DirectionAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    // Looking along the direction, with +Y as close to up as the direction allows.
    Quaternion RotationAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;

    // Fractions of the length (0 = start, 1 = end); they loop by default.
    Vector3 PointAtFraction(float fraction, EndOfPath end = EndOfPath::Loop) const;
    Vector3 DirectionAtFraction(float fraction, EndOfPath end = EndOfPath::Loop) const;
    Quaternion RotationAtFraction(float fraction, EndOfPath end = EndOfPath::Loop) const;

    // The distance along the path of the path's point nearest to `point` (the first such
    // point when several are as near). Whole runs of pieces too far away to hold it are
    // passed over by their bounds, so a long path costs a few pieces near the point.
    float ClosestDistance(Vector3 point) const;

    // The sampled polyline (first sample = first point; a closed path ends where it began).
    const std::vector<Vector3>& samples() const { return samples_; }

private:
    // Brings a distance into [0, length] by the end rule.
    float Resolve(float distance, EndOfPath end) const;
    // The polyline piece holding the distance: its index and the fraction along it.
    size_t PieceAt(float distance, float& fraction) const;

    // A ball around each run of kRunPieces pieces (the last run may be shorter).
    struct RunBounds {
        Vector3 center;
        float radius = 0.0f;
    };
    static constexpr size_t kRunPieces = 8;
    // The nearest piece so far: squared distance, piece, fraction along it.
    struct Nearest {
        float d2 = -1.0f;
        size_t piece = 0;
        float t = 0.0f;
    };
    void ScanPieces(Vector3 point, size_t first, size_t end, Nearest& best) const;

    std::vector<Vector3> samples_;
    std::vector<float> cumulative_;  // distance from the start to each sample
    std::vector<RunBounds> runs_;
    bool closed_ = false;
};

}  // namespace engine
