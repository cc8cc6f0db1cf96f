#pragma once
// SdkServices: connects the game's service slots (GameServices) to advertising and analytics
// — rewarded ads by placement through AdManager, paced interstitials, the rating prompt and
// the store-rating dialog through RateMgr, design events through the analytics wrapper —
// and registers the bundle's scene component for templates.

struct GameServices;

namespace engine {
class ComponentRegistry;
}

namespace SdkServices {

void Install(GameServices& services);
// Only the rating prompt's slot (runs with a window stand-in put theirs over it).
void InstallRatePrompt(GameServices& services);
void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace SdkServices
