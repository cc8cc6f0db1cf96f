#pragma once
// Component: a piece of behaviour attached to a GameObject. The World calls its hooks:
//
//   Awake        once, when the object is first active (or at creation when it already is)
//   OnEnable     each time it becomes enabled and active in the hierarchy (after Awake)
//   Start        once, before its first Update, in the first frame it is enabled
//   Update       every frame while enabled and active, in creation order
//   LateUpdate   every frame after routines, physics and tweens
//   OnDisable    each time it stops being enabled or active (and before OnDestroy)
//   OnDestroy    once, at the end of the frame it was destroyed in (only if it was awake)
//   OnApplicationFocus / OnApplicationPause / OnApplicationQuit, OnTriggerEnter
//
// A component destroyed during a frame gets no more Update or LateUpdate calls that frame.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    // Whether this component wants its hooks called (Transform is always enabled).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // True from Destroy() until the object is gone.
    bool isDestroying() const { return destroying_; }

    // ---- Routines hosted by this component (stopped when its object is deactivated or
    // destroyed). The first step runs at once; see Routine.h.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(const Routine& routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // ---- Lookup shortcuts on the owning object.
    template <class T>
    T* GetComponent() const;

    // The roles the UI's per-frame walks look for (bits of engine::UiRole in engine/gui); 0 for
    // any other component. One call tells a walk that a component is none of them, where a
    // dynamic_cast per role cost most of a frame's UI work.
    virtual unsigned uiRoles() const { return 0; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

public:
    // Physics delivers trigger contacts to both objects' components.
    virtual void OnTriggerEnter(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class World;

    // Override these for per-frame work. The defaults tell the World that this component has
    // none, so its passes stop calling it; they are private so that no override can call them
    // (which would take its own component out of the pass).
    virtual void Update();
    virtual void LateUpdate();

    GameObject* gameObject_ = nullptr;
    // Creation order in its World (0 until added to an object): the order of the passes.
    std::uint64_t order_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    // Whether OnEnable ran last (so OnDisable pairs with it exactly once).
    bool enableDelivered_ = false;
    // Membership of the World's Update / LateUpdate lists, and hooks found to be the defaults.
    bool inUpdateList_ = false;
    bool inLateUpdateList_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
    return gameObject_->template GetComponent<T>();
}
