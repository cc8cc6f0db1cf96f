#pragma once
// TimeDelayCtrl: delayed calls on frame time. AddDelay(1.5f, callback) calls `callback` once,
// 1.5 seconds of game time later (delays pause with the game). Proxies are made on demand and
// reused, never removed, so the list only grows to the most delays pending at once.
//
// Each frame (Update) advances every proxy in list order, including proxies appended by
// callbacks during the pass; a delay of 0 or less fires in the next pass.

#include <memory>
#include <vector>

#include "game/framework/SceneSingleton.h"
#include "game/framework/TimeDelayProxy.h"

class TimeDelayCtrl : public SceneSingleton<TimeDelayCtrl> {
public:
    // Starts a delay on a free proxy and returns it (to stop it early with StopDelay).
    TimeDelayProxy* AddDelay(float time, TimeDelayProxy::Action callback);
    // The same for a callback that works on `target` (a component or game object, usually
    // `this`): when the target is destroyed before the delay ends, the call is skipped.
    //   TimeDelayCtrl::Instance().AddDelay(0.5f, this, [this] { Hide(); });
    TimeDelayProxy* AddDelay(float time, const engine::Object* target,
                             TimeDelayProxy::Action callback);
    // The first free proxy in list order, or a new one appended to the list.
    TimeDelayProxy* GetDelay();
    // Cancels `delay` (null is ignored).
    void StopDelay(TimeDelayProxy* delay);

    // Owned proxies in list order; addresses stay valid for the controller's life.
    std::vector<std::unique_ptr<TimeDelayProxy>> delayList;

protected:
    void Update() override;
};
