#pragma once
// FishFreezeProxy: a trigger zone on the conveyor where finished products start to tumble:
// a product that enters may rotate freely from then on (and no longer hops).

#include "engine/core/Component.h"

class FishFreezeProxy : public engine::Component {
protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
