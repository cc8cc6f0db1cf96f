#pragma once
// Template: a JSON node tree that World::Instantiate copies into the scene (a prefab).
//
//   {"name": "Floor", "active": true, "layer": "Default",
//    "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#58C3FF"}],
//    "children": [{"name": "Worker"}, {"template": "Prefab/Product/Fish_2", "name": "Model"}]}
//
// A node may instead name another template ("template": resource path) and override its
// name, active flag and transform. The whole tree is checked when the template loads: an
// unknown key, component type or field is an error naming the file and the node path, and
// the template is refused (null), so callers see a missing template, never a half-built one.
// Building is bounded: include cycles and trees beyond Budget::kMaxNodes objects are cut off.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"

namespace engine {

class ComponentRegistry;

class Template final : public ObjectTemplate {
public:
    // Parses and checks a template; null (after logging every problem) when it is not valid.
    static std::shared_ptr<const Template> Parse(const std::string& text, const std::string& file,
                                                 const ComponentRegistry& registry);
    static std::shared_ptr<const Template> FromJson(nlohmann::json root, const std::string& file,
                                                    const ComponentRegistry& registry);

    const std::string& name() const override { return name_; }
    const std::string& file() const { return file_; }
    const nlohmann::json& root() const { return root_; }
    GameObject* Build(World& world, Transform* parent) const override;

    // Checks one node tree; appends one message per problem. Used for scenes too.
    static void Check(const nlohmann::json& node, const std::string& file, const std::string& path,
                      const ComponentRegistry& registry, std::vector<std::string>& problems);
    // What one instantiation may still build. A template that includes itself (directly or
    // through others) is a cycle: its include is skipped and reported once per instantiation.
    // A tree larger than kMaxNodes objects stops growing at that many, reported once.
    struct Budget {
        static constexpr int kMaxNodes = 20000;
        int nodesLeft = kMaxNodes;
        bool cycleReported = false;
        bool limitReported = false;
        std::vector<std::string> includes;  // the templates being expanded, outermost first
    };

    // Builds one node tree under `parent` with the registry it was checked against; null when
    // the node builds nothing (a missing or cyclic include, the budget spent).
    static GameObject* BuildNode(World& world, const nlohmann::json& node, Transform* parent,
                                 const std::string& file, const std::string& path, int depth,
                                 const ComponentRegistry& registry, Budget& budget);

    Template(nlohmann::json root, std::string file, const ComponentRegistry& registry);

private:
    nlohmann::json root_;
    std::string file_;
    std::string name_;
    const ComponentRegistry* registry_;
};

// Registers the template loader with Resources ("Prefab/x" reads assets/Prefab/x.json).
void InstallTemplateLoader();

}  // namespace engine
