#pragma once
// Animator: plays an AnimatorController on its object's subtree. Triggers fire transitions
// ("Produce", "Jump", "Collect", "Close", "play", "idle"); a non-looping state can lead on to
// another when its clip ends. Transitions are instant (no blending).
//
// The animator steps in LateUpdate, after Update, routines, physics and tweens, so a trigger
// set anywhere earlier in the frame is played in the same frame. A trigger stays set until a
// transition takes it (or ResetTrigger / a reset clears it). A trigger fired while the
// animator's object is inactive, or the animator disabled, is dropped.
//
// Poses: every property some state animates is written each frame, from the current state's
// curve or else from the default pose (the values the properties had when the animator bound
// its targets), so leaving a state never leaves a property half-way.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AlphaTargets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Animator : public Component {
public:
    // Binds the targets at once when the animator is awake, else at Awake.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // ---- Triggers
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Jumps to a state, at a fraction of its clip (0 = its start).
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Puts every animated property back to the default pose and restarts from the default
    // state with no trigger set.
    void ResetToDefaultPose();

    // ---- Playback
    // Multiplies the clips' speed (1 = as authored; negative counts as 0).
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
    // On real time instead of game time (time scale 0 does not stop it).
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // The current state's name (empty without a controller) and the seconds spent in it.
    const std::string& currentState() const;
    bool IsInState(std::string_view name) const { return currentState() == name; }
    float stateTime() const { return time_; }

    // Advances by `seconds` of animation time (before speed) and writes the pose. LateUpdate
    // calls it with the frame time; tools and tests may call it directly.
    void Advance(float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    // One animated object of the subtree and the channels bound on it (-1 = not animated).
    struct Target {
        ObjectRef<Transform> transform;
        int position[3] = {-1, -1, -1};
        int rotation[3] = {-1, -1, -1};
        int scale[3] = {-1, -1, -1};
        int active = -1;
        int alpha = -1;
        Vector3 defaultEuler;  // the default rotation, as written back with animated axes
        AlphaAccessor alphaAccess;
    };
    struct Channel {
        int target = 0;
        AnimProperty property = AnimProperty::PositionX;
        float defaultValue = 0.0f;
    };
    struct StateCurve {
        int channel = 0;
        const AnimationCurve* curve = nullptr;
    };
    struct CompiledState {
        const AnimatorState* state = nullptr;
        size_t firstCurve = 0;  // range in stateCurves_
        size_t curveCount = 0;
    };
    struct CompiledTransition {
        int from = -1;  // -1 = any state
        int to = 0;
        int trigger = -1;  // -1 = at the end of `from`
    };

    void Compile();
    void BindTargets();
    int ChannelFor(const AnimationCurve& curve, const std::string& stateName);
    int FindState(std::string_view name) const;
    int FindTrigger(std::string_view name) const;
    void EnterState(int index, float time);
    void ClearTriggers();
    void WritePose();
    void Warn(const std::string& text);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<CompiledState> states_;
    std::vector<CompiledTransition> transitions_;
    std::vector<std::string> triggerNames_;
    std::vector<char> triggers_;  // set flags, by trigger index
    std::vector<Target> targets_;
    std::vector<Channel> channels_;
    std::vector<StateCurve> stateCurves_;
    std::vector<float> values_;  // this frame's value per channel
    std::vector<std::string> warned_;

    int defaultState_ = -1;
    int state_ = -1;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    bool unscaledTime_ = false;
    bool awake_ = false;
    bool bound_ = false;
    // The pose cannot change until the state does (no curves, or a finished clip).
    bool settled_ = false;
};

}  // namespace engine
