#pragma once
// TemplateSceneSource: scenes read from assets/Scenes/<name>.json.
//
//   {"name": "Main", "objects": [ <template nodes, one per root object> ]}
//
// The file is checked like a template when it is opened; a scene with problems is refused
// (logged once, with the file, line and column of a JSON fault). Building makes one root object per
// step, so an asynchronous load spreads a big scene over several frames and reports its progress by
// roots built.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace engine {

class TemplateSceneSource final : public SceneSource {
public:
    std::unique_ptr<Build> Open(World& world, const std::string& name) override;
    bool Exists(const std::string& name) const override;

    // The build of a scene file's text (`file` names it in messages); null after logging
    // when it is not a valid scene.
    static std::unique_ptr<Build> FromText(World& world, std::string_view text,
                                           const std::string& file);
};

}  // namespace engine
