#include "engine/gui/UILayoutPass.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/RectTransform.h"

namespace engine {
namespace {

void LayoutNode(Transform& node) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy() || object.isDestroying()) {
        return;
    }
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
        fitter->SetLayout();
    }
    if (auto* grid = object.GetComponent<GridLayoutGroup>(); grid && grid->enabled()) {
        grid->SetLayout();
    }
    for (int i = 0; i < node.childCount(); ++i) {
        LayoutNode(*node.GetChild(i));
    }
}

}  // namespace

Vector2 UILayoutPass::ScreenSize(World& world) {
    return {static_cast<float>(world.screen().width()),
            static_cast<float>(world.screen().height())};
}

void UILayoutPass::Run(World& world) {
    const Vector2 screen = ScreenSize(world);
    std::vector<Canvas*> canvases;
    Canvas::GetActiveCanvases(world, canvases);
    for (Canvas* canvas : canvases) {
        if (!canvas->isRootCanvas()) {
            continue;
        }
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
            scaler->Apply(screen);
        }
        canvas->UpdateRootRect(screen);
        LayoutNode(canvas->transform());
        if (auto* rt = canvas->rectTransform()) {
            rt->SyncLayout();
        }
    }
}

}  // namespace engine
