#pragma once
// The data an Animator plays, as templates declare it: states, each with a clip of keyframed
// curves on transform properties, the active flag or the alpha of objects in the animator's
// subtree, and transitions between states fired by named triggers or by a clip's end.
//
// Plain data: build it in code or read it with AnimatorJson. One controller can be shared by
// every copy of a template.

#include <string>
#include <vector>

namespace engine {

// What a curve drives. Positions, rotations (Euler degrees) and scales are local.
enum class AnimProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,  // the object's own active flag: on at values of 0.5 and more, held between keys
    Alpha,   // the opacity of an alpha target on the object (fade group, image; see AlphaTargets)
};

struct Keyframe {
    float time = 0.0f;  // seconds into the clip
    float value = 0.0f;
};

struct AnimationCurve {
    std::string path;  // child path from the animator's object ("" = the object itself)
    AnimProperty property = AnimProperty::PositionX;
    std::vector<Keyframe> keys;  // in time order

    // Linear between keys, held before the first and after the last; Active holds each key's
    // value until the next key. An empty curve gives `fallback`.
    float Evaluate(float time, float fallback = 0.0f) const;
};

struct AnimationClip {
    // Seconds; a looping clip wraps at this length, a non-looping one holds its last pose.
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationCurve> curves;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;  // multiplies the animator's speed in this state
};

struct AnimatorTransition {
    // The state it leaves; "*" (or empty) leaves any state, the one it leads to included.
    std::string from = "*";
    std::string to;
    // The trigger that fires it; empty: taken when `from` (a non-looping state) has played to
    // its end.
    std::string trigger;
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    // In priority order: the first that applies is taken.
    std::vector<AnimatorTransition> transitions;
    // The state entered at start and on reset; empty means the first state.
    std::string defaultState;
};

}  // namespace engine
