/*
 * Builds tweens: each call makes a handle, asks the target's world for its runner, has the runner
 * create a record and fills in kind, duration, target and end value. Transform tweens go through
 * TransformRecord, callable-based ones through ValueRecord. Start values are mostly left to the
 * runner, which reads them when the motion begins. If there is no runner, the record is null, the
 * filling is skipped and the handle comes back as it was constructed.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

// Negative or broken durations are treated as instant, so a bad table value cannot stall a
// chain of completions.
float SafeSeconds(float seconds) {
    // An infinite duration would hold progress at 0 forever, so it becomes 0 as well; NaN goes the
    // same way.
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

// A null world and a world without a runner end the same way, with a logged error and null, which
// callers must test.
TweenRunner* RunnerOf(const World* world) {
    TweenRunner* runner = world ? TweenRunner::Of(*world) : nullptr;
    if (!runner) {
        Log::Error("Tweens: no TweenRunner for this world; the tween does not run");
    }
    return runner;
}

// The world an untargeted or object-targeted tween belongs to.
const World* WorldOf(const Object* target) {
    if (const auto* component = dynamic_cast<const Component*>(target)) {
        return &component->world();
    }
    if (const auto* object = dynamic_cast<const GameObject*>(target)) {
        return &object->world();
    }
    // Reached for a null target too, since dynamic_cast of null gives null. HasCurrent is asked
    // first, so null is returned when there is no current world.
    return World::HasCurrent() ? &World::Current() : nullptr;
}

// A fresh record for a tween of `transform`, or null when there is no runner.
TweenRecord* TransformRecord(Transform& transform, TweenKind kind, float seconds, Tween& handle) {
    TweenRunner* runner = RunnerOf(&transform.world());
    if (!runner) {
        return nullptr;
    }
    TweenRecord& r = runner->Create(handle);
    r.kind = kind;
    r.duration = SafeSeconds(seconds);
    r.hasTarget = true;
    // target tells the runner whether the transform still exists, targetKey is the address Kill
    // compares, and owner lets a Kill of the whole GameObject find this tween.
    r.target = ObjectRef<Object>(&transform);
    r.targetKey = &transform;
    r.owner = &transform.gameObject();
    r.transform = &transform;
    return &r;
}

// Like TransformRecord, but for tweens that work through callables. With a null target hasTarget
// stays false, so the tween does not depend on an object and a Kill by target does not find it.
TweenRecord* ValueRecord(const Object* target, TweenKind kind, float seconds, Tween& handle) {
    TweenRunner* runner = RunnerOf(WorldOf(target));
    if (!runner) {
        return nullptr;
    }
    TweenRecord& r = runner->Create(handle);
    r.kind = kind;
    r.duration = SafeSeconds(seconds);
    if (target) {
        r.hasTarget = true;
        r.target = ObjectRef<Object>(const_cast<Object*>(target));
        r.targetKey = target;
        if (const auto* component = dynamic_cast<const Component*>(target)) {
            r.owner = &component->gameObject();
        } else {
            // Null when the target is neither a component nor a GameObject; such a tween is then
            // found through targetKey alone.
            r.owner = dynamic_cast<const GameObject*>(target);
        }
    }
    return &r;
}

}  // namespace

Tween Tweens::Move(Transform& t, Vector3 end, float seconds) {
    Tween handle;
    if (TweenRecord* r = TransformRecord(t, TweenKind::Position, seconds, handle)) {
        r->toVector = end;
    }
    return handle;
}

Tween Tweens::LocalMove(Transform& t, Vector3 end, float seconds) {
    Tween handle;
    if (TweenRecord* r = TransformRecord(t, TweenKind::LocalPosition, seconds, handle)) {
        r->toVector = end;
    }
    return handle;
}

Tween Tweens::MoveAxis(Transform& t, int axis, float end, float seconds, bool local) {
    Tween handle;
    const TweenKind kind = local ? TweenKind::LocalPositionAxis : TweenKind::PositionAxis;
    if (TweenRecord* r = TransformRecord(t, kind, seconds, handle)) {
        // axis indexes the position vector directly, so it must be 0, 1 or 2, as MoveX, MoveY and
        // MoveZ pass it.
        r->axis = axis;
        r->toFloat = end;
    }
    return handle;
}

Tween Tweens::MovePath(Transform& t, std::span<const Vector3> points, float seconds,
                       const PathOptions& options) {
    return PathMove(t, points, seconds, options, false);
}

Tween Tweens::LocalMovePath(Transform& t, std::span<const Vector3> points, float seconds,
                            const PathOptions& options) {
    return PathMove(t, points, seconds, options, true);
}

Tween Tweens::PathMove(Transform& t, std::span<const Vector3> points, float seconds,
                       const PathOptions& options, bool local) {
    Tween handle;
    const TweenKind kind = local ? TweenKind::LocalPath : TweenKind::Path;
    if (TweenRecord* r = TransformRecord(t, kind, seconds, handle)) {
        // Room for the start point that is added when the move starts.
        r->pathPoints.reserve(points.size() + 1);
        r->pathPoints.assign(points.begin(), points.end());
        r->pathType = options.type;
        r->pathResolution = options.resolution;
        r->orientToPath = options.orientToPath;
    }
    return handle;
}

Tween Tweens::Rotate(Transform& t, Vector3 endEuler, float seconds, RotateMode mode) {
    return RotateTo(t, endEuler, seconds, mode, false);
}

Tween Tweens::LocalRotate(Transform& t, Vector3 endEuler, float seconds, RotateMode mode) {
    return RotateTo(t, endEuler, seconds, mode, true);
}

Tween Tweens::RotateTo(Transform& t, Vector3 endEuler, float seconds, RotateMode mode, bool local) {
    Tween handle;
    const TweenKind kind = local ? TweenKind::LocalRotation : TweenKind::Rotation;
    if (TweenRecord* r = TransformRecord(t, kind, seconds, handle)) {
        // For LocalAxisAdd the runner reads this as a turn to add to the start rotation, not as
        // the angles to end at.
        r->toVector = endEuler;
        r->rotateMode = mode;
    }
    return handle;
}

Tween Tweens::Scale(Transform& t, Vector3 end, float seconds) {
    Tween handle;
    if (TweenRecord* r = TransformRecord(t, TweenKind::LocalScale, seconds, handle)) {
        r->toVector = end;
    }
    return handle;
}

Tween Tweens::Float(float from, float to, float seconds, std::function<void(float)> setter,
                    const Object* target) {
    Tween handle;
    if (TweenRecord* r = ValueRecord(target, TweenKind::Float, seconds, handle)) {
        // No getter is set, so Begin leaves this start value as it is, even after a delay.
        r->fromFloat = from;
        r->toFloat = to;
        r->setFloat = std::move(setter);
    }
    return handle;
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float seconds, const Object* target) {
    Tween handle;
    if (TweenRecord* r = ValueRecord(target, TweenKind::Float, seconds, handle)) {
        // No start value is set here: the runner calls the getter after the delay, so changes made
        // while waiting count.
        r->toFloat = end;
        r->getFloat = std::move(getter);
        r->setFloat = std::move(setter);
    }
    return handle;
}

Tween Tweens::ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                      Color end, float seconds, const Object* target) {
    Tween handle;
    if (TweenRecord* r = ValueRecord(target, TweenKind::Color, seconds, handle)) {
        r->toColor = end;
        r->getColor = std::move(getter);
        r->setColor = std::move(setter);
    }
    return handle;
}

int Tweens::Kill(const Object& target, bool complete) {
    // Looks the runner up without RunnerOf, so a missing runner logs no error and simply counts as
    // nothing ended.
    const World* world = WorldOf(&target);
    TweenRunner* runner = world ? TweenRunner::Of(*world) : nullptr;
    return runner ? runner->Kill(target, complete) : 0;
}

}  // namespace engine
