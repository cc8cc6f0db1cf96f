/*
 * Turns the JSON values of one template node into typed engine values. Lookups go through Raw,
 * which separates an absent field (quiet fallback) from a present one; a present value of the
 * wrong type is logged through Fail before the fallback is returned. The vector getters, and the
 * colour getter for arrays, build on FloatList and add a length check. A wrong type does not
 * throw, so a caller can read field after field without checking in between.
 */
#include "engine/data/FieldReader.h"

#include <charconv>

#include "engine/core/Log.h"

namespace engine {

// Only a reference to the node is kept, so the JSON must outlive the reader and the pointers that
// Raw returns.
FieldReader::FieldReader(const nlohmann::json& node, std::string where)
    : node_(node), where_(std::move(where)) {}

void FieldReader::Fail(std::string_view field, std::string_view problem) const {
    Log::Error(where_ + ": field \"" + std::string(field) + "\": " + std::string(problem));
}

// A field explicitly set to JSON null still yields a pointer, so Has is true for it and the typed
// getters log an error instead of falling back quietly.
const nlohmann::json* FieldReader::Raw(std::string_view field) const {
    if (!node_.is_object()) {
        return nullptr;
    }
    auto it = node_.find(field);
    return it == node_.end() ? nullptr : &*it;
}

bool FieldReader::Has(std::string_view field) const {
    return Raw(field) != nullptr;
}

double FieldReader::Double(std::string_view field, double fallback) const {
    const auto* v = Raw(field);
    if (!v) {
        return fallback;
    }
    if (!v->is_number()) {
        Fail(field, "expected a number");
        return fallback;
    }
    return v->get<double>();
}

// Shares the lookup and error handling of Double; a float fallback survives the trip through
// double unchanged.
float FieldReader::Float(std::string_view field, float fallback) const {
    return static_cast<float>(Double(field, fallback));
}

int FieldReader::Int(std::string_view field, int fallback) const {
    const auto* v = Raw(field);
    if (!v) {
        return fallback;
    }
    // The test is on how the number was written: 3 passes, while 3.0 parses as floating point and
    // is refused.
    if (!v->is_number_integer()) {
        Fail(field, "expected a whole number");
        return fallback;
    }
    return v->get<int>();
}

bool FieldReader::Bool(std::string_view field, bool fallback) const {
    const auto* v = Raw(field);
    if (!v) {
        return fallback;
    }
    if (!v->is_boolean()) {
        Fail(field, "expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string FieldReader::String(std::string_view field, std::string_view fallback) const {
    const auto* v = Raw(field);
    if (!v) {
        return std::string(fallback);
    }
    if (!v->is_string()) {
        Fail(field, "expected a text");
        return std::string(fallback);
    }
    return v->get<std::string>();
}

// An absent field, an empty array and a refused value all give an empty list; Has tells absence
// apart.
std::vector<float> FieldReader::FloatList(std::string_view field) const {
    std::vector<float> out;
    const auto* v = Raw(field);
    if (!v) {
        return out;
    }
    if (!v->is_array()) {
        Fail(field, "expected a list of numbers");
        return out;
    }
    out.reserve(v->size());
    for (const auto& item : *v) {
        // One bad item discards the whole list, since leaving out just that item would shift every
        // later value to the wrong index.
        if (!item.is_number()) {
            Fail(field, "expected a list of numbers");
            return {};
        }
        out.push_back(item.get<float>());
    }
    return out;
}

std::vector<std::string> FieldReader::StringList(std::string_view field) const {
    std::vector<std::string> out;
    const auto* v = Raw(field);
    if (!v) {
        return out;
    }
    if (!v->is_array()) {
        Fail(field, "expected a list of texts");
        return out;
    }
    for (const auto& item : *v) {
        if (!item.is_string()) {
            Fail(field, "expected a list of texts");
            return {};
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

Vector2 FieldReader::Vec2(std::string_view field, Vector2 fallback) const {
    // Absence is tested first because FloatList returns an empty list for it, which the length
    // check below would report as an error.
    if (!Has(field)) {
        return fallback;
    }
    const auto values = FloatList(field);
    if (values.size() != 2) {
        Fail(field, "expected [x, y]");
        return fallback;
    }
    return {values[0], values[1]};
}

Vector3 FieldReader::Vec3(std::string_view field, Vector3 fallback) const {
    if (!Has(field)) {
        return fallback;
    }
    const auto values = FloatList(field);
    if (values.size() != 3) {
        Fail(field, "expected [x, y, z]");
        return fallback;
    }
    return {values[0], values[1], values[2]};
}

Color FieldReader::ColorValue(std::string_view field, Color fallback) const {
    const auto* v = Raw(field);
    if (!v) {
        return fallback;
    }
    if (v->is_string()) {
        Color c;
        if (Color::TryParseHtml(v->get<std::string>(), c)) {
            return c;
        }
        Fail(field, "expected \"#RRGGBB\", \"#RRGGBBAA\" or a short form");
        return fallback;
    }
    const auto values = FloatList(field);
    // Three numbers mean an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    if (values.size() == 3) {
        return {values[0], values[1], values[2], 1.0f};
    }
    if (values.size() == 4) {
        return {values[0], values[1], values[2], values[3]};
    }
    Fail(field, "expected [r, g, b] or [r, g, b, a]");
    return fallback;
}

}  // namespace engine
