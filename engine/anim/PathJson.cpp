/*
 * Fills a Path from a JSON node and puts a default in place of a bad curve name or resolution.
 * Each setter is called on every read, so an absent field resets the path to its default instead
 * of keeping the earlier value.
 */
#include "engine/anim/PathJson.h"

#include "engine/anim/JsonValues.h"
#include "engine/anim/Path.h"

namespace engine {

const std::vector<std::string>& PathJson::Fields() {
    // These names must match the keys Read looks up.
    static const std::vector<std::string> fields{"points", "closed", "curve", "resolution"};
    return fields;
}

void PathJson::Read(Path& path, const nlohmann::json& node, std::string_view where) {
    const std::string w(where);
    std::vector<Vector3> points;
    if (const auto it = node.find("points"); node.is_object() && it != node.end()) {
        bool ok = it->is_array();
        // Reading stops at the first bad entry. That entry has already been pushed, so the whole
        // list is cleared below instead of keeping a partial path.
        for (size_t i = 0; ok && i < it->size(); ++i) {
            Vector3 p;
            ok = JsonValues::ToVector3((*it)[i], p);
            points.push_back(p);
        }
        if (!ok) {
            JsonValues::Fail(w, "points", "expected a list of [x, y, z]");
            points.clear();
        }
    }
    // A list cleared above lands here too and logs this second message. The short list is still
    // handed to the path, whose queries cope with it.
    if (points.size() < 2) {
        JsonValues::Fail(w, "points", "a path needs at least two points");
    }
    path.SetPoints(std::move(points));
    path.SetClosed(JsonValues::Bool(node, "closed", false, w));
    const std::string curve = JsonValues::String(node, "curve", "linear", w);
    if (curve == "catmullRom") {
        path.SetType(PathType::CatmullRom);
    } else {
        if (curve != "linear") {
            JsonValues::Fail(w, "curve", "expected \"linear\" or \"catmullRom\"");
        }
        path.SetType(PathType::Linear);
    }
    const int resolution = JsonValues::Int(node, "resolution", PathCurve::kDefaultResolution, w);
    if (resolution < 1) {
        JsonValues::Fail(w, "resolution", "must be 1 or more");
    }
    // SetResolution would raise 0 to 1, a very coarse curve, so a bad value takes the default here
    // instead.
    path.SetResolution(resolution < 1 ? PathCurve::kDefaultResolution : resolution);
}

}  // namespace engine
