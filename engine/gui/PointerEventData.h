#pragma once
// PointerEventData: what a pointer handler is told — where the pointer is and what it pressed,
// dragged and entered. One instance per pointer lives in the EventSystem.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Graphic;

// One UI element under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortLayer = 0;  // the canvas layer's place in the draw order (higher = on top)
    int depth = 0;      // draw order inside the layer (higher = on top)
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
    int button = 0;
    Vector2 position;        // screen pixels, origin bottom-left
    Vector2 delta;           // movement since the last frame
    Vector2 pressPosition;   // where the current press began
    float pressTime = 0.0f;  // unscaled seconds at the press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    GameObject* pointerEnter() const { return pointerEnter_.get(); }
    GameObject* pointerPress() const { return pointerPress_.get(); }
    GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
    GameObject* pointerDrag() const { return pointerDrag_.get(); }

    void SetPointerEnter(GameObject* o) { pointerEnter_ = o; }
    void SetPointerPress(GameObject* o) { pointerPress_ = o; }
    void SetRawPointerPress(GameObject* o) { rawPointerPress_ = o; }
    void SetPointerDrag(GameObject* o) { pointerDrag_ = o; }

private:
    // Weak, so an object destroyed mid-gesture simply drops out of it.
    ObjectRef<GameObject> pointerEnter_;
    ObjectRef<GameObject> pointerPress_;
    ObjectRef<GameObject> rawPointerPress_;
    ObjectRef<GameObject> pointerDrag_;
};

}  // namespace engine
