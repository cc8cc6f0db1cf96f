#pragma once
// RegisterAnimComponents: makes Animator, ParticleSystem and Path declarable in templates,
// with the fields their JSON readers document (AnimatorJson, ParticleJson, PathJson).

namespace engine {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
