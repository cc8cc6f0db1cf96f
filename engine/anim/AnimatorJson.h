#pragma once
// AnimatorJson: reads an Animator from its template component node.
//
//   {"type": "Animator", "speed": 1, "unscaledTime": false, "defaultState": "idle",
//    "states": [
//      {"name": "idle", "loop": true},
//      {"name": "Produce", "length": 0.5, "speed": 1, "curves": [
//        {"path": "Model", "property": "scale", "keys": [[0, 1, 1, 1], [0.25, 1.2, 0.8, 1.2],
//                                                        [0.5, 1, 1, 1]]},
//        {"path": "Model/FX", "property": "active", "keys": [[0, 1], [0.4, 0]]},
//        {"property": "alpha", "keys": [[0, 1], [0.5, 0]]}]}],
//    "transitions": [
//      {"from": "*", "to": "Produce", "trigger": "Produce"},
//      {"from": "Produce", "to": "idle"}]}
//
// Properties: "position", "rotation" (Euler degrees), "scale" with keys [time, x, y, z], their
// single axes "position.x" ... "scale.z" with keys [time, value], "active" and "alpha" with
// keys [time, value]. A clip's length defaults to its last key. A transition without a trigger
// is taken when its state has played to the end.
//
// Problems are logged with `where` (the file and node path) and the broken part is left out;
// the rest still plays. The component registry hooks it up as:
//
//   registry.Register<Animator>("Animator", AnimatorJson::Fields(),
//       [](Animator& a, const FieldReader& f) { AnimatorJson::Read(a, Node(f), f.where()); });
//
// where Node(f) gathers f.Raw(field) of each field into one object.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Animator;

class AnimatorJson {
public:
    // The fields an Animator node may have (besides "type" and "enabled").
    static const std::vector<std::string>& Fields();
    static AnimatorController ReadController(const nlohmann::json& node, std::string_view where);
    // Sets the animator's controller, speed and time mode from the node.
    static void Read(Animator& animator, const nlohmann::json& node, std::string_view where);
};

}  // namespace engine
