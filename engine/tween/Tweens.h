#pragma once
// Tweens: the calls that start tweens. Each returns a Tween handle with the default easing
// (OutQuad), no delay and game time; chain SetEase / SetDelay / SetUnscaledTime / OnComplete
// to change that. Transform tweens read their start value when they start (after the delay)
// and end quietly when their object is destroyed.
//
//   Tweens::LocalMoveZ(transform(), 0.0f, 0.25f).OnComplete(done);
//   Tweens::LocalRotate(wheel, {0, 0, 1080}, 3.0f, RotateMode::LocalAxisAdd);
//   Tweens::MovePath(box, {mid, end}, 1.0f, {.type = PathType::Linear});
//   Tweens::Fade(canvasGroup, 0.0f, 0.3f).SetUnscaledTime();
//
// Fades, colours and fill amounts work on any type with the usual accessors, so the UI toolkit
// plugs in without this layer knowing it:
//   alpha() / SetAlpha(float)             fade groups, IAlphaTarget
//   color() / SetColor(Color)             images, texts (Fade changes only the alpha)
//   fillAmount() / SetFillAmount(float)   filled images
// When the type is also an engine Object (a component) the tween ends with it.
//
// Every call needs a TweenRunner for the target's World (untargeted tweens use the current
// World); without one the call logs an error and returns an inactive handle.

#include <concepts>
#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/math/Vector3.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Transform;

// How a path move follows its points.
struct PathOptions {
    PathType type = PathType::Linear;
    // Straight pieces per segment of a Catmull-Rom curve.
    int resolution = PathCurve::kDefaultResolution;
    // Turn the object to look along the path as it moves.
    bool orientToPath = false;
};

template <class T>
concept AlphaAccess = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};
template <class T>
concept ColorAccess = requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept FillAccess = requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(f);
};

class Tweens {
public:
    // ---- Moves (world position; Local* = position relative to the parent)
    static Tween Move(Transform& t, Vector3 end, float seconds);
    static Tween LocalMove(Transform& t, Vector3 end, float seconds);
    // One axis only; the other two stay free for other code to change meanwhile.
    static Tween MoveX(Transform& t, float end, float seconds) {
        return MoveAxis(t, 0, end, seconds, false);
    }
    static Tween MoveY(Transform& t, float end, float seconds) {
        return MoveAxis(t, 1, end, seconds, false);
    }
    static Tween MoveZ(Transform& t, float end, float seconds) {
        return MoveAxis(t, 2, end, seconds, false);
    }
    static Tween LocalMoveX(Transform& t, float end, float seconds) {
        return MoveAxis(t, 0, end, seconds, true);
    }
    static Tween LocalMoveY(Transform& t, float end, float seconds) {
        return MoveAxis(t, 1, end, seconds, true);
    }
    static Tween LocalMoveZ(Transform& t, float end, float seconds) {
        return MoveAxis(t, 2, end, seconds, true);
    }

    // Through the points in order, starting from where the object is when the move starts,
    // at constant speed along the curve (shaped by the easing). The points are copied into
    // the tween's pooled storage, so a list written in braces costs no heap block.
    static Tween MovePath(Transform& t, std::span<const Vector3> points, float seconds,
                          const PathOptions& options = {});
    static Tween MovePath(Transform& t, std::initializer_list<Vector3> points, float seconds,
                          const PathOptions& options = {}) {
        return MovePath(t, std::span<const Vector3>(points.begin(), points.size()), seconds,
                        options);
    }
    static Tween LocalMovePath(Transform& t, std::span<const Vector3> points, float seconds,
                               const PathOptions& options = {});
    static Tween LocalMovePath(Transform& t, std::initializer_list<Vector3> points, float seconds,
                               const PathOptions& options = {}) {
        return LocalMovePath(t, std::span<const Vector3>(points.begin(), points.size()), seconds,
                             options);
    }

    // ---- Rotations to Euler angles in degrees (applied Z, X, Y)
    static Tween Rotate(Transform& t, Vector3 endEuler, float seconds,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& t, Vector3 endEuler, float seconds,
                             RotateMode mode = RotateMode::Shortest);

    // ---- Local scale
    static Tween Scale(Transform& t, Vector3 end, float seconds);
    static Tween Scale(Transform& t, float end, float seconds) {
        return Scale(t, Vector3{end, end, end}, seconds);
    }

    // ---- Generic values. `target` (optional) ties the tween's life to an object.
    static Tween Float(float from, float to, float seconds, std::function<void(float)> setter,
                       const Object* target = nullptr);
    // From the getter's value when the tween starts, to `end`.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float seconds, const Object* target = nullptr);
    static Tween ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                         Color end, float seconds, const Object* target = nullptr);

    // ---- Fades, colours and fill amounts of UI-like targets (see the top of this file)
    template <class T>
    requires AlphaAccess<T> || ColorAccess<T>
    static Tween Fade(T& target, float endAlpha, float seconds);
    template <class T>
    requires ColorAccess<T>
    static Tween ColorTo(T& target, Color end, float seconds);
    template <class T>
    requires FillAccess<T>
    static Tween Fill(T& target, float endAmount, float seconds);

    // ---- Ending tweens by target: every tween of that transform or component; for a
    // GameObject, every tween of it, its transform and its components.
    static int Kill(const Object& target, bool complete = false);

private:
    static Tween MoveAxis(Transform& t, int axis, float end, float seconds, bool local);
    static Tween PathMove(Transform& t, std::span<const Vector3> points, float seconds,
                          const PathOptions& options, bool local);
    static Tween RotateTo(Transform& t, Vector3 endEuler, float seconds, RotateMode mode,
                          bool local);

    // The engine Object behind a target, for its lifetime; null when it is none.
    template <class T>
    static const Object* AsObject(const T& target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return &target;
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const Object*>(&target);
        } else {
            return nullptr;
        }
    }
};

template <class T>
requires AlphaAccess<T> || ColorAccess<T> Tween Tweens::Fade(T& target, float endAlpha,
                                                             float seconds) {
    T* p = &target;
    if constexpr (AlphaAccess<T>) {
        return To([p] { return static_cast<float>(p->alpha()); }, [p](float a) { p->SetAlpha(a); },
                  endAlpha, seconds, AsObject(target));
    } else {
        return To([p] { return static_cast<Color>(p->color()).a; },
                  [p](float a) {
                      Color c = p->color();
                      c.a = a;
                      p->SetColor(c);
                  },
                  endAlpha, seconds, AsObject(target));
    }
}

template <class T>
requires ColorAccess<T> Tween Tweens::ColorTo(T& target, Color end, float seconds) {
    T* p = &target;
    return ColorTo([p] { return static_cast<Color>(p->color()); },
                   [p](const Color& c) { p->SetColor(c); }, end, seconds, AsObject(target));
}

template <class T>
requires FillAccess<T> Tween Tweens::Fill(T& target, float endAmount, float seconds) {
    T* p = &target;
    return To([p] { return static_cast<float>(p->fillAmount()); },
              [p](float f) { p->SetFillAmount(f); }, endAmount, seconds, AsObject(target));
}

}  // namespace engine
