#pragma once
// WindowInfo: how one window presents itself, authored on its template's root object:
//
//   {"type": "WindowInfo", "windowType": "Modal", "openAnimType": "ScaleAndAlpha",
//    "closeAnimType": "Alpha", "animTime": 0.25, "mask": true, "closeOnEmpty": true,
//    "defaultPos": [0, -1400, 0], "openPos": [0, 0, 0], "group": 0}
//
// Every field has the default below when the template leaves it out.

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "game/ui/WindowType.h"

namespace engine {
class ComponentRegistry;
}

class WindowInfo : public engine::Component {
public:
    WindowType windowType = WindowType::Normal;  // the layer canvas
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;       // seconds of the open and of the close animation
    bool closeOnEmpty = false;   // a tap outside the window's content closes it
    bool mask = false;           // a dimming mask lies behind the window while it is open
    engine::Vector3 defaultPos;  // off-screen local position of Position animations
    engine::Vector3 openPos;     // local position of the open window
    int group = 0;               // exclusive group; 0 = none

    // Makes "WindowInfo" declarable in templates.
    static void Register(engine::ComponentRegistry& registry);
};
