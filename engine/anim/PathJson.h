#pragma once
// PathJson: reads a Path from its template component node.
//
//   {"type": "Path", "points": [[0, 0, 0], [4, 0, 0], [4, 0, 6]], "closed": false,
//    "curve": "catmullRom", "resolution": 10}
//
// "curve" is "linear" (the default) or "catmullRom". A path needs two points or more; a
// shorter list is logged with `where` and the path answers with the object's own position.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Path;

class PathJson {
public:
    static const std::vector<std::string>& Fields();
    static void Read(Path& path, const nlohmann::json& node, std::string_view where);
};

}  // namespace engine
