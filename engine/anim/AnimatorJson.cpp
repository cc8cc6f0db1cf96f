/*
 * Turns an Animator's JSON node into an AnimatorController and hands it to the Animator. Read sets
 * speed and time mode, then calls ReadController, which collects the states through ReadState and
 * ReadCurve. States come first because the default state and the transitions are checked against
 * the names that were accepted. A broken part is logged through JsonValues::Fail and dropped, so
 * one bad curve or transition does not cost the rest.
 */
#include "engine/anim/AnimatorJson.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/JsonValues.h"

namespace engine {
namespace {

using nlohmann::json;

// The key lists feed CheckKeys. A reader that starts to use a new field must add it here too, or
// the field is read but also logged as unknown.
const std::vector<std::string> kStateKeys{"name", "loop", "length", "speed", "curves"};
const std::vector<std::string> kCurveKeys{"path", "property", "keys"};
const std::vector<std::string> kTransitionKeys{"from", "to", "trigger"};

struct PropertyName {
    const char* name;
    // For a vector property this is the x axis; ReadCurve counts up from it to reach y and z.
    AnimProperty first;
    int width;  // 3 for a vector property with keys [t, x, y, z]
};
// The vector rows need the X, Y and Z values of AnimProperty to be consecutive and in that order.
// Names are unique, so a lookup matches one row at most.
constexpr PropertyName kProperties[] = {
    {"position", AnimProperty::PositionX, 3},   {"position.x", AnimProperty::PositionX, 1},
    {"position.y", AnimProperty::PositionY, 1}, {"position.z", AnimProperty::PositionZ, 1},
    {"rotation", AnimProperty::RotationX, 3},   {"rotation.x", AnimProperty::RotationX, 1},
    {"rotation.y", AnimProperty::RotationY, 1}, {"rotation.z", AnimProperty::RotationZ, 1},
    {"scale", AnimProperty::ScaleX, 3},         {"scale.x", AnimProperty::ScaleX, 1},
    {"scale.y", AnimProperty::ScaleY, 1},       {"scale.z", AnimProperty::ScaleZ, 1},
    {"active", AnimProperty::Active, 1},        {"alpha", AnimProperty::Alpha, 1},
};

// Reads one curve node into one curve (or three for a vector property). False when broken.
bool ReadCurve(const json& node, std::vector<AnimationCurve>& out, const std::string& where) {
    // The result is ignored on purpose of leniency: an unknown key is logged, but the curve is
    // still read.
    JsonValues::CheckKeys(node, kCurveKeys, where);
    const std::string name = JsonValues::String(node, "property", "", where);
    const PropertyName* property = nullptr;
    for (const PropertyName& p : kProperties) {
        if (name == p.name) {
            property = &p;
        }
    }
    if (!property) {
        JsonValues::Fail(where, "property", "unknown property \"" + name + "\"");
        return false;
    }
    const auto keys = node.find("keys");
    // An empty list counts as broken because ReadState later calls keys.back() on each accepted
    // curve.
    if (keys == node.end() || !keys->is_array() || keys->empty()) {
        JsonValues::Fail(where, "keys", "expected a list of keys");
        return false;
    }
    // Curves are built here and reach `out` after the last key has passed, so a bad key leaves no
    // half-read curve behind.
    AnimationCurve curves[3];
    for (int axis = 0; axis < property->width; ++axis) {
        curves[axis].path = JsonValues::String(node, "path", "", where);
        // Each axis gets its own curve on the same path: "scale" gives ScaleX + 0, + 1 and + 2.
        curves[axis].property = static_cast<AnimProperty>(static_cast<int>(property->first) + axis);
    }
    // One slot for the time plus one per axis: four numbers for "scale", two for "scale.x".
    const size_t width = static_cast<size_t>(property->width) + 1;
    for (const json& key : *keys) {
        bool ok = key.is_array() && key.size() == width;
        for (size_t i = 0; ok && i < width; ++i) {
            // The type test must come first, since get<double>() throws on a value that is not a
            // number.
            ok = key[i].is_number() && std::isfinite(key[i].get<double>());
        }
        if (!ok) {
            JsonValues::Fail(where, "keys",
                             "each key must be [time" +
                                 std::string(property->width == 3 ? ", x, y, z]" : ", value]"));
            return false;
        }
        for (int axis = 0; axis < property->width; ++axis) {
            // The key [0.25, 1.2, 0.8, 1.2] becomes (0.25, 1.2) for x, (0.25, 0.8) for y and
            // (0.25, 1.2) for z.
            curves[axis].keys.push_back(
                {key[0].get<float>(), key[static_cast<size_t>(axis) + 1].get<float>()});
        }
    }
    for (int axis = 0; axis < property->width; ++axis) {
        // Puts the latest key last, which ReadState relies on for the clip length. Keys with equal
        // times keep their order from the file.
        std::stable_sort(curves[axis].keys.begin(), curves[axis].keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        out.push_back(std::move(curves[axis]));
    }
    return true;
}

// Fills `state` from one node. False means the state has no name and must be dropped; broken
// curves or values do not make it fail.
bool ReadState(const json& node, AnimatorState& state, const std::string& where) {
    state.name = JsonValues::String(node, "name", "", where);
    // The name is read before the key check so that later messages can say which state they are
    // about.
    const std::string here =
        state.name.empty() ? where + " state" : where + " state \"" + state.name + "\"";
    JsonValues::CheckKeys(node, kStateKeys, here);
    if (state.name.empty()) {
        JsonValues::Fail(here, "name", "a state needs a name");
        return false;
    }
    state.clip.loop = JsonValues::Bool(node, "loop", false, here);
    // A negative speed becomes 0.
    state.speed = std::max(JsonValues::Float(node, "speed", 1.0f, here), 0.0f);
    float lastKey = 0.0f;
    if (const auto curves = node.find("curves"); curves != node.end()) {
        if (!curves->is_array()) {
            JsonValues::Fail(here, "curves", "expected a list");
        } else {
            for (const json& c : *curves) {
                // The result is not needed: a rejected curve has added nothing, and the state goes
                // on without it.
                ReadCurve(c, state.clip.curves, here);
            }
        }
    }
    for (const AnimationCurve& c : state.clip.curves) {
        // Finds the latest key over all curves: curves ending at 0.4 and 0.5 give 0.5. It stays 0
        // without curves or when all keys have negative times.
        lastKey = std::max(lastKey, c.keys.back().time);
    }
    // A "length" in the node wins over the last key, even when it is shorter. Negative lengths
    // become 0.
    state.clip.length = std::max(JsonValues::Float(node, "length", lastKey, here), 0.0f);
    return true;
}

}  // namespace

const std::vector<std::string>& AnimatorJson::Fields() {
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // reference.
    static const std::vector<std::string> fields{"speed", "unscaledTime", "defaultState", "states",
                                                 "transitions"};
    return fields;
}

AnimatorController AnimatorJson::ReadController(const json& node, std::string_view where) {
    const std::string w(where);
    AnimatorController controller;
    controller.defaultState = JsonValues::String(node, "defaultState", "", w);
    if (const auto states = node.find("states"); node.is_object() && states != node.end()) {
        if (!states->is_array()) {
            JsonValues::Fail(w, "states", "expected a list");
        } else {
            for (const json& s : *states) {
                AnimatorState state;
                if (!ReadState(s, state, w)) {
                    continue;
                }
                // States are referred to by name, so names must be unique. The first declaration
                // wins and later ones are logged and dropped.
                const bool duplicate =
                    std::any_of(controller.states.begin(), controller.states.end(),
                                [&](const AnimatorState& o) { return o.name == state.name; });
                if (duplicate) {
                    JsonValues::Fail(w, "states", "state \"" + state.name + "\" is declared twice");
                    continue;
                }
                controller.states.push_back(std::move(state));
            }
        }
    }
    // Looks at the accepted states, so a name whose state was dropped above counts as missing.
    auto hasState = [&](const std::string& name) {
        return std::any_of(controller.states.begin(), controller.states.end(),
                           [&](const AnimatorState& s) { return s.name == name; });
    };
    // An empty default is allowed and passes without a message. An unknown one is reset to empty,
    // so the controller does not carry a name that leads nowhere.
    if (!controller.defaultState.empty() && !hasState(controller.defaultState)) {
        JsonValues::Fail(w, "defaultState", "no state \"" + controller.defaultState + "\"");
        controller.defaultState.clear();
    }
    if (const auto transitions = node.find("transitions");
        node.is_object() && transitions != node.end()) {
        if (!transitions->is_array()) {
            JsonValues::Fail(w, "transitions", "expected a list");
        } else {
            for (const json& t : *transitions) {
                JsonValues::CheckKeys(t, kTransitionKeys, w + " transition");
                AnimatorTransition transition;
                transition.from = JsonValues::String(t, "from", "*", w);
                transition.to = JsonValues::String(t, "to", "", w);
                transition.trigger = JsonValues::String(t, "trigger", "", w);
                // A missing "from" reads as "*", and an explicit empty text means the same.
                const bool anyState = transition.from.empty() || transition.from == "*";
                // An empty "to" fails here as well, because ReadState lets no unnamed state
                // through.
                if (!hasState(transition.to) || (!anyState && !hasState(transition.from))) {
                    JsonValues::Fail(w, "transitions",
                                     "\"" + transition.from + "\" -> \"" + transition.to +
                                         "\" names a missing state");
                    continue;
                }
                // Without a trigger a transition waits for its source state to end, and "*" names
                // no single state to wait for.
                if (anyState && transition.trigger.empty()) {
                    JsonValues::Fail(w, "transitions",
                                     "a transition from any state needs a trigger");
                    continue;
                }
                controller.transitions.push_back(std::move(transition));
            }
        }
    }
    return controller;
}

// Fields missing from the node set speed to 1 and scaled time; they do not keep what the animator
// had before.
void AnimatorJson::Read(Animator& animator, const json& node, std::string_view where) {
    const std::string w(where);
    animator.SetSpeed(JsonValues::Float(node, "speed", 1.0f, w));
    animator.SetUnscaledTime(JsonValues::Bool(node, "unscaledTime", false, w));
    // Built anew on each call and shared as const, so the definition cannot be changed through
    // this pointer.
    animator.SetController(std::make_shared<const AnimatorController>(ReadController(node, w)));
}

}  // namespace engine
