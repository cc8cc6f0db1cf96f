/*
 * Builds four services on the component's World when it wakes and releases them in reverse order
 * when it is destroyed.
 */
#include "game/EngineSystems.h"

#include "engine/gui/EventSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsFrameCommit.h"
#include "engine/tween/TweenRunner.h"

// Defined here, where the service types are complete: unique_ptr cannot destroy types the header
// only forward-declares.
EngineSystems::EngineSystems() = default;
EngineSystems::~EngineSystems() = default;

void EngineSystems::Awake() {
    engine::World& w = world();
    physics_ = std::make_unique<engine::PhysicsWorld>(w);
    tweens_ = std::make_unique<engine::TweenRunner>(w);
    events_ = std::make_unique<engine::EventSystem>(w);
    // Last of the frame's work: everything the frame wrote reaches the store together.
    prefsCommit_ = std::make_unique<engine::PrefsFrameCommit>(w);
}

void EngineSystems::OnDestroy() {
    prefsCommit_.reset();
    events_.reset();
    tweens_.reset();
    physics_.reset();
}
