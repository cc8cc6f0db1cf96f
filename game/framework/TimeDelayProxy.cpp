#include "game/framework/TimeDelayProxy.h"

#include <utility>

void TimeDelayProxy::SetData(float _time, Action callback, const engine::Object* target) {
    curTime = 0.0f;
    maxTime = _time;
    action = std::move(callback);
    watched_ = target != nullptr;
    target_ = target;
}

void TimeDelayProxy::m_Update(float deltaTime) {
    if (!action || firing_) {
        return;
    }
    curTime += deltaTime;
    if (curTime < maxTime) {
        return;
    }
    // The callback runs from a local: it may stop this proxy (clearing `action`) without
    // destroying the function that is running. `firing_` keeps the proxy busy meanwhile.
    Action running = std::move(action);
    action = nullptr;
    firing_ = true;
    const bool targetGone = watched_ && !target_;
    watched_ = false;
    target_ = nullptr;
    struct Done {
        TimeDelayProxy& proxy;
        ~Done() {
            proxy.firing_ = false;
            proxy.action = nullptr;
            proxy.curTime = 0.0f;
        }
    } done{*this};
    if (!targetGone) {
        running();
    }
}

void TimeDelayProxy::Stop() {
    action = nullptr;
    curTime = 0.0f;
}
