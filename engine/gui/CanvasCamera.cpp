#include "engine/gui/CanvasCamera.h"

// Placeholder until the graphics layer's Camera lands: canvases then behave as overlays.

namespace engine {

Object* CanvasCamera::AsObject(Camera*) {
    return nullptr;
}

void CanvasCamera::PlaneInFront(const Camera&, float, Vector2, float, Vector3&, Quaternion&,
                                float&) {}

float CanvasCamera::DistanceTo(const Camera&, Vector3) {
    return 0.0f;
}

Vector3 CanvasCamera::WorldToScreen(const Camera&, Vector3 world, Vector2) {
    return world;
}

void CanvasCamera::ScreenPointToRay(const Camera&, Vector2 screenPoint, Vector2, Vector3& origin,
                                    Vector3& direction) {
    origin = {screenPoint.x, screenPoint.y, -1000.0f};
    direction = {0, 0, 1};
}

}  // namespace engine
