/*
 * Advances pooled tween records once per frame and writes their eased values to transforms or
 * through setter callables. A record goes from Create to StepRecord, which waits out the delay,
 * has Begin read the start value, calls Apply while the motion runs and Finish at its end. Step,
 * Kill, KillAll and Finish share the busy_ counter: callables may re-enter the runner, so ended
 * records stay in active_ until the outermost call reaches Compact. A handle leads back to its
 * record through a serial, an index and a generation.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"

namespace engine {
namespace {

struct Registration {
    const World* world;
    TweenRunner* runner;
    std::uint32_t serial;
};

std::vector<Registration>& Registry() {
    static std::vector<Registration> registry;
    return registry;
}

// Each runner takes the next serial, so a handle made by a destroyed runner finds nothing in the
// registry instead of reaching a later runner.
std::uint32_t g_nextSerial = 1;

// Blends the angles as plain numbers without wrapping them, so a turn from 0 to 720 degrees passes
// 360 at t = 0.5 and makes both turns.
Vector3 EulerLerp(Vector3 a, Vector3 b, float t) {
    return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
            Mathf::LerpUnclamped(a.z, b.z, t)};
}

Color ColorLerp(const Color& a, const Color& b, float t) {
    return {Mathf::LerpUnclamped(a.r, b.r, t), Mathf::LerpUnclamped(a.g, b.g, t),
            Mathf::LerpUnclamped(a.b, b.b, t), Mathf::LerpUnclamped(a.a, b.a, t)};
}

}  // namespace

TweenRunner::TweenRunner(World& world) : world_(world), serial_(g_nextSerial++) {
    active_.reserve(128);
    free_.reserve(128);
    Registry().push_back({&world, this, serial_});
    world_.AddSystem(FramePhase::Tweens, this);
}

TweenRunner::~TweenRunner() {
    world_.RemoveSystem(this);
    std::erase_if(Registry(), [this](const Registration& r) { return r.runner == this; });
}

TweenRunner* TweenRunner::Of(const World& world) {
    // The latest runner made for the world wins.
    auto& registry = Registry();
    for (auto it = registry.rbegin(); it != registry.rend(); ++it) {
        if (it->world == &world) {
            return it->runner;
        }
    }
    return nullptr;
}

TweenRunner* TweenRunner::BySerial(std::uint32_t serial) {
    for (const Registration& r : Registry()) {
        if (r.serial == serial) {
            return r.runner;
        }
    }
    return nullptr;
}

// Turns a handle's numbers back into a record. If a handle holds generation 4, End raises the
// record to 5, and the old handle then gets null even after the slot is reused.
TweenRecord* TweenRunner::Resolve(std::uint32_t index, std::uint32_t generation) {
    if (index >= records_.size()) {
        return nullptr;
    }
    TweenRecord& r = records_[index];
    if (!r.live || r.generation != generation) {
        return nullptr;
    }
    // A tween whose target is gone is over even before the next step notices.
    return r.hasTarget && !r.target ? nullptr : &r;
}

TweenRecord& TweenRunner::Create(Tween& handle) {
    // Slots are reused last in, first out. Only Compact fills free_, so a record that ended during
    // a running step or kill cannot be handed out again before that call is over.
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    TweenRecord& r = records_[index];
    // Reset every setting but keep the storage of vectors from the record's last use.
    r.live = true;
    r.started = false;
    r.kind = TweenKind::Float;
    r.ease = Easing::kDefault;
    r.unscaledTime = false;
    r.delay = r.duration = r.elapsed = 0.0f;
    r.hasTarget = false;
    r.target = {};
    r.targetKey = nullptr;
    r.owner = nullptr;
    r.transform = nullptr;
    r.axis = 0;
    r.rotateMode = RotateMode::Shortest;
    r.pathPoints.clear();
    r.pathType = PathType::Linear;
    r.pathResolution = PathCurve::kDefaultResolution;
    r.orientToPath = false;
    r.curve.Clear();
    // This may reallocate active_ while a step or kill is walking it; those loops go by index, as
    // an iterator would be invalidated.
    active_.push_back(index);
    ++liveCount_;
    handle = Tween(serial_, index, r.generation);
    return r;
}

void TweenRunner::OnFrame(World& world, FramePhase phase) {
    if (phase == FramePhase::Tweens) {
        Step(world.time().deltaTime(), world.time().unscaledDeltaTime());
    }
}

void TweenRunner::Step(float gameSeconds, float unscaledSeconds) {
    ++busy_;
    // Only the tweens that existed when the step began; new ones start next frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[active_[i]];
        if (r.live) {
            StepRecord(r, r.unscaledTime ? unscaledSeconds : gameSeconds);
        }
    }
    if (--busy_ == 0) {
        Compact();
    }
}

void TweenRunner::StepRecord(TweenRecord& r, float seconds) {
    if (r.hasTarget && !r.target) {
        End(r);
        return;
    }
    // elapsed counts the delay too, so time left over from the frame that ends the delay already
    // goes into the motion.
    r.elapsed += seconds;
    if (r.elapsed < r.delay) {
        return;
    }
    if (!r.started) {
        Begin(r);
        if (!r.live) {
            return;  // a getter killed it
        }
    }
    // With a delay of 0.5, a duration of 2 and elapsed at 1.5, t is 0.5. A zero duration gives 1
    // at once and avoids the division.
    const float t = r.duration > 0.0f ? (r.elapsed - r.delay) / r.duration : 1.0f;
    if (t >= 1.0f) {
        Finish(r, true);
        return;
    }
    Apply(r, Easing::Evaluate(r.ease, t));
}

void TweenRunner::Begin(TweenRecord& r) {
    // Set before a getter runs: if the getter completes this same tween, Finish sees it started
    // and does not call Begin again.
    r.started = true;
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Position:
            r.fromVector = t->position();
            break;
        case TweenKind::LocalPosition:
            r.fromVector = t->localPosition();
            break;
        case TweenKind::PositionAxis:
            r.fromFloat = t->position()[r.axis];
            break;
        case TweenKind::LocalPositionAxis:
            r.fromFloat = t->localPosition()[r.axis];
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            const bool local = r.kind == TweenKind::LocalRotation;
            r.fromRotation = local ? t->localRotation() : t->rotation();
            // Each rotate mode uses its own start: Shortest and LocalAxisAdd the quaternion,
            // FullTurns the Euler angles.
            r.fromVector = local ? t->localEulerAngles() : t->eulerAngles();
            if (r.rotateMode == RotateMode::Shortest) {
                r.toRotation = Quaternion::Euler(r.toVector);
            }
            break;
        }
        case TweenKind::LocalScale:
            r.fromVector = t->localScale();
            break;
        case TweenKind::Float:
            if (r.getFloat) {
                r.fromFloat = r.getFloat();
            }
            break;
        case TweenKind::Color:
            if (r.getColor) {
                r.fromColor = r.getColor();
            }
            break;
        case TweenKind::Path:
        case TweenKind::LocalPath: {
            // The move starts where the object is, unless the first point already says so.
            const Vector3 start = r.kind == TweenKind::Path ? t->position() : t->localPosition();
            if (r.pathPoints.empty() || !Vector3::Approximately(r.pathPoints.front(), start)) {
                r.pathPoints.insert(r.pathPoints.begin(), start);
            }
            r.curve.Build(r.pathPoints, r.pathType, false, r.pathResolution);
            break;
        }
    }
}

// The blends are unclamped, so an eased value of 1.1 carries the target a tenth of the way past
// its end value.
void TweenRunner::Apply(TweenRecord& r, float e) {
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Position:
            t->SetPosition(Vector3::LerpUnclamped(r.fromVector, r.toVector, e));
            break;
        case TweenKind::LocalPosition:
            t->SetLocalPosition(Vector3::LerpUnclamped(r.fromVector, r.toVector, e));
            break;
        case TweenKind::PositionAxis: {
            // Read anew on every call, so that changes other code makes to the other two axes are
            // kept.
            Vector3 p = t->position();
            p[r.axis] = Mathf::LerpUnclamped(r.fromFloat, r.toFloat, e);
            t->SetPosition(p);
            break;
        }
        case TweenKind::LocalPositionAxis: {
            Vector3 p = t->localPosition();
            p[r.axis] = Mathf::LerpUnclamped(r.fromFloat, r.toFloat, e);
            t->SetLocalPosition(p);
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            Quaternion q;
            switch (r.rotateMode) {
                case RotateMode::Shortest:
                    q = Quaternion::SlerpUnclamped(r.fromRotation, r.toRotation, e);
                    break;
                case RotateMode::FullTurns:
                    q = Quaternion::Euler(EulerLerp(r.fromVector, r.toVector, e));
                    break;
                case RotateMode::LocalAxisAdd:
                    // toVector is an added turn here, not an end angle: {0, 0, 1080} at e = 0.25
                    // gives 270 degrees about the object's own Z axis, on top of the start
                    // rotation.
                    q = r.fromRotation * Quaternion::Euler(r.toVector * e);
                    break;
            }
            if (r.kind == TweenKind::LocalRotation) {
                t->SetLocalRotation(q);
            } else {
                t->SetRotation(q);
            }
            break;
        }
        case TweenKind::LocalScale:
            t->SetLocalScale(Vector3::LerpUnclamped(r.fromVector, r.toVector, e));
            break;
        case TweenKind::Float:
            if (r.setFloat) {
                r.setFloat(Mathf::LerpUnclamped(r.fromFloat, r.toFloat, e));
            }
            break;
        case TweenKind::Color:
            if (r.setColor) {
                r.setColor(ColorLerp(r.fromColor, r.toColor, e));
            }
            break;
        case TweenKind::Path:
        case TweenKind::LocalPath: {
            // Arc-length positions: the speed along the curve follows the easing only.
            const float d = r.curve.length() * e;
            const Vector3 p = r.curve.PointAtDistance(d);
            const bool local = r.kind == TweenKind::LocalPath;
            if (local) {
                t->SetLocalPosition(p);
            } else {
                t->SetPosition(p);
            }
            if (r.orientToPath && r.curve.length() > 0.0f) {
                const Quaternion q = r.curve.RotationAtDistance(d);
                if (local) {
                    t->SetLocalRotation(q);
                } else {
                    t->SetRotation(q);
                }
            }
            break;
        }
    }
}

// Ends a tween early or on time. Without complete the value stays where it is and the action is
// dropped; with it, the end value is written before the action runs. A target that is already gone
// turns a completion into a plain end.
void TweenRunner::Finish(TweenRecord& r, bool complete) {
    if (!r.live) {
        return;
    }
    ++busy_;
    const bool completing = complete && (!r.hasTarget || r.target);
    if (completing && !r.started) {
        Begin(r);  // the start value is read first, as if the tween had run
    }
    // Ended before the end value is written and the action runs: a setter or an action that
    // kills this tween again finds it over. The action is taken out of the record, whose
    // callables stay alive until the outermost step or kill is over.
    std::function<void()> action;
    // Begin may have run a getter that killed the tween, so live is checked again before the
    // completion goes on.
    if (completing && r.live) {
        action = std::move(r.onComplete);
        End(r);
        // Passes 1 directly instead of an eased value, so the tween lands on its end value
        // whatever the easing.
        Apply(r, 1.0f);
    } else {
        End(r);
    }
    if (action) {
        action();
    }
    if (--busy_ == 0) {
        Compact();
    }
}

// Marks the record ended at once but leaves it in active_; raising the generation makes existing
// handles stale before the slot is freed.
void TweenRunner::End(TweenRecord& r) {
    if (!r.live) {
        return;
    }
    r.live = false;
    ++r.generation;
    --liveCount_;
    // The callables are released when the record is compacted: one of them may be running.
}

// Packs live indices to the front in place and keeps their order: [4, 7, 9] with 7 ended becomes
// [4, 9], and 7 goes to free_. Writing is never ahead of reading, as kept is at most i.
void TweenRunner::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        TweenRecord& r = records_[index];
        if (r.live) {
            active_[kept++] = index;
        } else {
            r.getFloat = nullptr;
            r.setFloat = nullptr;
            r.getColor = nullptr;
            r.setColor = nullptr;
            r.onComplete = nullptr;
            r.target = {};
            free_.push_back(index);
        }
    }
    active_.resize(kept);
}

int TweenRunner::Kill(const Object& target, bool complete) {
    const auto* object = dynamic_cast<const GameObject*>(&target);
    int ended = 0;
    ++busy_;
    // Tweens made by completion actions meanwhile are not part of the kill.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[active_[i]];
        // The null test on object matters: a tween without a target has a null owner, which would
        // otherwise match whenever target is not a GameObject.
        if (r.live && (r.targetKey == &target || (object && r.owner == object))) {
            Finish(r, complete);
            ++ended;
        }
    }
    if (--busy_ == 0) {
        Compact();
    }
    return ended;
}

// Tweens created by completion actions during the call lie beyond count and survive, so an action
// that starts a new tween cannot keep the loop going.
int TweenRunner::KillAll(bool complete) {
    int ended = 0;
    ++busy_;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[active_[i]];
        if (r.live) {
            Finish(r, complete);
            ++ended;
        }
    }
    if (--busy_ == 0) {
        Compact();
    }
    return ended;
}

}  // namespace engine
