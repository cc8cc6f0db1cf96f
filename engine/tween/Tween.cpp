/*
 * Looks the tween up afresh on each call: the serial finds the runner, then index and generation
 * find the record. A failed lookup gives null, which turns setters and Kill into no-ops and still
 * lets setter chains continue.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenRunner.h"

namespace engine {

TweenRecord* Tween::Record() const {
    if (runner_ == 0) {
        return nullptr;
    }
    TweenRunner* runner = TweenRunner::BySerial(runner_);
    return runner ? runner->Resolve(index_, generation_) : nullptr;
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

void Tween::Kill(bool complete) {
    if (TweenRecord* r = Record()) {
        // The runner needs no null check here, because Record has just found it by the same
        // serial.
        TweenRunner::BySerial(runner_)->Finish(*r, complete);
    }
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Record()) {
        // Negative and NaN delays both fail the comparison and become 0.
        r->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (TweenRecord* r = Record()) {
        r->unscaledTime = unscaled;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (TweenRecord* r = Record()) {
        r->onComplete = std::move(action);
    }
    return *this;
}

float Tween::duration() const {
    const TweenRecord* r = Record();
    return r ? r->duration : 0.0f;
}

}  // namespace engine
