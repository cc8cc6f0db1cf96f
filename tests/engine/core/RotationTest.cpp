// Rotations: Euler angles (Z, then X, then Y, in a left-handed +Y-up world), their read-back in
// [0, 360) with the gimbal poles, look rotations and the quaternion helpers.
//
// Expected vectors were worked out by hand with the left-hand rule: a positive turn about Y
// takes forward (+Z) to right (+X), about X takes forward to down, about Z takes right to up.

#include <gtest/gtest.h>

#include <sstream>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "tests/common/CaseName.h"

namespace engine {
// Lives in the vector's own namespace so that argument-dependent lookup finds it, both from the
// tests below and from inside GoogleTest, which then prints failing values as numbers.
inline std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
}  // namespace engine

namespace coretest {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

// Same rotation within a hundredth of a degree: the turned axes agree. (Quaternion::Angle is
// blind below about 0.16 degrees, where its cosine rounds to 1.)
testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float degrees = 0.01f) {
    // The largest angle over the three axes decides. One axis is not enough, because a turn about
    // that axis leaves it in place: 90 degrees about Y does not move up at all. Since turned
    // vectors are compared and not components, q and -q count as the same rotation.
    float worst = 0.0f;
    for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        const Vector3 u = a * axis;
        const Vector3 v = b * axis;
        // The cross product gives the sine and the dot product the cosine, both scaled by the same
        // lengths, which cancel. The sine keeps small angles visible: at 0.01 degrees it is about
        // 1.7e-4, while the cosine differs from 1 by about 1.5e-8 and rounds to 1 in a float.
        const float angle =
            std::atan2(Vector3::Cross(u, v).magnitude(), Vector3::Dot(u, v)) * Mathf::Rad2Deg;
        worst = std::max(worst, angle);
    }
    if (worst <= degrees) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << a << " and " << b << " differ by " << worst << " deg";
}

// Returns an AssertionResult and not a bool, so a failure shows both vectors and the caller can
// still append its own text.
testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    if (Vector3::Approximately(a, b, tolerance)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << a << " is not " << b;
}

// `degrees` holds the angles about X, Y and Z in that order, which is not the order in which they
// are applied.
struct EulerCase {
    Vector3 degrees;
    Vector3 input;
    Vector3 expected;
};

class EulerTest : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, TurnsVectorsTheLeftHandedWay) {
    const EulerCase& c = GetParam();
    EXPECT_TRUE(Near(Quaternion::Euler(c.degrees) * c.input, c.expected))
        << "Euler" << c.degrees << " * " << c.input;
}

// Traced by hand: with {90, 90, 0}, X takes forward to down and Y leaves down alone. With {0, 90,
// 90}, Z takes right to up, which Y leaves alone; Y first would have given back. With {90, 0, 90},
// Z takes right to up and X takes up to forward.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, EulerTest,
    testing::Values(
        EulerCase{{0, 90, 0}, Vector3::forward(), Vector3::right()},
        EulerCase{{0, 90, 0}, Vector3::right(), Vector3::back()},
        EulerCase{{0, -90, 0}, Vector3::forward(), Vector3::left()},
        EulerCase{{90, 0, 0}, Vector3::forward(), Vector3::down()},
        EulerCase{{90, 0, 0}, Vector3::up(), Vector3::forward()},
        EulerCase{{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        EulerCase{{0, 0, 90}, Vector3::right(), Vector3::up()},
        EulerCase{{0, 0, 90}, Vector3::up(), Vector3::left()},
        EulerCase{{0, 180, 0}, Vector3::forward(), Vector3::back()},
        // Z first, then X, then Y: each of these gives another answer in any other order.
        EulerCase{{90, 90, 0}, Vector3::forward(), Vector3::down()},
        EulerCase{{0, 90, 90}, Vector3::right(), Vector3::up()},
        EulerCase{{90, 0, 90}, Vector3::right(), Vector3::forward()},
        EulerCase{{30, 0, 0},
                  Vector3::forward(),
                  Vector3(0, -std::sin(30 * Mathf::Deg2Rad), std::cos(30 * Mathf::Deg2Rad))}),
    casename::By([](const EulerCase& c) {
        // The input vector is part of the name because the same angles occur with different
        // vectors, and GoogleTest needs unique names. The first case becomes X0Y90Z0OnX0Y0Z1.
        std::ostringstream text;
        text << "x " << c.degrees.x << " y " << c.degrees.y << " z " << c.degrees.z << " on x "
             << c.input.x << " y " << c.input.y << " z " << c.input.z;
        return text.str();
    }));

struct ReadBackCase {
    Vector3 degrees;
    // The angles eulerAngles gives back, in [0, 360).
    Vector3 expected;
};

class EulerReadBackTest : public testing::TestWithParam<ReadBackCase> {};

// Two checks complement each other: the angles must match the expected triple, and the triple must
// rebuild the rotation it was read from.
TEST_P(EulerReadBackTest, ReadsBackInRangeAndRebuildsTheSameRotation) {
    const ReadBackCase& c = GetParam();
    const Quaternion q = Quaternion::Euler(c.degrees);
    const Vector3 e = q.eulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(e[axis], 0.0f) << axis;
        EXPECT_LT(e[axis], 360.0f) << axis;
        // Compared around the circle, so a reading of 359.99 where 0 is expected counts as 0.01
        // off and not as 359.99.
        EXPECT_NEAR(Mathf::DeltaAngle(e[axis], c.expected[axis]), 0.0f, 0.02f)
            << "axis " << axis << " of " << e;
    }
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q));
}

