#pragma once
// TimeDelayProxy: one delayed call of TimeDelayCtrl, reused once it has fired or been stopped.
// A proxy without an `action` is free; a proxy stays busy while its callback runs, so a delay
// requested from inside a callback takes another proxy.

#include <functional>

#include "engine/core/Object.h"

class TimeDelayProxy {
public:
    using Action = std::function<void()>;

    // Waits `_time` seconds of frame time from now, then calls `callback` once. With a
    // `target` (the object the callback works on), the call is dropped when the target has
    // been destroyed by then.
    void SetData(float _time, Action callback, const engine::Object* target = nullptr);
    // One frame of `deltaTime` seconds: calls the action once `curTime` reaches `maxTime`, then
    // frees the proxy. Firing allocates nothing.
    void m_Update(float deltaTime);
    // Cancels the pending call (safe from inside its own callback).
    void Stop();

    // Free: no pending action and not calling one now.
    bool IsFree() const { return !action && !firing_; }

    float curTime = 0.0f;  // seconds elapsed
    float maxTime = 0.0f;  // seconds to wait
    Action action;         // the callback; empty when the proxy is free

private:
    bool firing_ = false;
    bool watched_ = false;
    engine::ObjectRef<const engine::Object> target_;
};
