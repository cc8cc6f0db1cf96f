#include "engine/tween/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Uniform Catmull-Rom between p1 and p2, at u in [0, 1].
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    // The curve passes through p1 at u = 0 and p2 at u = 1; p0 and p3 just bend it. Evenly spaced
    // values 0, 1, 2, 3 give 1.5 at u = 0.5.
    const float u2 = u * u;
    const float u3 = u2 * u;
    return ((p1 * 2.0f) + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

}  // namespace

void PathCurve::Clear() {
    samples_.clear();
    cumulative_.clear();
    runs_.clear();
    closed_ = false;
}

void PathCurve::Build(std::span<const Vector3> points, PathType type, bool closed, int resolution) {
    samples_.clear();
    cumulative_.clear();
    runs_.clear();
    const size_t n = points.size();
    closed_ = closed && n > 2;
    if (n == 0) {
        return;
    }
    if (n == 1 || type == PathType::Linear) {
        samples_.assign(points.begin(), points.end());
        if (closed_) {
            samples_.push_back(points.front());
        }
    } else {
        const int pieces = std::max(resolution, 1);
        const size_t segments = closed_ ? n : n - 1;
        // Open ends get a mirrored control point, so the curve leaves the first point heading
        // for the second and arrives at the last one from the one before.
        auto at = [&](long i) -> Vector3 {
            const long count = static_cast<long>(n);
            if (closed_) {
                return points[static_cast<size_t>(((i % count) + count) % count)];
            }
            if (i < 0) {
                return points[0] * 2.0f - points[1];
            }
            if (i >= count) {
                return points[n - 1] * 2.0f - points[n - 2];
            }
            return points[static_cast<size_t>(i)];
        };
        samples_.reserve(segments * static_cast<size_t>(pieces) + 1);
        for (size_t s = 0; s < segments; ++s) {
            const long i = static_cast<long>(s);
            const Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
            samples_.push_back(p1);
            for (int k = 1; k < pieces; ++k) {
                samples_.push_back(
                    CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(pieces)));
            }
        }
        samples_.push_back(closed_ ? points[0] : points[n - 1]);
    }
    cumulative_.reserve(samples_.size());
    float total = 0.0f;
    cumulative_.push_back(0.0f);
    for (size_t i = 1; i < samples_.size(); ++i) {
        total += Vector3::Distance(samples_[i - 1], samples_[i]);
        cumulative_.push_back(total);
    }
    // Run r holds the pieces [r * kRunPieces, (r + 1) * kRunPieces): their samples lie in the
    // ball, and so do the straight pieces between them.
    const size_t pieces = samples_.size() > 1 ? samples_.size() - 1 : 0;
    runs_.reserve((pieces + kRunPieces - 1) / kRunPieces);
    for (size_t first = 0; first < pieces; first += kRunPieces) {
        const size_t last = std::min(first + kRunPieces, pieces);  // its last sample
        Vector3 lo = samples_[first];
        Vector3 hi = lo;
        for (size_t i = first + 1; i <= last; ++i) {
            const Vector3 q = samples_[i];
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
        }
        RunBounds run;
        run.center = (lo + hi) * 0.5f;
        for (size_t i = first; i <= last; ++i) {
            run.radius = std::max(run.radius, Vector3::Distance(run.center, samples_[i]));
        }
        runs_.push_back(run);
    }
}

float PathCurve::Resolve(float distance, EndOfPath end) const {
    const float total = length();
    // A zero length would make fmod below return NaN, so it is answered with the start, as is a
    // distance that is not finite.
    if (total <= 0.0f || !std::isfinite(distance)) {
        return 0.0f;
    }
    switch (end) {
        case EndOfPath::Loop: {
            // fmod keeps the sign of its input, hence the correction: on a length of 10, -3
            // becomes 7 and 13 becomes 3, while exactly 10 wraps to 0.
            float d = std::fmod(distance, total);
            return d < 0.0f ? d + total : d;
        }
        case EndOfPath::Reverse: {
            // One round trip is twice the length: on a length of 10, 13 is 3 into the way back and
            // gives 7.
            float d = std::fmod(distance, 2.0f * total);
            if (d < 0.0f) {
                d += 2.0f * total;
            }
            return d <= total ? d : 2.0f * total - d;
        }
        case EndOfPath::Stop:
            break;
    }
    return std::clamp(distance, 0.0f, total);
}

size_t PathCurve::PieceAt(float distance, float& fraction) const {
    // The first sample whose distance is beyond `distance` ends the piece.
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    size_t end = static_cast<size_t>(it - cumulative_.begin());
    // Needs at least two samples, which callers check first. With running lengths 0, 4, 10,
    // distance 4 gives piece 1 at fraction 0; distance 10 finds nothing beyond it, and the clamp
    // gives piece 1 at fraction 1.
    end = std::clamp<size_t>(end, 1, cumulative_.size() - 1);
    const size_t piece = end - 1;
    const float span = cumulative_[end] - cumulative_[piece];
    fraction = span > 0.0f ? std::clamp((distance - cumulative_[piece]) / span, 0.0f, 1.0f) : 0.0f;
    return piece;
}

