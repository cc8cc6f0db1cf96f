#pragma once
// TweenRecord: the state of one tween inside the TweenRunner's pool. Records are reused, so
// game code never holds one: it holds a Tween handle. Only the runner and the Tweens factory
// functions touch these fields.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/PathCurve.h"

namespace engine {

class GameObject;
class Transform;

// How a rotation tween turns.
enum class RotateMode {
    Shortest,      // the shortest way from the current rotation to the end angles
    FullTurns,     // the Euler angles themselves, so +1080 on z means three whole turns
    LocalAxisAdd,  // the end angles are added to the current rotation about its own axes
};

enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Rotation,
    LocalRotation,
    LocalScale,
    Float,
    Color,
    Path,
    LocalPath,
};

struct TweenRecord {
    // ---- Pool bookkeeping
    std::uint32_t generation = 1;  // bumped when the tween ends, so old handles go stale
    bool live = false;
    bool started = false;  // the delay is over and the start values are captured

    // ---- Timing
    TweenKind kind = TweenKind::Float;
    Ease ease = Easing::kDefault;
    bool unscaledTime = false;
    float delay = 0.0f;     // seconds before the tween starts
    float duration = 0.0f;  // seconds from start to end
    float elapsed = 0.0f;   // seconds since creation, delay included

    // ---- Target: the tween ends (without completing) once it is destroyed
    bool hasTarget = false;
    ObjectRef<Object> target;
    const Object* targetKey = nullptr;  // for Kill(target); never dereferenced
    const GameObject* owner = nullptr;  // the target's object, for Kill(gameObject)
    Transform* transform = nullptr;     // transform tweens: the target itself

    // ---- Values
    int axis = 0;  // single-axis moves: 0 = x, 1 = y, 2 = z
    RotateMode rotateMode = RotateMode::Shortest;
    Vector3 fromVector, toVector;
    Quaternion fromRotation, toRotation;
    float fromFloat = 0.0f, toFloat = 0.0f;
    engine::Color fromColor, toColor;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<engine::Color()> getColor;
    std::function<void(const engine::Color&)> setColor;

    // ---- Path moves
    std::vector<Vector3> pathPoints;  // as given; the start position is added at start
    PathType pathType = PathType::Linear;
    int pathResolution = PathCurve::kDefaultResolution;
    bool orientToPath = false;
    PathCurve curve;

    std::function<void()> onComplete;
};

}  // namespace engine
