#include "game/EngineSystems.h"

#include "engine/gui/EventSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenRunner.h"

EngineSystems::EngineSystems() = default;
EngineSystems::~EngineSystems() = default;

void EngineSystems::Awake() {
    engine::World& w = world();
    physics_ = std::make_unique<engine::PhysicsWorld>(w);
    tweens_ = std::make_unique<engine::TweenRunner>(w);
    events_ = std::make_unique<engine::EventSystem>(w);
}

void EngineSystems::OnDestroy() {
    events_.reset();
    tweens_.reset();
    physics_.reset();
}
