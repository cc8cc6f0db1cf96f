#include "engine/gui/UILayoutPass.h"

#include <utility>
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
    ContentSizeFitter* fitter = nullptr;
    GridLayoutGroup* grid = nullptr;
    for (size_t i = 1; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (!c.enabled()) {
            continue;
        }
        if (auto* f = dynamic_cast<ContentSizeFitter*>(&c)) {
            fitter = f;
        } else if (auto* g = dynamic_cast<GridLayoutGroup*>(&c)) {
            grid = g;
        }
    }
    // The fitter sizes the rect first; the grid then places the cells inside it.
    if (fitter) {
        fitter->SetLayout();
    }
    if (grid) {
        grid->SetLayout();
    }
    for (int i = 0; i < node.childCount(); ++i) {
        LayoutNode(*node.GetChild(i));
    }
}

// The canvas list of the pass, kept between frames so a steady pass allocates nothing. A pass
// takes the list for its run and gives it back, so a pass started from inside another works
// on a list of its own.
std::vector<Canvas*>& CanvasScratch() {
    thread_local std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

Vector2 UILayoutPass::ScreenSize(World& world) {
    return {static_cast<float>(world.screen().width()),
            static_cast<float>(world.screen().height())};
}

void UILayoutPass::Run(World& world) {
    const Vector2 screen = ScreenSize(world);
    std::vector<Canvas*> canvases = std::move(CanvasScratch());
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
    canvases.clear();
    CanvasScratch() = std::move(canvases);
}

}  // namespace engine
