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

#include "engine/core/Scene.h"

namespace engine {

class TemplateSceneSource final : public SceneSource {
public:
    std::unique_ptr<Build> Open(World& world, const std::string& name) override;
    bool Exists(const std::string& name) const override;
};

}  // namespace engine
