#pragma once
// FuzzEngine: the set-up shared by the targets that build objects from templates and scenes:
// every engine component type in the registry, and the template and graphics loaders.

namespace fuzz {

// Safe to call on every input; registers the first time only.
void RegisterEngineComponents();

}  // namespace fuzz
