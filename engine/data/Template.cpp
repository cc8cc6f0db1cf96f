/*
 * Turns JSON text into a checked node tree, and later that tree into game objects. Parse and
 * FromJson run Check over the whole tree and make a Template only when the problem list stays
 * empty. Build hands the tree to BuildNode, which reads values without testing most of their
 * types, so a node must have passed Check first. Included templates are fetched through Resources
 * only while building, which leads back to Parse by way of the loader that InstallTemplateLoader
 * registers. One Budget is shared by reference through a whole build and carries the object count
 * and the stack of open includes.
 */
#include "engine/data/Template.h"

#include <algorithm>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonText.h"
#include "engine/data/ResourcePath.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

// Counts nested includes, not nested children: BuildNode raises depth only when it expands an
// include. Depths 0 to 15 may still include, so the seventeenth nested include is refused.
constexpr int kMaxIncludeDepth = 16;

// Transform blocks are keyed by their kind, so the accepted keys depend on what the registry holds
// besides the fixed list.
bool IsNodeKey(std::string_view key, const ComponentRegistry& registry) {
    static constexpr std::string_view kKeys[] = {"name",       "active",   "layer",
                                                 "components", "children", "template"};
    return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys) ||
           registry.FindTransformKind(key) != nullptr;
}

// Unnamed children are named by position: the third child under "Floor" becomes "Floor/#2". The
// type tests are needed because Check calls this before it has looked at the child.
std::string ChildPath(const std::string& path, const nlohmann::json& child, size_t index) {
    std::string name = child.is_object() && child.contains("name") && child["name"].is_string()
                           ? child["name"].get<std::string>()
                           : std::string("#").append(std::to_string(index));
    return path.empty() ? name : path + "/" + name;
}

// Tests field names only, not their values. The "enabled" key is passed over because BuildNode
// reads it itself, so no component has to list it; `ignored` does the same for one key of the
// caller's choice.
void CheckFields(const nlohmann::json& block, const std::vector<std::string>& fields,
                 std::string_view ignored, const std::string& where,
                 std::vector<std::string>& problems) {
    for (auto it = block.begin(); it != block.end(); ++it) {
        if (it.key() == ignored || it.key() == "enabled") {
            continue;
        }
        if (std::find(fields.begin(), fields.end(), it.key()) == fields.end()) {
            problems.push_back(where + ": unknown field \"" + it.key() + "\"");
        }
    }
}

}  // namespace

// Keeps a pointer to the registry, so the registry must outlive the template. The name is read
// from root_ because the parameter has already been moved from.
Template::Template(nlohmann::json root, std::string file, const ComponentRegistry& registry)
    : root_(std::move(root)), file_(std::move(file)), registry_(&registry) {
    name_ = root_.is_object() && root_.contains("name") && root_["name"].is_string()
                ? root_["name"].get<std::string>()
                : std::string();
}

std::shared_ptr<const Template> Template::Parse(const std::string& text, const std::string& file,
                                                const ComponentRegistry& registry) {
    auto root = JsonText::Parse(text, file);
    if (!root) {
        return nullptr;
    }
    return FromJson(std::move(*root), file, registry);
}

std::shared_ptr<const Template> Template::FromJson(nlohmann::json root, const std::string& file,
                                                   const ComponentRegistry& registry) {
    std::vector<std::string> problems;
    // Check has not run yet, so the name may be absent or of another type; the tests keep get from
    // throwing.
    const std::string rootName =
        root.is_object() && root.contains("name") && root["name"].is_string()
            ? root["name"].get<std::string>()
            : "#root";
    // Must come before root is moved into the template below.
    Check(root, file, rootName, registry, problems);
    if (!problems.empty()) {
        for (const auto& p : problems) {
            Log::Error(p);
        }
        return nullptr;
    }
    return std::make_shared<const Template>(std::move(root), file, registry);
}

