#pragma once
// EngineSystems: the simulation services of the World it lives in — physics, tweens, UI
// pointer routing and the saved game's end-of-frame commit — made when the component wakes
// and removed with it. It sits on the
// start-up object, so the services last for the whole run and survive scene changes.
// Rendering is not here: the window (or the headless run's null renderer) attaches it.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class EventSystem;
class PhysicsWorld;
class PrefsFrameCommit;
class TweenRunner;
}  // namespace engine

class EngineSystems : public engine::Component {
public:
    EngineSystems();
    ~EngineSystems() override;

    engine::PhysicsWorld* physics() const { return physics_.get(); }
    engine::TweenRunner* tweens() const { return tweens_.get(); }
    engine::EventSystem* events() const { return events_.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::TweenRunner> tweens_;
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<engine::PrefsFrameCommit> prefsCommit_;
};
