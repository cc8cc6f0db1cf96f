#pragma once
// UIRootTwoD: the scene's UI root, owner of the four layer canvases windows are parented into
// (bottom to top: normal, modal, tips, system). Authored in the scene
// ("ui/Prefab/UIRoot"); the canvases are named by child path:
//
//   {"type": "UIRootTwoD", "normalCanvas": "NormalCanvas", "modalCanvas": "ModalCanvas", ...}
//
// One per process: a second copy destroys itself and logs " UIRoot2D Already Awaked !!! ".
// The root survives scene loads.

#include <string>

#include "engine/core/Component.h"
#include "game/ui/WindowType.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

class UIRootTwoD : public engine::Component {
public:
    static UIRootTwoD* Instance() { return instance_; }

    engine::Transform* normalCanvas = nullptr;
    engine::Transform* modalCanvas = nullptr;
    engine::Transform* tipCanvas = nullptr;
    engine::Transform* systemCanvas = nullptr;

    // The canvas of a layer (null for an unknown value or a missing canvas).
    engine::Transform* CanvasOf(WindowType winType) const;
    // Parents the window's node under the canvas of its layer, keeping its local pose; any
    // other layer value does nothing.
    void SortWindow(engine::Transform& winTransform, WindowType winType) const;

    static void Register(engine::ComponentRegistry& registry);

    // Child paths of the canvases, as authored.
    std::string normalPath = "NormalCanvas";
    std::string modalPath = "ModalCanvas";
    std::string tipPath = "TipCanvas";
    std::string systemPath = "SystemCanvas";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static UIRootTwoD* instance_;
};