// Collects problems instead of stopping at the first, so one load reports them together. An
// include is checked only for the form of its path; whether it exists or forms a cycle shows up in
// BuildNode.
void Template::Check(const nlohmann::json& node, const std::string& file, const std::string& path,
                     const ComponentRegistry& registry, std::vector<std::string>& problems) {
    const std::string where = file + ": " + path;
    if (!node.is_object()) {
        problems.push_back(where + ": a node must be an object");
        // The checks below look up keys, which needs an object.
        return;
    }
    int transformBlocks = 0;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        if (!IsNodeKey(key, registry)) {
            problems.push_back(where + ": unknown key \"" + key + "\"");
            continue;
        }
        if (const auto* kind = registry.FindTransformKind(key)) {
            ++transformBlocks;
            if (!it->is_object()) {
                problems.push_back(where + ": \"" + key + "\" must be an object");
            } else {
                CheckFields(*it, kind->fields, {}, where + " (" + key + ")", problems);
            }
        }
    }
    // BuildNode uses a single block, the first kind it finds in registry order, so a second one
    // would be dropped silently.
    if (transformBlocks > 1) {
        problems.push_back(where + ": more than one transform block");
    }
    if (node.contains("name") && !node["name"].is_string()) {
        problems.push_back(where + ": \"name\" must be a text");
    }
    // BuildNode converts this value with get<bool>, which throws on any other JSON type.
    if (node.contains("active") && !node["active"].is_boolean()) {
        problems.push_back(where + ": \"active\" must be true or false");
    }
    // Only the type is tested. A name that LayerMask does not know passes here and ends up as
    // layer 0 in BuildNode.
    if (node.contains("layer") && !node["layer"].is_string()) {
        problems.push_back(where + ": \"layer\" must be a layer name");
    }
    if (node.contains("template")) {
        const auto& ref = node["template"];
        if (!ref.is_string() || !ResourcePath::IsValid(ref.get<std::string>())) {
            problems.push_back(where + ": \"template\" must be a valid resource path");
        }
    }
    if (node.contains("components")) {
        const auto& list = node["components"];
        if (!list.is_array()) {
            problems.push_back(where + ": \"components\" must be a list");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                const auto& c = list[i];
                // Uses the index because the type, which would be the better name, may be the very
                // thing that is wrong.
                const std::string cwhere = where + " component #" + std::to_string(i);
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    problems.push_back(cwhere + ": a component needs a \"type\"");
                    continue;
                }
                const std::string type = c["type"].get<std::string>();
                const auto* entry = registry.Find(type);
                if (!entry) {
                    problems.push_back(where + ": unknown component \"" + type + "\"");
                    continue;
                }
                CheckFields(c, entry->fields, "type", where + " (" + type + ")", problems);
            }
        }
    }
    if (node.contains("children")) {
        const auto& children = node["children"];
        if (!children.is_array()) {
            problems.push_back(where + ": \"children\" must be a list");
        } else {
            for (size_t i = 0; i < children.size(); ++i) {
                Check(children[i], file, ChildPath(path, children[i], i), registry, problems);
            }
        }
    }
}

// Each call starts with a full budget. The template's own file goes on the include stack first, so
// a direct self-include is caught the first time it is met.
GameObject* Template::Build(World& world, Transform* parent) const {
    Budget budget;
    budget.includes.push_back(file_);
    return BuildNode(world, root_, parent, file_, name_.empty() ? "#root" : name_, 0, *registry_,
                     budget);
}

