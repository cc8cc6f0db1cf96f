/*
 * Links a component to its object and World. Lookups and routine calls are forwarded to them,
 * while SetEnabled turns a flag change into at most one OnEnable or OnDisable delivery. The
 * default Update and LateUpdate take the component out of the World's per-frame passes.
 */
#include "engine/core/Component.h"

#include "engine/core/LayoutEpoch.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::Update() {
    // Runs only for a class that does not override Update; the flag tells the World which pass to
    // drop, false for Update and true for LateUpdate.
    gameObject_->world().DropUpdate(*this, false);
}

void Component::LateUpdate() {
    gameObject_->world().DropUpdate(*this, true);
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    // order_ is 0 until the component is added to an object; before that gameObject_ may be null
    // and world() would dereference it.
    if (order_ != 0) {
        world().ListForUpdates(*this);
    }
    if (gameObject_ && gameObject_->transform().isRectTransform()) {
        LayoutEpoch::Touch();  // a layout component, a canvas or a measured text
    }
    if (!awoken_ || destroying_) {
        return;  // delivered when the object wakes
    }
    World& w = world();
    // enableDelivered_ keeps the hooks paired: enabling under an inactive object delivers nothing
    // here, and a later disable then has no OnEnable to match.
    if (value && gameObject_->activeInHierarchy() && !enableDelivered_) {
        w.DeliverEnable(*this);
    } else if (!value && enableDelivered_) {
        w.DeliverDisable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    // Only the object's activity counts here, not enabled_, so a disabled component can still host
    // routines.
    if (!gameObject_->activeInHierarchy() || destroying_) {
        Log::Warning("Routine \"" + std::string(name) + "\" not started: \"" + gameObject_->name() +
                     "\" is inactive or being destroyed");
        return {};
    }
    // The first step runs now, like a hook: a scene load it asks for must not free this host.
    World::HookScope hooks(world());
    return world().routines().Start(this, std::move(routine), name);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    world().routines().Stop(handle);
}
void Component::StopRoutine(const Routine& routine) {
    world().routines().Stop(routine);
}
void Component::StopRoutine(std::string_view name) {
    world().routines().Stop(this, name);
}
void Component::StopAllRoutines() {
    world().routines().StopAll(this);
}

}  // namespace engine
