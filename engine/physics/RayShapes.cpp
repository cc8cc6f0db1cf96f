/*
 * Finds where a ray first enters a box, sphere, capsule or compound by solving for the distance
 * directly. Cast takes the single shape or walks a compound's children, handing each to CastOne,
 * which moves the ray into the shape's frame, lets Primitive pick the test by shape type and turns
 * the normal back to world space. The tests rely on a unit direction, so t is a distance, and
 * refuse hits beyond maxT; Cast and Capsule lower that limit as they find hits, which leaves the
 * nearest.
 */
#include "engine/physics/RayShapes.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine::RayShapes {
namespace {

// Ray in a shape's own frame: o + t d, t in [0, maxT]; results as local t and local normal.
struct LocalHit {
    btScalar t;
    btVector3 normal;
};

// Solves t*t + 2*b*t + c = 0, whose leading factor is 1 because d is unit length. For radius 1 at
// the origin, a ray from x = -3 along +x has b = -3, c = 8 and disc = 1, so t = 3 - 1 = 2.
bool SphereAt(const btVector3& centre, btScalar r, const btVector3& o, const btVector3& d,
              btScalar maxT, LocalHit& out) {
    const btVector3 m = o - centre;
    const btScalar c = m.dot(m) - r * r;
    if (c <= 0) {
        return false;  // starts inside
    }
    const btScalar b = m.dot(d);
    const btScalar disc = b * b - c;
    // The origin is outside here (c > 0), so b > 0 means the sphere lies behind it; a negative
    // disc means the line passes by.
    if (b > 0 || disc < 0) {
        return false;
    }
    const btScalar t = -b - btSqrt(disc);
    if (t > maxT) {
        return false;
    }
    out = {t, (m + d * t).normalized()};
    return true;
}

// Clips the ray against three pairs of faces: it is in the box from the last entry to the first
// exit. With h = 1 on each axis, a ray from x = -3 along +x gets t0 = 2 and t1 = 4, so it enters
// at 2 with normal -x.
bool Box(const btVector3& h, const btVector3& o, const btVector3& d, btScalar maxT, LocalHit& out) {
    btScalar enter = 0;
    btScalar exit = maxT;
    int axis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(o[i]) > h[i]) {
            inside = false;
        }
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, and otherwise they set no limit. Skipping them also avoids a division by nearly
        // zero.
        if (btFabs(d[i]) < SIMD_EPSILON) {
            if (btFabs(o[i]) > h[i]) {
                return false;
            }
            continue;
        }
        btScalar t0 = (-h[i] - o[i]) / d[i];
        btScalar t1 = (h[i] - o[i]) / d[i];
        if (t0 > t1) {
            btSwap(t0, t1);
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = btMin(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    if (inside || axis < 0) {
        return false;
    }
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    out = {enter, n};
    return true;
}

bool Capsule(int up, btScalar r, btScalar halfHeight, const btVector3& o, const btVector3& d,
             btScalar maxT, LocalHit& out) {
    // Inside: closer to the axis segment than the radius.
    btVector3 onAxis(0, 0, 0);
    onAxis[up] = btClamped(o[up], -halfHeight, halfHeight);
    if ((o - onAxis).length2() <= r * r) {
        return false;
    }
    bool found = false;
    // The straight part: the infinite cylinder, kept where it lies between the caps.
    const int a = (up + 1) % 3;
    const int b = (up + 2) % 3;
    // Only the part of d across the axis counts, so qa can be below 1; keeping it in the formula
    // keeps t a distance along the whole ray. Near zero the ray runs along the axis and can meet
    // only a cap.
    const btScalar qa = d[a] * d[a] + d[b] * d[b];
    if (qa > SIMD_EPSILON) {
        const btScalar qb = o[a] * d[a] + o[b] * d[b];
        const btScalar qc = o[a] * o[a] + o[b] * o[b] - r * r;
        const btScalar disc = qb * qb - qa * qc;
        if (disc >= 0) {
            const btScalar t = (-qb - btSqrt(disc)) / qa;
            const btScalar along = o[up] + d[up] * t;
            if (t >= 0 && t <= maxT && btFabs(along) <= halfHeight) {
                btVector3 n = o + d * t;
                n[up] = 0;
                out = {t, n.normalized()};
                found = true;
            }
        }
    }
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 centre(0, 0, 0);
        centre[up] = end;
        LocalHit cap;
        if (SphereAt(centre, r, o, d, found ? out.t : maxT, cap)) {
            out = cap;
            found = true;
        }
    }
    return found;
}

bool Primitive(const btCollisionShape& shape, const btVector3& o, const btVector3& d, btScalar maxT,
               LocalHit& out) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return Box(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d, maxT,
                       out);
        case SPHERE_SHAPE_PROXYTYPE:
            return SphereAt(btVector3(0, 0, 0),
                            static_cast<const btSphereShape&>(shape).getRadius(), o, d, maxT, out);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            return Capsule(c.getUpAxis(), c.getRadius(), c.getHalfHeight(), o, d, maxT, out);
        }
        // Any other shape type counts as a miss.
        default:
            return false;
    }
}

bool CastOne(const btCollisionShape& shape, const btTransform& frame, const btVector3& origin,
             const btVector3& direction, btScalar maxT, btScalar& t, btVector3& normal) {
    // Frames are rigid (no scale), so distances are the same in the local frame.
    const btVector3 o = frame.invXform(origin);
    // A rotation's transpose is its inverse; a direction takes no translation.
    const btVector3 d = frame.getBasis().transpose() * direction;
    LocalHit hit;
    if (!Primitive(shape, o, d, maxT, hit)) {
        return false;
    }
    t = hit.t;
    normal = frame.getBasis() * hit.normal;
    return true;
}

}  // namespace

bool Cast(const btCollisionShape& shape, const btTransform& frame, const btVector3& origin,
          const btVector3& direction, float maxDistance, Hit& out) {
    btScalar best = maxDistance;
    btVector3 normal;
    bool found = false;
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            btScalar t;
            btVector3 n;
            if (CastOne(*compound.getChildShape(i), frame * compound.getChildTransform(i), origin,
                        direction, best, t, n)) {
                best = t;
                normal = n;
                out.childIndex = i;
                found = true;
            }
        }
    } else if (CastOne(shape, frame, origin, direction, best, best, normal)) {
        out.childIndex = -1;
        found = true;
    }
    // On a miss, out stays as the caller left it.
    if (found) {
        out.distance = static_cast<float>(best);
        out.normal[0] = static_cast<float>(normal.x());
        out.normal[1] = static_cast<float>(normal.y());
        out.normal[2] = static_cast<float>(normal.z());
    }
    return found;
}

}  // namespace engine::RayShapes