// An include node is merged with the template it names and passed to a nested call; a plain node
// becomes one object, followed by its components and then its children. A null result only drops
// that branch, and the caller goes on with the siblings.
GameObject* Template::BuildNode(World& world, const nlohmann::json& node, Transform* parent,
                                const std::string& file, const std::string& path, int depth,
                                const ComponentRegistry& registry, Budget& budget) {
    // The budget is shared by all branches, so once it is spent the nodes still waiting return
    // here too, and the flag keeps the log to one message.
    if (budget.nodesLeft <= 0) {
        if (!budget.limitReported) {
            budget.limitReported = true;
            Log::Error(file + ": " + path + ": more than " + std::to_string(Budget::kMaxNodes) +
                       " objects in one instantiation; the rest is left out");
        }
        return nullptr;
    }
    if (node.contains("template")) {
        if (depth >= kMaxIncludeDepth) {
            Log::Error(file + ": " + path + ": templates include each other too deeply");
            return nullptr;
        }
        const std::string ref = node["template"].get<std::string>();
        // Must have the same form as the file name InstallTemplateLoader gives a template
        // ("Prefab/x" becomes "Prefab/x.json"), since the cycle test compares the two as text.
        const std::string refFile = ref + ".json";
        // The stack holds only includes still being expanded, so two siblings may use the same
        // template without counting as a cycle.
        if (std::find(budget.includes.begin(), budget.includes.end(), refFile) !=
            budget.includes.end()) {
            if (!budget.cycleReported) {
                budget.cycleReported = true;
                std::string chain;
                for (const auto& f : budget.includes) {
                    chain += f;
                    chain += " -> ";
                }
                chain += refFile;
                Log::Error(file + ": " + path + ": template \"" + ref + "\" includes itself (" +
                           chain + "); the include is left out");
            }
            return nullptr;
        }
        auto included = Resources::Load<Template>(ref);
        if (!included) {
            Log::Error(file + ": " + path + ": missing template \"" + ref + "\"");
            return nullptr;
        }
        // The including node overrides name, flags and transform, and adds components/children.
        nlohmann::json merged = included->root();
        // Works on a copy, since the loaded template is shared through the cache.
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "template") {
                continue;
            }
            // Lists are joined with the included items first: two included children plus one here
            // give three, with this node's last. If the included root has no such list, the branch
            // below copies it in.
            if ((it.key() == "components" || it.key() == "children") && merged.contains(it.key())) {
                for (const auto& item : *it) {
                    merged[it.key()].push_back(item);
                }
            } else {
                // Removes the included transform of whatever kind, so the merged node cannot hold
                // two. The block is replaced whole: overriding only "position" also drops the
                // included "scale".
                if (registry.FindTransformKind(it.key())) {
                    for (const auto& [key, kind] : registry.transformKinds()) {
                        merged.erase(key);
                    }
                }
                merged[it.key()] = *it;
            }
        }
        // Popped after the nested call, so the file counts as open only while its own tree is
        // being built.
        budget.includes.push_back(included->file());
        // The merged node may itself hold a "template" key from the included root; the nested call
        // then expands that one in turn.
        GameObject* built =
            BuildNode(world, merged, parent, included->file(), path, depth + 1, registry, budget);
        budget.includes.pop_back();
        return built;
    }

    std::unique_ptr<Transform> transform;
    const ComponentRegistry::TransformKind* kind = nullptr;
    for (const auto& [key, candidate] : registry.transformKinds()) {
        if (node.contains(key)) {
            kind = &candidate;
            break;
        }
    }
    // A node without a transform block, or a kind without a create function, passes a null
    // transform to CreateGameObject.
    if (kind && kind->create) {
        transform = kind->create();
    }
    const std::string name = node.value("name", std::string());
    // Counts objects created, so an include node costs nothing beyond the object it yields.
    --budget.nodesLeft;
    GameObject& object = world.CreateGameObject(name, std::move(transform), parent);
    if (node.contains("layer")) {
        const int layer = LayerMask::NameToLayer(node["layer"].get<std::string>());
        object.SetLayer(layer < 0 ? 0 : layer);
    }
    // Runs after creation because it fills in the transform of the finished object, which already
    // has its parent.
    if (kind && kind->read) {
        kind->read(object.transform(),
                   FieldReader(node[kind->key], file + ": " + path + " (" + kind->key + ")"));
    }
    // Set before the components are created, so an inactive object is already inactive when they
    // are added.
    if (node.contains("active")) {
        object.SetActive(node["active"].get<bool>());
    }
    if (node.contains("components")) {
        for (const auto& c : node["components"]) {
            const std::string type = c["type"].get<std::string>();
            const auto* entry = registry.Find(type);
            if (!entry) {
                Log::Error(file + ": " + path + ": unknown component \"" + type + "\"");
                continue;
            }
            Component& component =
                entry->create(object, FieldReader(c, file + ": " + path + " (" + type + ")"));
            // Check lets "enabled" through with any value; one that is not a boolean leaves the
            // component as it was created.
            if (c.contains("enabled") && c["enabled"].is_boolean()) {
                component.SetEnabled(c["enabled"].get<bool>());
            }
        }
    }
    if (node.contains("children")) {
        const auto& children = node["children"];
        for (size_t i = 0; i < children.size(); ++i) {
            // Passes depth on unchanged, so deep child trees do not use up the include limit.
            BuildNode(world, children[i], &object.transform(), file,
                      ChildPath(path, children[i], i), depth, registry, budget);
        }
    }
    return &object;
}

// Must run before the first template is loaded; without a loader Resources::Load gives null and
// BuildNode reports includes as missing.
void InstallTemplateLoader() {
    Resources::RegisterLoader<Template>(
        {".json"},
        [](const std::string& bytes, const std::string& path) -> std::shared_ptr<const Template> {
            return Template::Parse(bytes, path + ".json", ComponentRegistry::Instance());
        });
}

}  // namespace engine
