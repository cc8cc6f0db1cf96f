#pragma once
// Tween: a handle to a running tween. Cheap to copy; it never owns anything. Once the tween
// has finished, been killed or lost its target, the handle is inactive and every call on it
// does nothing, so game code can keep a handle in a field and kill it at any time.
//
//   Tween t = Tweens::LocalMove(transform(), openPos, 0.3f)
//                 .SetEase(Ease::OutBack).SetUnscaledTime().OnComplete([this] { OnOpen(); });
//   ...
//   t.Kill();  // stop where it is, no completion
//
// Tweens run on game time unless SetUnscaledTime is set, start after an optional delay, and
// use Easing::kDefault (OutQuad) unless SetEase says otherwise.

#include <cstdint>
#include <functional>

#include "engine/tween/Easing.h"

namespace engine {

class TweenRunner;
struct TweenRecord;

class Tween {
public:
    Tween() = default;

    // True from creation until the tween completes, is killed or its target is destroyed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Ends the tween. With `complete` it first jumps to its end value and runs its completion
    // action (if the target still exists); without, it stops where it is.
    void Kill(bool complete = false);
    // Same as Kill(true).
    void Complete() { Kill(true); }

    // ---- Settings (fluent; set them right after creating the tween)
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Runs on real time: time scale 0 does not stop it (windows, menus).
    Tween& SetUnscaledTime(bool unscaled = true);
    // Called once when the tween reaches its end (or is killed with completion). It may start
    // or kill other tweens, this one included.
    Tween& OnComplete(std::function<void()> action);

    // Seconds of the tween's duration, 0 when inactive.
    float duration() const;

    bool operator==(const Tween& o) const = default;

private:
    friend class TweenRunner;
    Tween(std::uint32_t runner, std::uint32_t index, std::uint32_t generation)
        : runner_(runner), index_(index), generation_(generation) {}
    TweenRecord* Record() const;

    std::uint32_t runner_ = 0;  // serial of the runner; 0 = no tween
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
