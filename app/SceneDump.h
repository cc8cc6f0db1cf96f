#pragma once
// SceneDump: the driver's `dump scene` line — what the 3-D scene and the interface show, as
// one line of JSON, so scripts and tests can assert on the screen as a player sees it: every
// factory view (shown or hidden, where), its floors (level model, worker, panel texts and
// where the panel lies on screen), the lock panel's state and place, the box pile, products
// on the conveyor, the carrier, the particles and floating texts alive with their size on
// screen, the camera (position, target, range, frozen) and the open windows with their layer.
// docs/headless.md lists the fields.
//
// Screen values are pixels of the world's screen with the origin at the bottom left, rounded
// to a tenth; world values are rounded to a thousandth.

#include <string>

namespace engine {
class World;
}

namespace app {

class SceneDump {
public:
    static std::string Write(engine::World& world);
};

}  // namespace app