// Negative angles gain a full turn: {-45, 300, -10} reads {315, 300, 350}. {120, 0, 0} takes
// forward to (0, -0.87, -0.5); X = 60 gives (0, -0.87, 0.5), and the half turn about Y flips z to
// match. At X = 90, Y 30 and Z 20 fold to 30 - 20 = 10; at -90 they give 30 + 20 = 50, and X reads
// 270.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerReadBackTest,
    testing::Values(ReadBackCase{{0, 0, 0}, {0, 0, 0}}, ReadBackCase{{10, 20, 30}, {10, 20, 30}},
                    ReadBackCase{{-45, 300, -10}, {315, 300, 350}},
                    ReadBackCase{{45, -30, 170}, {45, 330, 170}},
                    ReadBackCase{{0, 359.5f, 0.5f}, {0, 359.5f, 0.5f}},
                    ReadBackCase{{80, 10, 200}, {80, 10, 200}},
                    ReadBackCase{{0, 720, 0}, {0, 0, 0}},
                    // Past the vertical the same rotation reads back the other way round.
                    ReadBackCase{{120, 0, 0}, {60, 180, 180}},
                    // The gimbal poles: X = +-90 and Z folds into Y (Y - Z at +90, Y + Z at -90).
                    ReadBackCase{{90, 30, 20}, {90, 10, 0}}, ReadBackCase{{90, 0, 0}, {90, 0, 0}},
                    ReadBackCase{{-90, 30, 20}, {270, 50, 0}},
                    ReadBackCase{{270, 0, 45}, {270, 45, 0}}),
    casename::By([](const ReadBackCase& c) {
        // The angles alone are enough for a unique name, as no triple repeats in this table. A new
        // case has to keep that so.
        std::ostringstream text;
        text << "x " << c.degrees.x << " y " << c.degrees.y << " z " << c.degrees.z;
        return text.str();
    }));

TEST(RotationTest, ReadBackStaysExactCloseToThePoles) {
    // A camera looking almost straight down, read back and written again every frame, must not
    // jump onto the pole.
    for (float x : {89.0f, 89.8f, 89.95f, -89.8f, 90.0f, -90.0f}) {
        for (float z : {0.0f, 20.0f, -60.0f, 170.0f}) {
            const Quaternion q = Quaternion::Euler(x, 30, z);
            const Vector3 e = q.eulerAngles();
            // Wider than the default 0.01 degrees: 0.05 is just the gap between 89.95 and the pole
            // at 90.
            EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f)) << x << ", 30, " << z;
            // X itself is compared for 89, 89.8 and -89.8. Nearer the pole just the whole rotation
            // has to agree, since there the split into three angles is no longer firm.
            if (std::fabs(x) < 89.9f) {
                EXPECT_NEAR(Mathf::DeltaAngle(e.x, x), 0.0f, 0.01f) << x << ", 30, " << z;
            }
        }
    }
}

TEST(RotationTest, LookRotationTurnsForwardTowardsTheTarget) {
    // Mixed lengths and signs, none of them vertical: the expected forward is the normalised
    // direction, so the length must not matter.
    const Vector3 directions[] = {{1, 0, 0},      {0, 0, -1}, {1, 1, 1},
                                  {-3, 0.5f, -2}, {0, 0, 5},  {0.2f, -1, 0.1f}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized())) << d;
        const Vector3 up = q * Vector3::up();
        // Forward alone leaves the roll open. Up must stand at a right angle to it and, by the
        // next check, not hang upside down.
        EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, 1e-4f) << d;
        EXPECT_GT(up.y, 0.0f) << d << ": up stays on the upper side";
        // Right = up x forward follows from right x up = forward by cycling the axes. A mirrored
        // basis would give the opposite sign.
        EXPECT_TRUE(Near(q * Vector3::right(), Vector3::Cross(up, q * Vector3::forward())))
            << d << ": a proper rotation, no mirror";
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
}

