/*
 * Reads a scene file and builds its root objects one at a time. Open finds the text and passes it
 * to FromText, which checks all root nodes before it returns a build, so a refused scene leaves
 * the world untouched. The caller then calls Step until it returns 1; each step hands one root to
 * Template::BuildNode.
 */
#include "engine/data/TemplateSceneSource.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonText.h"
#include "engine/data/ResourcePath.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"

namespace engine {
namespace {

// "#3": how messages name an unnamed root object (appended: g++ 12 -O2 warns falsely on "#" + s).
std::string IndexName(size_t index) {
    std::string name = "#";
    name += std::to_string(index);
    return name;
}

// Keeps a reference to the world, which must outlive the build, but owns its JSON, so the parsed
// document can go away.
class TemplateSceneBuild final : public SceneSource::Build {
public:
    TemplateSceneBuild(World& world, nlohmann::json objects, std::string file)
        : world_(world), objects_(std::move(objects)), file_(std::move(file)) {}

    // Returns the share of roots handled: with four roots the second call gives 0.5. Calls after
    // the last root build nothing and return 1.
    float Step() override {
        if (next_ < objects_.size()) {
            const auto& node = objects_[next_];
            // value throws if "name" is not a string; FromText has already ruled that out.
            const std::string path = node.value("name", IndexName(next_));
            Template::Budget budget;  // each root object is one instantiation
            budget.includes.push_back(file_);
            // The result is not needed: a root that builds nothing still counts as a step, so
            // progress reaches 1 regardless.
            Template::BuildNode(world_, node, nullptr, file_, path, 0,
                                ComponentRegistry::Instance(), budget);
            ++next_;
        }
        // An empty scene is complete at once, which also avoids dividing zero by zero.
        return objects_.empty() ? 1.0f
                                : static_cast<float>(next_) / static_cast<float>(objects_.size());
    }

private:
    World& world_;
    nlohmann::json objects_;
    std::string file_;
    size_t next_ = 0;
};

}  // namespace

// Tells only that a file is there; Open may still refuse its contents.
bool TemplateSceneSource::Exists(const std::string& name) const {
    return ResourcePath::IsValidName(name) &&
           Resources::Locate("Scenes/" + name, {".json"}).has_value();
}

std::unique_ptr<SceneSource::Build> TemplateSceneSource::Open(World& world,
                                                              const std::string& name) {
    if (!ResourcePath::IsValidName(name)) {
        Log::Error("Scene name refused: \"" + name + "\"");
        return nullptr;
    }
    const std::string path = "Scenes/" + name;
    auto text = Resources::LoadText(path);
    if (!text) {
        return nullptr;
    }
    return FromText(world, *text, path + ".json");
}

std::unique_ptr<SceneSource::Build> TemplateSceneSource::FromText(World& world,
                                                                  std::string_view text,
                                                                  const std::string& file) {
    auto parsed = JsonText::Parse(text, file);
    if (!parsed) {
        return nullptr;
    }
    nlohmann::json& root = *parsed;
    // Only the "objects" list is required; the scene's own "name" is not read here.
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        Log::Error(file + ": a scene is {\"name\": ..., \"objects\": [...]}");
        return nullptr;
    }
    std::vector<std::string> problems;
    const auto& objects = root["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        const auto& node = objects[i];
        // Runs before Check, so the node may not even be an object; the fallback names it by
        // index.
        const bool named = node.is_object() && node.contains("name") && node["name"].is_string();
        const std::string rootPath = named ? node["name"].get<std::string>() : IndexName(i);
        Template::Check(objects[i], file, rootPath, ComponentRegistry::Instance(), problems);
    }
    // One faulty root refuses the whole scene, after the problems of all roots are logged.
    if (!problems.empty()) {
        for (const auto& p : problems) {
            Log::Error(p);
        }
        return nullptr;
    }
    return std::make_unique<TemplateSceneBuild>(world, root["objects"], file);
}

}  // namespace engine
