#pragma once
// ZooPlay: plays one of two idle animations of a scene creature at random intervals of 3 to 5
// seconds: "play" a little less than half the time, "idle" otherwise.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

class ZooPlay : public engine::Component {
public:
    // The trigger for a draw of 0..99: above 50 "play", otherwise "idle".
    static const char* TriggerFor(int draw) { return draw > 50 ? "play" : "idle"; }
    engine::Animator* ani = nullptr;

protected:
    void Start() override;

private:
    engine::Routine IdleLoop();
};
