#pragma once
// CanvasCamera: what the UI asks of the camera that shows a camera-space or world-space
// canvas — where the view plane lies, and the mapping between the scene and screen pixels.

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Camera;
class Object;

class CanvasCamera {
public:
    // The camera as an engine object (for liveness checks); null for null.
    static Object* AsObject(Camera* camera);
    // Pose of a canvas plane `distance` in front of the camera that exactly fills its view:
    // `canvasHeight` canvas units tall on a screen of `screenSize` pixels.
    static void PlaneInFront(const Camera& camera, float distance, Vector2 screenSize,
                             float canvasHeight, Vector3& position, Quaternion& rotation,
                             float& scale);
    // Distance from the camera to a world point along its view direction.
    static float DistanceTo(const Camera& camera, Vector3 world);
    // A world point in screen pixels (z = distance in front of the camera; negative behind).
    static Vector3 WorldToScreen(const Camera& camera, Vector3 world, Vector2 screenSize);
    // The ray from the camera through a screen pixel.
    static void ScreenPointToRay(const Camera& camera, Vector2 screenPoint, Vector2 screenSize,
                                 Vector3& origin, Vector3& direction);
};

}  // namespace engine