Vector3 PathCurve::PointAtDistance(float distance, EndOfPath end) const {
    if (samples_.size() < 2) {
        return samples_.empty() ? Vector3::zero() : samples_[0];
    }
    float f = 0.0f;
    const size_t piece = PieceAt(Resolve(distance, end), f);
    return Vector3::LerpUnclamped(samples_[piece], samples_[piece + 1], f);
}

Vector3 PathCurve::DirectionAtDistance(float distance, EndOfPath end) const {
    if (samples_.size() < 2) {
        return Vector3::forward();
    }
    float f = 0.0f;
    const size_t piece = PieceAt(Resolve(distance, end), f);
    // Repeated points make empty pieces: look ahead, then behind, for one with a direction.
    for (size_t i = piece; i + 1 < samples_.size(); ++i) {
        const Vector3 d = samples_[i + 1] - samples_[i];
        // Pieces shorter than about 1e-6 units count as empty, since normalizing them would give
        // an unreliable direction.
        if (d.sqrMagnitude() > 1e-12f) {
            return d.normalized();
        }
    }
    for (size_t i = piece; i-- > 0;) {
        const Vector3 d = samples_[i + 1] - samples_[i];
        if (d.sqrMagnitude() > 1e-12f) {
            return d.normalized();
        }
    }
    return Vector3::forward();
}

Quaternion PathCurve::RotationAtDistance(float distance, EndOfPath end) const {
    return Quaternion::LookRotation(DirectionAtDistance(distance, end), Vector3::up());
}

Vector3 PathCurve::PointAtFraction(float fraction, EndOfPath end) const {
    // The end rule applies after scaling: on a length of 8, fraction 1.25 becomes distance 10,
    // which Loop brings to 2.
    return PointAtDistance(fraction * length(), end);
}

Vector3 PathCurve::DirectionAtFraction(float fraction, EndOfPath end) const {
    return DirectionAtDistance(fraction * length(), end);
}

Quaternion PathCurve::RotationAtFraction(float fraction, EndOfPath end) const {
    return RotationAtDistance(fraction * length(), end);
}

void PathCurve::ScanPieces(Vector3 point, size_t first, size_t end, Nearest& best) const {
    for (size_t i = first; i < end; ++i) {
        const Vector3 a = samples_[i];
        const Vector3 ab = samples_[i + 1] - a;
        const float span = ab.sqrMagnitude();
        const float t =
            span > 0.0f ? std::clamp(Vector3::Dot(point - a, ab) / span, 0.0f, 1.0f) : 0.0f;
        const float d2 = (a + ab * t - point).sqrMagnitude();
        // As near as the best so far counts only for an earlier piece: the first one wins.
        if (best.d2 < 0.0f || d2 < best.d2 || (d2 == best.d2 && i < best.piece)) {
            best.d2 = d2;
            best.piece = i;
            best.t = t;
        }
    }
}

float PathCurve::ClosestDistance(Vector3 point) const {
    if (samples_.size() < 2) {
        return 0.0f;
    }
    const size_t pieces = samples_.size() - 1;
    // Start in the run whose ball the point is deepest in (or nearest to outside).
    size_t start = 0;
    float startDepth = 0.0f;
    for (size_t r = 0; r < runs_.size(); ++r) {
        const float depth =
            (point - runs_[r].center).sqrMagnitude() - runs_[r].radius * runs_[r].radius;
        if (r == 0 || depth < startDepth) {
            start = r;
            startDepth = depth;
        }
    }
    Nearest best;
    ScanPieces(point, start * kRunPieces, std::min((start + 1) * kRunPieces, pieces), best);
    // Then only the runs that might hold a piece as near: a run whose ball lies farther than
    // the best so far is passed over (with a little room, so rounding never passes over the
    // piece a scan of every piece would pick).
    const float reach = std::sqrt(best.d2);
    for (size_t r = 0; r < runs_.size(); ++r) {
        if (r == start) {
            continue;
        }
        const float within = runs_[r].radius * 1.0001f + 1e-4f + reach;
        if ((point - runs_[r].center).sqrMagnitude() > within * within * 1.0001f) {
            continue;
        }
        ScanPieces(point, r * kRunPieces, std::min((r + 1) * kRunPieces, pieces), best);
    }
    const size_t i = best.piece;
    return cumulative_[i] + (cumulative_[i + 1] - cumulative_[i]) * best.t;
}

}  // namespace engine
