/*
 * Builds and applies the 4x4 matrices that carry points from local space through view space to
 * clip space. The array m holds one column after another, with the translation in m[12] to m[14],
 * and vectors are multiplied as columns on the right. The builders produce single transforms, the
 * product chains them, the Multiply functions apply the result, and inverse() undoes it. View
 * space is left-handed with +Z forward, which the projections and LookAt must agree on.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {

// Scales first, then rotates, then translates. Each rotation column is multiplied by one scale
// factor, so the scale acts along the object's own axes. q must be of unit length, as it is not
// normalized here. With a 90 degree turn about Z and s.x = 2, zz and wz are 0.5, the first column
// is (0, 2, 0), and point (1, 0, 0) lands at p + (0, 2, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    r.m[15] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Left-handed view space (+Z forward) to GL clip space.
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    // Cleared because only five entries are set below; the last diagonal entry in particular must
    // be 0 so that w is exactly the view depth.
    for (float& v : r.m) {
        v = 0;
    }
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // Depth reaches -1 at zNear and 1 at zFar after the divide by w. With planes 1 and 3 the two
    // terms are 2 and -3: z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
    r.At(2, 2) = (zFar + zNear) / (zFar - zNear);
    r.At(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r.At(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear,
                                  float zFar) {
    // Entries not assigned below keep their default-constructed values, so this function and
    // LookAt need that default to be the identity.
    Matrix4x4 r;
    r.At(0, 0) = 2.0f / (right - left);
    r.At(1, 1) = 2.0f / (top - bottom);
    r.At(2, 2) = 2.0f / (zFar - zNear);
    // Moves the centre of the box to 0: for left 0 and right 10 the scale is 0.2 and the offset
    // -1, so x = 10 maps to 1.
    r.At(0, 3) = -(right + left) / (right - left);
    r.At(1, 3) = -(top + bottom) / (top - bottom);
    r.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// Takes a viewing direction, not a target point. up need not be perpendicular to it, but must not
// be parallel, or the cross product is zero and gives no right axis.
Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    const Vector3 r = Vector3::Cross(up, f).normalized();
    const Vector3 u = Vector3::Cross(f, r);
    Matrix4x4 v;
    v.At(0, 0) = r.x;
    v.At(0, 1) = r.y;
    v.At(0, 2) = r.z;
    v.At(1, 0) = u.x;
    v.At(1, 1) = u.y;
    v.At(1, 2) = u.z;
    v.At(2, 0) = f.x;
    v.At(2, 1) = f.y;
    v.At(2, 2) = f.z;
    // The axes fill the rows, which inverts the rotation, so the eye offset must be measured along
    // those axes. An eye at z = -10 facing +Z gives 10 here, the origin's depth in view space.
    v.At(0, 3) = -Vector3::Dot(r, eye);
    v.At(1, 3) = -Vector3::Dot(u, eye);
    v.At(2, 3) = -Vector3::Dot(f, eye);
    return v;
}

// The right-hand matrix applies first: (A * B) on a point equals A on the result of B.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * o.At(k, c);
            }
            r.At(row, c) = sum;
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Affine matrices give w = 1 and need no divide; w = 0 has no finite point, so the undivided
    // values are returned.
    if (w != 1.0f && w != 0.0f) {
        return {x / w, y / w, z / w};
    }
    return {x, y, z};
}

// Skips the bottom row, so it matches MultiplyPoint only where that row is 0, 0, 0, 1, as TRS
// makes it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out translation, for directions and offsets; scale still applies, so the length may
// change.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion (the classic MESA gluInvertMatrix layout).
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors above, expanding along the first stored column.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, and the determinant shrinks with the cube of a uniform scale: 1e-6
    // passes at 1e-18, while 1e-7 gives 1e-21 and yields the identity. Callers get no other sign
    // that inversion failed.
    if (std::fabs(det) < 1e-20f) {
        return identity();
    }
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) {
        r.m[i] = inv[i] / det;
    }
    return r;
}

}  // namespace engine
