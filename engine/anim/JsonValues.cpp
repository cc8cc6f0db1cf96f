/*
 * Reads single values out of template JSON for the animation readers without stopping on bad
 * input. The typed reads look the field up through Field: a missing field gives the fallback
 * silently, a wrong type gives it with a log line from Fail. ToVector3 and ToColor work on the
 * value itself and just return false, which leaves the message to the caller.
 */
#include "engine/anim/JsonValues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A node that is not an object counts as lacking the field, so the typed reads stay silent about
// it; CheckKeys is what reports it. The pointer refers into `node` and lasts no longer than that
// element.
const nlohmann::json* Field(const nlohmann::json& node, std::string_view field) {
    if (!node.is_object()) {
        return nullptr;
    }
    const auto it = node.find(field);
    return it == node.end() ? nullptr : &*it;
}

}  // namespace

// Builds lines such as: where: "speed": expected a number. With an empty field the quoted part is
// left out.
void JsonValues::Fail(std::string_view where, std::string_view field, std::string_view problem) {
    std::string line(where);
    if (!field.empty()) {
        line += ": \"";
        line += field;
        line += "\"";
    }
    line += ": ";
    line += problem;
    Log::Error(line);
}

bool JsonValues::CheckKeys(const nlohmann::json& node, const std::vector<std::string>& known,
                           std::string_view where) {
    if (!node.is_object()) {
        Fail(where, {}, "expected an object");
        return false;
    }
    bool ok = true;
    // Goes on after the first unknown key, so one load reports them all.
    for (const auto& [key, value] : node.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Fail(where, key, "unknown field");
            ok = false;
        }
    }
    return ok;
}

float JsonValues::Float(const nlohmann::json& node, std::string_view field, float fallback,
                        std::string_view where) {
    const nlohmann::json* v = Field(node, field);
    if (!v) {
        return fallback;
    }
    // The order matters: get<double>() throws on a value that is not a number.
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
        Fail(where, field, "expected a number");
        return fallback;
    }
    return v->get<float>();
}

int JsonValues::Int(const nlohmann::json& node, std::string_view field, int fallback,
                    std::string_view where) {
    const nlohmann::json* v = Field(node, field);
    if (!v) {
        return fallback;
    }
    // Tests how the number is stored, so 3 passes while 3.0 is refused and gives the fallback.
    if (!v->is_number_integer()) {
        Fail(where, field, "expected a whole number");
        return fallback;
    }
    return v->get<int>();
}

bool JsonValues::Bool(const nlohmann::json& node, std::string_view field, bool fallback,
                      std::string_view where) {
    const nlohmann::json* v = Field(node, field);
    if (!v) {
        return fallback;
    }
    if (!v->is_boolean()) {
        Fail(where, field, "expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string JsonValues::String(const nlohmann::json& node, std::string_view field,
                               std::string_view fallback, std::string_view where) {
    const nlohmann::json* v = Field(node, field);
    if (!v) {
        return std::string(fallback);
    }
    if (!v->is_string()) {
        Fail(where, field, "expected a text");
        return std::string(fallback);
    }
    return v->get<std::string>();
}

bool JsonValues::ToVector3(const nlohmann::json& value, Vector3& out) {
    if (!value.is_array() || value.size() != 3) {
        return false;
    }
    // All three numbers are checked before `out` is written.
    for (const auto& c : value) {
        if (!c.is_number() || !std::isfinite(c.get<double>())) {
            return false;
        }
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

bool JsonValues::ToColor(const nlohmann::json& value, Color& out) {
    // For text the parser's verdict is passed on as it is.
    if (value.is_string()) {
        return Color::TryParseHtml(value.get<std::string>(), out);
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        return false;
    }
    // Alpha starts at 1, so [1, 0.5, 0] gives an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        // Out-of-range channels are pulled into 0..1 instead of being refused: 1.5 becomes 1.
        channels[i] = std::clamp(value[i].get<float>(), 0.0f, 1.0f);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace engine
