#pragma once
// RayButtonProxy: marks a scene object as a button the camera's ray can press (layer "Ray").
// On creation it makes sure of a box collider of size (0.1, 1, 0.45) unless the template gave
// one, and moves the object into the layer "Ray". The camera fires clickAction when a press
// that began on the button is released on it without dragging.

#include <functional>

#include "engine/core/Component.h"

class RayButtonProxy : public engine::Component {
public:
    void OnClick() {
        if (clickAction) {
            clickAction();
        }
    }
    std::function<void()> clickAction;

protected:
    void Awake() override;
};
