#pragma once
// Matrix4x4: a 4x4 float matrix stored column by column (m[column * 4 + row]), as GL expects.
// Points are column vectors: world = M * local.

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear,
                                  float zFar);
    // A view matrix for a camera at `eye` looking along `forward` (left-handed, +Z into the
    // screen).
    static Matrix4x4 LookAt(Vector3 eye, Vector3 forward, Vector3 up);

    float At(int row, int column) const { return m[column * 4 + row]; }
    float& At(int row, int column) { return m[column * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    // Transforms a point (w = 1), with the perspective divide when w is not 1.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Transforms a point assuming an affine matrix (no divide).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Transforms a direction (w = 0).
    Vector3 MultiplyVector(Vector3 v) const;
    // The inverse; the identity when the matrix is singular.
    Matrix4x4 inverse() const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace engine
