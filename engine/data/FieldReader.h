#pragma once
// FieldReader: typed access to the fields of one component (or transform) node of a template.
//
// Each registered component type declares the fields it reads; a template that names any
// other field is refused when it loads, with the file and node path in the message. Readers
// return the given default when a field is absent and log an error (with the path) when a
// field has the wrong shape, so one bad value never takes the whole template down.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class FieldReader {
public:
    // `where` names the node for messages: "ui/Win_MainWindow.json: Root/Top/Gold (Image)".
    FieldReader(const nlohmann::json& node, std::string where);

    bool Has(std::string_view field) const;
    float Float(std::string_view field, float fallback = 0.0f) const;
    double Double(std::string_view field, double fallback = 0.0) const;
    int Int(std::string_view field, int fallback = 0) const;
    bool Bool(std::string_view field, bool fallback = false) const;
    std::string String(std::string_view field, std::string_view fallback = {}) const;
    // [x, y] arrays.
    Vector2 Vec2(std::string_view field, Vector2 fallback = {}) const;
    // [x, y, z] arrays.
    Vector3 Vec3(std::string_view field, Vector3 fallback = {}) const;
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    Color ColorValue(std::string_view field, Color fallback = Color::white()) const;
    // Arrays of numbers (mesh vertices, keyframes).
    std::vector<float> FloatList(std::string_view field) const;
    std::vector<std::string> StringList(std::string_view field) const;
    // The raw JSON of a field (nested structures such as animation clips); null when absent.
    const nlohmann::json* Raw(std::string_view field) const;

    const std::string& where() const { return where_; }
    // Logs an error about a field of this node.
    void Fail(std::string_view field, std::string_view problem) const;

private:
    const nlohmann::json& node_;
    std::string where_;
};

}  // namespace engine
