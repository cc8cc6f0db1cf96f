#pragma once
// RecycleProxy: the trigger at the end of the conveyor, in the ship's hatch. A collider that
// enters is switched off at once (so it is reported only once), then every listener hears of
// its object; the factory view decides whether it is shown entering the hatch.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class RecycleProxy : public engine::Component {
public:
    std::vector<std::function<void(engine::GameObject*)>> recycleAction;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
