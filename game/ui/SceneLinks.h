#pragma once
// SceneLinks: the few calls the HUD makes into the factory scene — paging between factories,
// the portal view, whether the camera is near the top, the flying reward bubble and the burst
// of icons flying to the top bar. One place, so the windows read the same whether the scene's
// controllers are there (the game) or not (window tests, tools without a factory scene): then
// paging changes the factory on screen directly and the portal view is a flag.

#include "engine/core/math/Vector3.h"

#include <string_view>

namespace engine {
class GameObject;
}
class FactoryView;

namespace SceneLinks {

// FactoryCtrl.NextFactor(right): slide to the next or previous factory of the world.
void NextFactor(bool right);
// FactoryCtrl.ShowPortal(): the portal view (opens the new-world window).
void ShowPortal();
// FactoryCtrl.inPortal: the portal view is on screen.
bool InPortal();
// CameraCtrl.ClosestLast(): the camera is already near the last open floor.
bool ClosestLast();

// FlyRewardProxy on the main window's "Root/FlyReward": Init once, Show when due, inFly.
void FlyRewardInit(engine::GameObject* node);
void FlyRewardShow(engine::GameObject* node);
bool FlyRewardInFly(engine::GameObject* node);

// GainCoinCtrl.ShowFlyEffect: `count` icons fly from `start` to `final` (world positions of
// UI elements: screen pixels on the overlay canvases).
void ShowFlyEffect(double gain, engine::Vector3 start, engine::Vector3 final, int count,
                   std::string_view iconStr);

// Where a point of the 3-D scene shows on screen (pixels, origin bottom left); false without
// the factory camera or behind it.
bool WorldToScreen(engine::Vector3 world, engine::Vector3& screen);
// The view of the factory on screen (null without the scene).
FactoryView* CurrentFactoryView();
// The ship of the factory on screen, on screen (false without the scene).
bool ShipOnScreen(engine::Vector3& screen);

// For tests and tools without a scene: leave the portal view.
void ResetPortal();

}  // namespace SceneLinks
