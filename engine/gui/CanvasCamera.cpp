/*
 * Does the camera arithmetic for canvases: placing a canvas plane in view, measuring depth and
 * converting between world and screen points. It holds no state and takes cameras by reference, so
 * callers check for null first, except with AsObject.
 */
#include "engine/gui/CanvasCamera.h"

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/gfx/Camera.h"

namespace engine {

Object* CanvasCamera::AsObject(Camera* camera) {
    return camera;
}

void CanvasCamera::PlaneInFront(const Camera& camera, float distance, Vector2 /*screenSize*/,
                                float canvasHeight, Vector3& position, Quaternion& rotation,
                                float& scale) {
    const Transform& t = camera.transform();
    rotation = t.rotation();
    position = t.position() + t.forward() * distance;
    // Height of the view at the plane, in world units: an orthographic size of 5 gives 10, and a
    // 60 degree field of view at distance 100 gives about 115.5. Dividing by the canvas height
    // makes the canvas fill the view vertically.
    const float viewHeight =
        camera.orthographic()
            ? 2.0f * camera.orthographicSize()
            : 2.0f * distance * std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    scale = canvasHeight > 0.0f ? viewHeight / canvasHeight : 1.0f;
}

float CanvasCamera::DistanceTo(const Camera& camera, Vector3 world) {
    const Transform& t = camera.transform();
    // This is depth along the view direction, not straight-line distance: an offset of (3, 0, 4)
    // with forward along +Z gives 4, not 5. Points behind the camera come out negative.
    return Vector3::Dot(world - t.position(), t.forward());
}

Vector3 CanvasCamera::WorldToScreen(const Camera& camera, Vector3 world, Vector2 /*screenSize*/) {
    return camera.WorldToScreenPoint(world);
}

void CanvasCamera::ScreenPointToRay(const Camera& camera, Vector2 screenPoint,
                                    Vector2 /*screenSize*/, Vector3& origin, Vector3& direction) {
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    origin = ray.origin;
    direction = ray.direction;
}

}  // namespace engine
