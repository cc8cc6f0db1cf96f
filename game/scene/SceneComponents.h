#pragma once
// The factory scene's component types, registered so templates can name them.

namespace engine {
class ComponentRegistry;
}

void RegisterSceneComponents(engine::ComponentRegistry& registry);
