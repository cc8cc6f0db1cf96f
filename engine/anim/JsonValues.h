#pragma once
// JsonValues: typed reads of template JSON for the animation readers. Each read logs an error
// naming `where` and the field when the value has the wrong shape, and leaves the fallback.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class JsonValues {
public:
    static void Fail(std::string_view where, std::string_view field, std::string_view problem);

    // Every key of `node` must be one of `known`; each other key is logged. False when some
    // key was unknown (or the node is not an object).
    static bool CheckKeys(const nlohmann::json& node, const std::vector<std::string>& known,
                          std::string_view where);

    static float Float(const nlohmann::json& node, std::string_view field, float fallback,
                       std::string_view where);
    static int Int(const nlohmann::json& node, std::string_view field, int fallback,
                   std::string_view where);
    static bool Bool(const nlohmann::json& node, std::string_view field, bool fallback,
                     std::string_view where);
    static std::string String(const nlohmann::json& node, std::string_view field,
                              std::string_view fallback, std::string_view where);

    // [x, y, z]; false (and `out` untouched) for anything else.
    static bool ToVector3(const nlohmann::json& value, Vector3& out);
    // [r, g, b] / [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static bool ToColor(const nlohmann::json& value, Color& out);
};

}  // namespace engine
