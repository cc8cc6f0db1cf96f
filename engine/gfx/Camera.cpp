/*
 * Picks the camera to view a world through and converts between world points and screen pixels.
 * The conversions combine the transform, the lens settings and the pixel rectangle, computed
 * afresh on each call, so a moved camera or resized screen takes effect at once. ScreenPointToRay
 * builds on ScreenToWorldPoint.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/math/Mathf.h"

namespace engine {

// A camera marked main still has to be active and enabled. Of equal depths, the one listed first
// wins.
Camera* Camera::main(const World& world) {
    Camera* best = nullptr;
    for (Camera* c : All()) {
        if (&c->gameObject().world() != &world || !c->isActiveAndEnabled()) {
            continue;
        }
        if (c->isMain()) {
            return c;
        }
        if (!best || c->depth() < best->depth()) {
            best = c;
        }
    }
    return best;
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

// Pushes the far plane out when needed so it stays beyond the near one; equal planes would give
// the projection a zero depth range.
void Camera::SetNearClipPlane(float units) {
    near_ = std::max(units, 0.001f);
    far_ = std::max(far_, near_ + 0.01f);
}

// Limited by the current near plane: with near at 0.3, asking for 0.2 gives 0.31.
void Camera::SetFarClipPlane(float units) {
    far_ = std::max(units, near_ + 0.01f);
}

Rect Camera::pixelRect() const {
    Screen& screen = world().screen();
    float w = static_cast<float>(screen.width());
    float h = static_cast<float>(screen.height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::LookAt(t.position(), t.forward(), t.up());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        float h = orthographicSize_;
        float w = h * aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Matrix4x4 proj = projectionMatrix();
    // Clip coordinates by hand, so points behind the camera keep a sensible sign.
    float cx = proj.At(0, 0) * view.x + proj.At(0, 2) * view.z + proj.At(0, 3);
    float cy = proj.At(1, 1) * view.y + proj.At(1, 2) * view.z + proj.At(1, 3);
    // In perspective the divisor is the distance in front of the camera, so it is negative for
    // points behind it.
    float cw = orthographic_ ? 1.0f : view.z;
    // A point level with the camera would otherwise divide by zero.
    if (std::fabs(cw) < 1e-6f) {
        cw = 1e-6f;
    }
    Rect r = pixelRect();
    float nx = cx / cw;
    float ny = cy / cw;
    return {r.x + (nx * 0.5f + 0.5f) * r.width, r.y + (ny * 0.5f + 0.5f) * r.height, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    Vector3 view;
    if (orthographic_) {
        view = {nx * orthographicSize_ * aspect(), ny * orthographicSize_, screen.z};
    } else {
        // Undoes the projection: at 60 degrees tanHalf is about 0.577, so the top edge 10 units
        // ahead lies about 5.77 units above the centre.
        float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
        view = {nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z};
    }
    const Transform& t = transform();
    return t.position() + t.right() * view.x + t.up() * view.y + t.forward() * view.z;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // Orthographic rays are parallel, so the pixel moves the origin and not the direction.
    if (orthographic_) {
        Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, near_});
        return {origin, transform().forward()};
    }
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, near_});
    Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, near_ + 1.0f});
    // The two points lie one unit of depth apart, so away from the view's centre this difference
    // is longer than 1.
    return {nearPoint, farPoint - nearPoint};
}

}  // namespace engine
