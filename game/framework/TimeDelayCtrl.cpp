/*
 * Runs delayed callbacks from a pool of proxies advanced once per Update with the World's frame
 * time. Adding a delay takes a free proxy or appends one, then loads it with the time, callback
 * and optional target.
 */
#include "game/framework/TimeDelayCtrl.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"

TimeDelayProxy* TimeDelayCtrl::AddDelay(float time, TimeDelayProxy::Action callback) {
    return AddDelay(time, nullptr, std::move(callback));
}

TimeDelayProxy* TimeDelayCtrl::AddDelay(float time, const engine::Object* target,
                                        TimeDelayProxy::Action callback) {
    // Every ordered comparison with NaN is false, so zero replaces it before it reaches a proxy.
    if (std::isnan(time)) {
        engine::Log::Warning("TimeDelayCtrl.AddDelay: delay time is NaN, firing next frame");
        time = 0.0f;
    }
    TimeDelayProxy* proxy = GetDelay();
    proxy->SetData(time, std::move(callback), target);
    return proxy;
}

TimeDelayProxy* TimeDelayCtrl::GetDelay() {
    for (const auto& proxy : delayList) {
        if (proxy->IsFree()) {
            return proxy.get();
        }
    }
    // The list owns proxies through unique_ptr, so pointers already handed out survive when the
    // vector grows.
    delayList.push_back(std::make_unique<TimeDelayProxy>());
    return delayList.back().get();
}

void TimeDelayCtrl::StopDelay(TimeDelayProxy* delay) {
    if (delay) {
        delay->Stop();
    }
}

void TimeDelayCtrl::Update() {
    const float deltaTime = world().time().deltaTime();
    // Index loop over the live list: callbacks may append proxies, which run in this pass too.
    for (std::size_t i = 0; i < delayList.size(); ++i) {
        delayList[i]->m_Update(deltaTime);
    }
}
