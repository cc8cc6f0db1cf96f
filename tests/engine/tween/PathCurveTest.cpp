#include "engine/tween/PathCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include "tests/common/ExpectNear.h"

namespace engine {
namespace {

// An L: 3 along x, then 4 up y. Length 7.
class LinearL : public ::testing::Test {
protected:
    // Runs before each test of this fixture, so the tests start from the same freshly built open
    // path.
    void SetUp() override { curve.Build(points, PathType::Linear, false); }
    std::vector<Vector3> points{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    PathCurve curve;
};

TEST_F(LinearL, LengthPointAndDirectionByDistance) {
    EXPECT_FLOAT_EQ(curve.length(), 7.0f);
    struct Case {
        float distance;
        Vector3 point;
        Vector3 direction;
    };
    // Distance 5 uses up the first leg's 3 and goes 2 up the second, giving (3, 2, 0). Past either
    // end the point holds, and the direction stays that of the nearest leg.
    const Case cases[] = {
        {0.0f, {0, 0, 0}, {1, 0, 0}},  {1.5f, {1.5f, 0, 0}, {1, 0, 0}},
        {5.0f, {3, 2, 0}, {0, 1, 0}},  {7.0f, {3, 4, 0}, {0, 1, 0}},
        {-2.0f, {0, 0, 0}, {1, 0, 0}},  // clamped at the start
        {50.0f, {3, 4, 0}, {0, 1, 0}},  // clamped at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(curve.PointAtDistance(c.distance), c.point);
        ExpectNear(curve.DirectionAtDistance(c.distance), c.direction);
    }
    // Looking along +y: forward is up.
    ExpectNear(curve.RotationAtDistance(5.0f) * Vector3::forward(), {0, 1, 0});
    ExpectNear(curve.RotationAtDistance(1.0f) * Vector3::forward(), {1, 0, 0});
}

TEST_F(LinearL, FractionsLoopAndOtherEndRules) {
    // Half of 7 is 3.5, which is 0.5 up the second leg. With no end rule given, fractions loop,
    // whereas the distances in the test above stop at the ends.
    ExpectNear(curve.PointAtFraction(0.5f), {3, 0.5f, 0});
    ExpectNear(curve.PointAtFraction(1.5f), {3, 0.5f, 0});     // loops
    ExpectNear(curve.PointAtFraction(-0.25f), {3, 2.25f, 0});  // 0.75 of 7 = 5.25
    ExpectNear(curve.PointAtFraction(1.5f, EndOfPath::Stop), {3, 4, 0});
    // Back and forth: 9 = 7 forward then 2 back.
    ExpectNear(curve.PointAtDistance(9.0f, EndOfPath::Reverse), {3, 2, 0});
    // The same 9 under two rules: Loop gives 9 - 7 = 2 from the start, Reverse gives 14 - 9 = 5
    // from the start.
    ExpectNear(curve.PointAtDistance(9.0f, EndOfPath::Loop), {2, 0, 0});
}

TEST_F(LinearL, ClosestDistanceProjectsOntoTheNearestPiece) {
    struct Case {
        Vector3 point;
        float distance;
    };
    // The answer is a distance along the path, not the gap to it: (4, 2, 0) projects to (3, 2, 0),
    // so 3 + 2 = 5. The last point is 0.2 from the first leg and 0.5 from the second.
    const Case cases[] = {
        {{1, 1, 0}, 1.0f},        // above the first leg
        {{4, 2, 0}, 5.0f},        // beside the second leg
        {{-5, 0, 0}, 0.0f},       // before the start
        {{3, 10, 0}, 7.0f},       // past the end
        {{2, 0, 5}, 2.0f},        // off the plane
        {{2.5f, 0.2f, 0}, 2.5f},  // nearer the first leg than the second
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.ClosestDistance(c.point), c.distance, 1e-4f)
            << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

TEST(PathCurve, ClosedSquareRunsBackToItsStart) {
    const std::vector<Vector3> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    PathCurve curve;
    curve.Build(square, PathType::Linear, true);
    EXPECT_TRUE(curve.closed());
    // Four points give four sides here, because closing adds the piece from the last point back to
    // the first.
    EXPECT_FLOAT_EQ(curve.length(), 4.0f);
    ExpectNear(curve.PointAtDistance(3.5f), {0, 0.5f, 0});
    ExpectNear(curve.DirectionAtDistance(3.5f), {0, -1, 0});
    ExpectNear(curve.PointAtDistance(5.0f, EndOfPath::Loop), {1, 0, 0});
    // 0.625 x 4 = 2.5, halfway along the third side, which runs from (1, 1, 0) to (0, 1, 0).
    ExpectNear(curve.PointAtFraction(0.625f), {0.5f, 1, 0});
    // The nearest piece is the closing one, which a search over the given points' own pieces would
    // miss. It starts at distance 3, and y = 0.25 is 0.75 down it.
    EXPECT_NEAR(curve.ClosestDistance({-0.2f, 0.25f, 0}), 3.75f, 1e-4f);
}

TEST(PathCurve, CatmullRomPassesThroughItsPointsAndBendsSmoothly) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}};
    PathCurve curve;
    curve.Build(points, PathType::CatmullRom, false, 8);
    const auto& s = curve.samples();
    // Eight samples for each of the two pieces plus the starting point, so the given points sit at
    // indices 0, 8 and 16.
    ASSERT_EQ(s.size(), 2u * 8u + 1u);
    ExpectNear(s[0], points[0]);
    ExpectNear(s[8], points[1]);
    ExpectNear(s[16], points[2]);
    // Longer than the straight legs would be, never shorter than the chord.
    EXPECT_GT(curve.length(), 2.0f * std::sqrt(8.0f) - 0.01f);
    // The straight legs add up to about 5.66, so the curve may bulge but not loop or swing wide.
    EXPECT_LT(curve.length(), 2.0f * std::sqrt(8.0f) + 1.0f);
    // The top is reached halfway, heading along +x.
    ExpectNear(curve.PointAtFraction(0.5f), {2, 2, 0}, 1e-3f);
    // Within about 18 degrees of +x.
    EXPECT_GT(curve.DirectionAtFraction(0.5f).x, 0.95f);
    // Mirror symmetry of the arc.
    const Vector3 a = curve.PointAtFraction(0.25f);
    const Vector3 b = curve.PointAtFraction(0.75f);
    // The arch is symmetric about x = 2, so points at equal fractions from the two ends have x
    // values that add up to 4.
    EXPECT_NEAR(a.x + b.x, 4.0f, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(PathCurve, CatmullRomOnEvenlySpacedLineIsThatLine) {
    const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
    PathCurve curve;
    curve.Build(points, PathType::CatmullRom, false, 10);
    EXPECT_NEAR(curve.length(), 2.0f, 1e-4f);
    // On a straight line, distance along the curve and z must agree, which also shows that samples
    // are not bunched unevenly into the distance.
    ExpectNear(curve.PointAtDistance(1.3f), {0, 0, 1.3f});
}

TEST(PathCurve, ClosedCatmullRomCircleLiesBetweenSquareAndCircle) {
    const std::vector<Vector3> points{{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    PathCurve curve;
    curve.Build(points, PathType::CatmullRom, true, 16);
    // The square through the four points has a perimeter of about 5.66 and the circle through them
    // about 6.28; the curve's length must fall between, with 0.05 to spare above.
    EXPECT_GT(curve.length(), 4.0f * std::sqrt(2.0f));
    EXPECT_LT(curve.length(), 2.0f * 3.14159265f + 0.05f);
    // The last sample repeats the first point, so the ring has no gap.
    ExpectNear(curve.samples().back(), points[0]);
}

TEST(PathCurve, DegeneratePathsAnswerSafely) {
    PathCurve curve;
    EXPECT_TRUE(curve.empty());
    EXPECT_EQ(curve.length(), 0.0f);
    ExpectNear(curve.PointAtDistance(3.0f), Vector3::zero());
    // Without a piece to take a direction from, the answer is the forward vector, still of unit
    // length.
    ExpectNear(curve.DirectionAtDistance(3.0f), Vector3::forward());
    EXPECT_EQ(curve.ClosestDistance({1, 2, 3}), 0.0f);

    const std::vector<Vector3> one{{5, 5, 5}};
    curve.Build(one, PathType::CatmullRom, true);
    // Closing was asked for, but a single point has no piece to come back along, so the curve
    // reports itself open.
    EXPECT_FALSE(curve.closed());
    ExpectNear(curve.PointAtFraction(0.7f), {5, 5, 5});

    // Repeated points: no division by zero, the direction comes from a real piece.
    const std::vector<Vector3> repeated{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    curve.Build(repeated, PathType::Linear, false);
    EXPECT_FLOAT_EQ(curve.length(), 2.0f);
    // The first piece has zero length, so the direction at distance 0 has to come from the second.
    ExpectNear(curve.DirectionAtDistance(0.0f), {1, 0, 0});
    ExpectNear(curve.PointAtDistance(1.0f), {1, 0, 0});
}

// The nearest point by looking at every piece, the first of equally near ones.
float ScanEveryPiece(const PathCurve& curve, Vector3 point) {
    const std::vector<Vector3>& s = curve.samples();
    std::vector<float> along{0.0f};
    for (size_t i = 1; i < s.size(); ++i) {
        along.push_back(along.back() + Vector3::Distance(s[i - 1], s[i]));
    }
    float best = -1.0f;
    float result = 0.0f;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const Vector3 ab = s[i + 1] - s[i];
        const float span = ab.sqrMagnitude();
        const float t =
            span > 0.0f ? std::clamp(Vector3::Dot(point - s[i], ab) / span, 0.0f, 1.0f) : 0.0f;
        const float d2 = (s[i] + ab * t - point).sqrMagnitude();
        if (best < 0.0f || d2 < best) {
            best = d2;
            result = along[i] + (along[i + 1] - along[i]) * t;
        }
    }
    return result;
}

// Passing over far runs of pieces must give exactly what looking at every piece gives: on a
// conveyor (a long drop, then a bend onto a belt), on a closed loop that comes back past its
// start, and on a zigzag whose legs lie close together, from points on, beside and far off
// the path, and from points equally near two pieces.
TEST(PathCurve, ClosestDistanceEqualsAScanOfEveryPiece) {
    std::vector<Vector3> conveyor;
    for (float y = 67.2f; y > 6.0f; y -= 6.0f) {
        conveyor.push_back({3.6f, y, 5.5f});
    }
    conveyor.insert(conveyor.end(), {{4.8f, 4.6f, 5.5f}, {7.6f, 3.6f, 5.3f}, {8.6f, 2.9f, 5}});
    std::vector<Vector3> loop;
    for (int i = 0; i < 40; ++i) {
        const float a = static_cast<float>(i) * 0.3f;
        loop.push_back({std::cos(a) * (3.0f + 0.1f * i), std::sin(a) * 3.0f, 0.05f * i});
    }
    std::vector<Vector3> zigzag;
    for (int i = 0; i < 30; ++i) {
        zigzag.push_back({static_cast<float>(i % 2) * 10.0f, static_cast<float>(i) * 0.2f, 0});
    }
    struct Shape {
        const std::vector<Vector3>* points;
        PathType type;
        bool closed;
        int resolution;
    };
    const Shape shapes[] = {{&conveyor, PathType::CatmullRom, false, 8},
                            {&loop, PathType::CatmullRom, true, 5},
                            {&zigzag, PathType::Linear, false, 1}};
    unsigned seed = 12345;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + (hi - lo) * static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (const Shape& shape : shapes) {
        PathCurve curve;
        curve.Build(*shape.points, shape.type, shape.closed, shape.resolution);
        std::vector<Vector3> probes;
        for (int i = 0; i < 400; ++i) {
            const Vector3 on = curve.PointAtDistance(next(0.0f, curve.length()));
            probes.push_back(on + Vector3{next(-1, 1), next(-1, 1), next(-1, 1)} * next(0, 2));
            probes.push_back({next(-80, 80), next(-80, 80), next(-80, 80)});
        }
        probes.push_back({5.0f, 1.0f, 0.0f});  // halfway between the zigzag's legs
        for (const Vector3& p : probes) {
            ASSERT_EQ(curve.ClosestDistance(p), ScanEveryPiece(curve, p))
                << p.x << "," << p.y << "," << p.z;
        }
    }
}

TEST(PathCurve, RebuildingTheSameSizeReusesStorage) {
    std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    PathCurve curve;
    curve.Build(points, PathType::CatmullRom, false, 10);
    // Both builds need 2 x 10 + 1 = 21 samples, so the second has no reason to allocate.
    const Vector3* storage = curve.samples().data();
    points[2] = {2, 3, 0};
    curve.Build(points, PathType::CatmullRom, false, 10);
    EXPECT_EQ(curve.samples().data(), storage);
    // Rules out a build that kept the buffer by skipping the work: the moved end point must show.
    ExpectNear(curve.samples().back(), {2, 3, 0});
}

}  // namespace
}  // namespace engine
