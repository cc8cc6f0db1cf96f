#pragma once
// FollowCamera: a keyboard aid for a camera node on the desktop. Holding F moves the node to
// its starting place plus targetOffset in `time` seconds; holding R puts it back at once.
// Touch devices have no such keys, so it does nothing there.

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/tween/Tween.h"

class FollowCamera : public engine::Component {
public:
    engine::Vector3 defaultPos;
    engine::Vector3 targetOffset{5, 0, 0};
    float time = 1.0f;  // seconds
    engine::Tween tweener;

protected:
    void Awake() override;
    void Update() override;
};
