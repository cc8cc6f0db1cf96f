/*
 * Runs a state machine of keyframed clips over an object's subtree. Compile turns the controller's
 * names into indices, then BindTargets gives each animated property one channel shared by the
 * states and records its present value as the default. A step in Advance picks the state, moves
 * the time, fills values_ with defaults overlaid by the state's curves, and WritePose puts them on
 * the objects. Compiled states and curves point into controller_, which must stay held and
 * unchanged while they are used. State changes after binding go through EnterState, because it
 * also clears settled_.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A clip chain that leads on at its own end (zero-length states) stops after this many hops
// in one frame.
constexpr int kMaxHopsPerFrame = 8;

// currentState() returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

bool IsAnyState(const std::string& from) {
    return from.empty() || from == "*";
}

}  // namespace

// Compile drops the pointers into the old controller before anything uses them again. When already
// awake, binding follows at once and takes the values the properties have now as the new defaults,
// even if the old controller had moved them.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Compile();
    bound_ = false;
    if (awake_) {
        BindTargets();
    }
}

// Binds a controller that was set before the object woke; one set later is bound by SetController
// itself.
void Animator::Awake() {
    awake_ = true;
    if (controller_ && !bound_) {
        BindTargets();
    }
}

void Animator::OnEnable() {
    // Like a freshly made animator: back to the default state, no trigger kept. The pose is
    // written at the next step.
    if (bound_) {
        // Before binding there is nothing to restart, as BindTargets enters the default state
        // itself.
        ClearTriggers();
        EnterState(defaultState_, 0.0f);
    }
}

void Animator::LateUpdate() {
    const Time& time = world().time();
    Advance(unscaledTime_ ? time.unscaledDeltaTime() : time.deltaTime());
}

// ---------------------------------------------------------------------------------------------
// Compiling the controller

void Animator::Compile() {
    // Names are resolved here once, so stepping compares only integers. No scene object is looked
    // up yet, which lets this run before Awake.
    states_.clear();
    transitions_.clear();
    triggerNames_.clear();
    triggers_.clear();
    stateCurves_.clear();
    defaultState_ = state_ = -1;
    time_ = 0.0f;
    if (!controller_) {
        return;
    }
    const AnimatorController& c = *controller_;
    // States keep the controller's order and count, so an index into states_ also fits c.states.
    // Curve ranges stay empty until BindTargets fills them.
    for (const AnimatorState& s : c.states) {
        states_.push_back({&s, 0, 0});
    }
    if (!states_.empty()) {
        defaultState_ = c.defaultState.empty() ? 0 : FindState(c.defaultState);
        if (defaultState_ < 0) {
            Warn("Animator on \"" + gameObject().name() + "\": no default state \"" +
                 c.defaultState + "\"; starting in \"" + c.states[0].name + "\"");
            defaultState_ = 0;
        }
    }
    for (const AnimatorTransition& t : c.transitions) {
        CompiledTransition ct;
        // -1 stands both for "any state" and for a name not found, so the check below asks
        // IsAnyState again to tell them apart.
        ct.from = IsAnyState(t.from) ? -1 : FindState(t.from);
        ct.to = FindState(t.to);
        if ((!IsAnyState(t.from) && ct.from < 0) || ct.to < 0) {
            Warn("Animator on \"" + gameObject().name() + "\": transition \"" + t.from +
                 "\" -> \"" + t.to + "\" names a missing state");
            continue;
        }
        // The end-of-clip search in Advance matches from against the current state, so an entry
        // with -1 for both from and trigger could not be picked.
        if (t.trigger.empty() && ct.from < 0) {
            Warn("Animator on \"" + gameObject().name() +
                 "\": a transition from any state needs a trigger");
            continue;
        }
        // Transitions naming the same trigger share one index and one flag: "Jump" used by two
        // transitions takes a single slot, and whichever fires first uses it up.
        if (!t.trigger.empty()) {
            ct.trigger = FindTrigger(t.trigger);
            if (ct.trigger < 0) {
                ct.trigger = static_cast<int>(triggerNames_.size());
                triggerNames_.push_back(t.trigger);
            }
        }
        transitions_.push_back(ct);
    }
    triggers_.assign(triggerNames_.size(), 0);
    state_ = defaultState_;
}

void Animator::BindTargets() {
    // Rebuilds targets, channels and curve ranges together, since they refer to each other by
    // index. It ends by entering the default state, so a state chosen before binding is not kept.
    targets_.clear();
    channels_.clear();
    stateCurves_.clear();
    for (CompiledState& cs : states_) {
        // Each state's curves lie in one run of stateCurves_. If the first state binds 3 curves
        // and the second 2, their ranges are (0, 3) and (3, 2); curves that could not be bound are
        // not counted.
        cs.firstCurve = stateCurves_.size();
        for (const AnimationCurve& curve : cs.state->clip.curves) {
            const int channel = ChannelFor(curve, cs.state->name);
            if (channel >= 0) {
                stateCurves_.push_back({channel, &curve});
            }
        }
        cs.curveCount = stateCurves_.size() - cs.firstCurve;
    }
    values_.assign(channels_.size(), 0.0f);
    bound_ = true;
    EnterState(defaultState_, 0.0f);
}

// Returns the channel for a curve's object and property, creating it on first use, or -1 when the
// child or something to fade is missing. States that animate the same property get the same
// channel, which is how a state without that curve still restores it.
int Animator::ChannelFor(const AnimationCurve& curve, const std::string& stateName) {
    Transform* t = curve.path.empty() ? &transform() : transform().Find(curve.path);
    if (!t) {
        Warn("Animator on \"" + gameObject().name() + "\": state \"" + stateName +
             "\" animates a missing child \"" + curve.path + "\"");
        return -1;
    }
    auto it = std::find_if(targets_.begin(), targets_.end(),
                           [t](const Target& target) { return target.transform.get() == t; });
    if (it == targets_.end()) {
        Target target;
        target.transform = ObjectRef<Transform>(t);
        target.defaultEuler = t->localEulerAngles();
        targets_.push_back(std::move(target));
        it = targets_.end() - 1;
    }
    // Taken after any push_back, which may move the vector's elements; slot below points into this
    // target too.
    Target& target = *it;
    const int targetIndex = static_cast<int>(it - targets_.begin());
    int* slot = nullptr;
    float defaultValue = 0.0f;
    const auto p = curve.property;
    switch (p) {
        case AnimProperty::PositionX:
        case AnimProperty::PositionY:
        case AnimProperty::PositionZ: {
            // Relies on the X, Y and Z enumerators being consecutive: PositionZ minus PositionX is
            // 2, the index of the z axis. Rotation and scale do the same, so reordering
            // AnimProperty would break this.
            const int axis = static_cast<int>(p) - static_cast<int>(AnimProperty::PositionX);
            slot = &target.position[axis];
            defaultValue = t->localPosition()[axis];
            break;
        }
        case AnimProperty::RotationX:
        case AnimProperty::RotationY:
        case AnimProperty::RotationZ: {
            const int axis = static_cast<int>(p) - static_cast<int>(AnimProperty::RotationX);
            slot = &target.rotation[axis];
            defaultValue = target.defaultEuler[axis];
            break;
        }
        case AnimProperty::ScaleX:
        case AnimProperty::ScaleY:
        case AnimProperty::ScaleZ: {
            const int axis = static_cast<int>(p) - static_cast<int>(AnimProperty::ScaleX);
            slot = &target.scale[axis];
            defaultValue = t->localScale()[axis];
            break;
        }
        case AnimProperty::Active:
            slot = &target.active;
            defaultValue = t->gameObject().activeSelf() ? 1.0f : 0.0f;
            break;
        case AnimProperty::Alpha:
            // The accessor is looked up once per object and reused by alpha curves of other
            // states.
            if (!target.alphaAccess.valid() &&
                !AlphaTargets::Find(t->gameObject(), target.alphaAccess)) {
                Warn("Animator on \"" + gameObject().name() + "\": state \"" + stateName +
                     "\" fades \"" + t->gameObject().name() + "\", which has nothing to fade");
                return -1;
            }
            slot = &target.alpha;
            defaultValue = target.alphaAccess.get ? target.alphaAccess.get() : 1.0f;
            break;
    }
    // Only the first curve on a property stores a default; later ones get the existing channel and
    // their defaultValue is discarded.
    if (*slot < 0) {
        *slot = static_cast<int>(channels_.size());
        channels_.push_back({targetIndex, p, defaultValue});
    }
    return *slot;
}

// Gives the first match, so with duplicate names the later states cannot be reached by name.
int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].state->name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::FindTrigger(std::string_view name) const {
    for (size_t i = 0; i < triggerNames_.size(); ++i) {
        if (triggerNames_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// warned_ is kept when the controller changes, so a message already logged is not repeated for the
// new one.
void Animator::Warn(const std::string& text) {
    // Once per animator and message: a missing trigger fired every few seconds stays one line.
    if (std::find(warned_.begin(), warned_.end(), text) == warned_.end()) {
        warned_.push_back(text);
        Log::Warning(text);
    }
}

// ---------------------------------------------------------------------------------------------
// Triggers and states

void Animator::SetTrigger(std::string_view name) {
    if (!isActiveAndEnabled()) {
        return;  // dropped, as players expect of an animator that is not running
    }
    const int index = FindTrigger(name);
    if (index < 0) {
        // Without a controller every name is unknown, so that case stays silent.
        if (controller_) {
            Warn("Animator on \"" + gameObject().name() + "\": no trigger \"" + std::string(name) +
                 "\"");
        }
        return;
    }
    triggers_[static_cast<size_t>(index)] = 1;
}

// Works on a disabled animator as well, and ignores unknown names without a warning.
void Animator::ResetTrigger(std::string_view name) {
    const int index = FindTrigger(name);
    if (index >= 0) {
        triggers_[static_cast<size_t>(index)] = 0;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int index = FindTrigger(name);
    return index >= 0 && triggers_[static_cast<size_t>(index)] != 0;
}

void Animator::ClearTriggers() {
    std::fill(triggers_.begin(), triggers_.end(), 0);
}

// Set triggers are kept, and the pose is written at the next Advance.
void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = FindState(state);
    if (index < 0) {
        Warn("Animator on \"" + gameObject().name() + "\": no state \"" + std::string(state) +
             "\"");
        return;
    }
    const float length = states_[static_cast<size_t>(index)].state->clip.length;
    // The fraction becomes seconds: 0.5 of a 2 second clip enters at 1.0. Values above 1 start
    // past the end, where a looping clip wraps and another holds or leads on.
    EnterState(index, std::max(normalizedTime, 0.0f) * length);
}

void Animator::ResetToDefaultPose() {
    if (!bound_) {
        return;
    }
    // Writes the defaults at once rather than waiting for a step; the default state's own curves
    // are applied at the next Advance.
    for (size_t i = 0; i < channels_.size(); ++i) {
        values_[i] = channels_[i].defaultValue;
    }
    WritePose();
    ClearTriggers();
    EnterState(defaultState_, 0.0f);
}

const std::string& Animator::currentState() const {
    return state_ >= 0 ? states_[static_cast<size_t>(state_)].state->name : kNoState;
}

// Clearing settled_ makes the next Advance write a pose, even when the same state is entered
// again.
void Animator::EnterState(int index, float time) {
    state_ = index;
    time_ = time;
    settled_ = false;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void Animator::Advance(float seconds) {
    if (!bound_ || state_ < 0) {
        return;
    }
    // One triggered transition per step, the first in priority order that applies.
    for (const CompiledTransition& t : transitions_) {
        // The trigger index is tested first because -1 must not index triggers_. A set trigger
        // that no transition from this state uses stays set, and can fire in a later step once the
        // state fits.
        if (t.trigger >= 0 && triggers_[static_cast<size_t>(t.trigger)] &&
            (t.from < 0 || t.from == state_)) {
            triggers_[static_cast<size_t>(t.trigger)] = 0;
            EnterState(t.to, 0.0f);
            break;
        }
    }
    const AnimatorState* state = states_[static_cast<size_t>(state_)].state;
    // Each factor is kept from going below 0, so time never runs backwards. A 0.1 second frame at
    // animator speed 2 and state speed 0.5 adds 0.1.
    time_ += std::max(seconds, 0.0f) * speed_ * std::max(state->speed, 0.0f);

    // Clips that lead on when they end, carrying the time left over.
    for (int hop = 0; hop < kMaxHopsPerFrame; ++hop) {
        const AnimationClip& clip = states_[static_cast<size_t>(state_)].state->clip;
        // A looping clip never leads on by its end, while a non-looping one of length 0 does so at
        // once.
        if (clip.loop || time_ < clip.length) {
            break;
        }
        const auto next = std::find_if(
            transitions_.begin(), transitions_.end(),
            [this](const CompiledTransition& t) { return t.trigger < 0 && t.from == state_; });
        if (next == transitions_.end()) {
            break;
        }
        // With a 1.0 second clip and time_ at 1.2, the next state starts at 0.2, so a chain does
        // not lose time at each link.
        EnterState(next->to, time_ - clip.length);
    }
    // Time and transitions were still handled above. Only the writing is skipped, so other code
    // can change these properties after a clip has ended and keep its values until a state is
    // entered.
    if (settled_) {
        return;
    }

    const CompiledState& cs = states_[static_cast<size_t>(state_)];
    const AnimationClip& clip = cs.state->clip;
    float sampleTime = time_;
    if (clip.loop && clip.length > 0.0f) {
        // Only the sample time wraps: at 2.5 in a 1 second loop the curves are read at 0.5, while
        // time_ goes on counting for stateTime().
        sampleTime = std::fmod(time_, clip.length);
    } else if (!clip.loop) {
        sampleTime = std::min(time_, clip.length);
    }
    // Defaults go in first, so properties this state does not animate return to them. Curves then
    // overwrite their channels, and an empty curve gets the value already there as its fallback.
    // If two curves share a channel, the later one wins.
    for (size_t i = 0; i < channels_.size(); ++i) {
        values_[i] = channels_[i].defaultValue;
    }
    for (size_t i = 0; i < cs.curveCount; ++i) {
        const StateCurve& sc = stateCurves_[cs.firstCurve + i];
        values_[static_cast<size_t>(sc.channel)] =
            sc.curve->Evaluate(sampleTime, values_[static_cast<size_t>(sc.channel)]);
    }
    WritePose();
    // Nothing more to write until something changes: a still state, or a clip held at its end.
    settled_ = cs.curveCount == 0 || (!clip.loop && time_ >= clip.length);
}

void Animator::WritePose() {
    auto value = [this](int channel) { return values_[static_cast<size_t>(channel)]; };
    for (Target& target : targets_) {
        Transform* t = target.transform.get();
        if (!t) {
            continue;  // that child is gone
        }
        if (target.position[0] >= 0 || target.position[1] >= 0 || target.position[2] >= 0) {
            // Starts from the current position, so axes without a channel keep whatever other code
            // gave them.
            Vector3 p = t->localPosition();
            for (int a = 0; a < 3; ++a) {
                if (target.position[a] >= 0) {
                    p[a] = value(target.position[a]);
                }
            }
            t->SetLocalPosition(p);
        }
        if (target.rotation[0] >= 0 || target.rotation[1] >= 0 || target.rotation[2] >= 0) {
            // Unlike position and scale, rotation starts from the angles stored at binding, so an
            // axis without a channel is written back to its default and changes made to it
            // elsewhere are lost.
            Vector3 e = target.defaultEuler;
            for (int a = 0; a < 3; ++a) {
                if (target.rotation[a] >= 0) {
                    e[a] = value(target.rotation[a]);
                }
            }
            t->SetLocalEulerAngles(e);
        }
        if (target.scale[0] >= 0 || target.scale[1] >= 0 || target.scale[2] >= 0) {
            Vector3 s = t->localScale();
            for (int a = 0; a < 3; ++a) {
                if (target.scale[a] >= 0) {
                    s[a] = value(target.scale[a]);
                }
            }
            t->SetLocalScale(s);
        }
        // The setter holds a plain pointer to its component, so valid() checks the owner reference
        // before it is called.
        if (target.alpha >= 0 && target.alphaAccess.valid()) {
            target.alphaAccess.set(value(target.alpha));
        }
        if (target.active >= 0) {
            const bool on = value(target.active) >= 0.5f;
            // SetActive is called only on a change, not on each step that writes the pose.
            if (t->gameObject().activeSelf() != on) {
                t->gameObject().SetActive(on);
            }
        }
    }
}

}  // namespace engine