TEST(RotationTest, LookRotationAlongUpOrNowhereStaysSound) {
    // These directions are parallel to the default up, so their cross product with it is zero and
    // gives no right axis. The roll is therefore left open here, and just forward and the length
    // of the quaternion are checked.
    for (const Vector3& d : {Vector3::up(), Vector3::down(), Vector3(0, 3, 0)}) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized())) << d;
        // A unit quaternion has squares that sum to 1. A division by a zero length would give NaN,
        // which fails this comparison too.
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
    // No direction means no turn, and the result is exactly identity, hence EXPECT_EQ without a
    // tolerance.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // A custom up: looking forward with up along +X rolls the view.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3::right()));
}

TEST(RotationTest, QuaternionHelpers) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity()));
    EXPECT_TRUE(
        SameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)));
    // A zero axis cannot be normalised, so the angle is dropped and identity comes back.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f,
                1e-3f);

    const Quaternion half =
        Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_TRUE(SameRotation(half, Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), a, 2.0f), a)) << "t clamps";
    // The negated quaternion is the same rotation, but it lies on the far side from identity.
    // Unless Slerp flips the sign when the dot product is negative, the halfway point takes the
    // long way round and differs from the one towards `a`.
    const Quaternion negated{-a.x, -a.y, -a.z, -a.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), negated, 0.5f),
                             Quaternion::Slerp(Quaternion::identity(), a, 0.5f)))
        << "the shortest arc";

    // The limit is in degrees: 30 of the 90 are covered. With 200 in the next check the limit
    // exceeds the whole angle, and the turn stops at the target.
    const Quaternion step =
        Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 30);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(
        Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 200),
        Quaternion::Euler(0, 90, 0)));

    // Includes vectors that are not of unit length, equal ones, and two opposite pairs. Opposite
    // vectors have a zero cross product and so no natural axis. Any half turn about a
    // perpendicular will do there, because just the place where the first vector lands is checked.
    const Vector3 pairs[][2] = {{Vector3::forward(), Vector3::right()},
                                {{1, 2, 3}, {-2, 0.5f, 1}},
                                {Vector3::up(), Vector3::down()},
                                {Vector3::right(), Vector3::left()},
                                {Vector3::forward(), Vector3::forward()}};
    for (const auto& p : pairs) {
        EXPECT_TRUE(
            Near(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized()))
            << p[0] << " -> " << p[1];
    }
}

TEST(RotationTest, MatrixMatchesTheQuaternionAndInverts) {
    const Vector3 position{1, -2, 3};
    const Quaternion rotation = Quaternion::Euler(25, -40, 70);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 p{0.3f, -1.2f, 4};
    // Scale comes first, then rotation, then position. Here p scaled is (0.6, -0.6, 12). With
    // unequal scales and a rotation about all three axes, another order gives another point.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p)));
    // A matrix built from position, rotation and scale has no projective part, so both ways of
    // multiplying a point must agree.
    EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p)));
    // A vector is a direction with a length, so the position must not be added.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p));
    const Matrix4x4 product = m * m.inverse();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(product.m[i], Matrix4x4::identity().m[i], 1e-5f) << i;
    }
    // A Y scale of 0 flattens that axis, so the determinant is 0 and no inverse exists. The
    // fallback is compared exactly because it is a constant and not a computed result.
    Matrix4x4 singular = Matrix4x4::TRS(position, rotation, {1, 0, 1});
    const Matrix4x4 fallback = singular.inverse();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(fallback.m[i], Matrix4x4::identity().m[i])
            << "a singular matrix inverts to identity";
    }
}

TEST(RotationTest, AngleHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Repeat360(-30), 330);
    EXPECT_FLOAT_EQ(Mathf::Repeat360(720), 0);
    // -1e-6 + 360 rounds to exactly 360 in a float, where neighbouring values are about 3e-5
    // apart. The helper has to catch that to keep its range below 360.
    EXPECT_LT(Mathf::Repeat360(-1e-6f), 360.0f);
    // The signed short way round: from 350 to 10 is +20 across zero, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 where a division by its length
    // would give NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
    // The target is 1 away and the step is 3, so the result is the target itself, without
    // overshoot.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()))
        << "left-handed: right x up = forward";
}

}  // namespace
}  // namespace coretest
