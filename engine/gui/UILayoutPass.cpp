#include "engine/gui/UILayoutPass.h"

#include <utility>
#include <vector>

#include "engine/core/LayoutEpoch.h"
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
        const unsigned roles = c.uiRoles();
        if ((roles & (kUiContentSizeFitter | kUiGridLayoutGroup)) == 0 || !c.enabled()) {
            continue;
        }
        if (auto* f =
                (roles & kUiContentSizeFitter) ? dynamic_cast<ContentSizeFitter*>(&c) : nullptr) {
            fitter = f;
        } else if (auto* g = (roles & kUiGridLayoutGroup) ? dynamic_cast<GridLayoutGroup*>(&c)
                                                          : nullptr) {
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

LayoutPassStats& LastStats() {
    thread_local LayoutPassStats stats;
    return stats;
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
    LayoutPassStats stats;
    // The driven root rects follow the screen (and a camera canvas its camera) every time:
    // they only write what changed, and a changed size moves the epoch.
    for (Canvas* canvas : canvases) {
        if (!canvas->isRootCanvas()) {
            continue;
        }
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
            scaler->Apply(screen);
        }
        canvas->UpdateRootRect(screen);
    }
    const std::uint64_t epoch = LayoutEpoch::Current();
    for (Canvas* canvas : canvases) {
        if (!canvas->isRootCanvas()) {
            continue;
        }
        ++stats.rootCanvases;
        if (canvas->layoutEpoch() == epoch) {
            continue;  // nothing it reads changed since it was laid out
        }
        ++stats.canvasesLaidOut;
        LayoutNode(canvas->transform());
        if (auto* rt = canvas->rectTransform()) {
            rt->SyncLayout();
        }
    }
    // What the layout itself wrote does not call for another pass.
    const std::uint64_t after = LayoutEpoch::Current();
    for (Canvas* canvas : canvases) {
        if (canvas->isRootCanvas()) {
            canvas->SetLayoutEpoch(after);
        }
    }
    LastStats() = stats;
    canvases.clear();
    CanvasScratch() = std::move(canvases);
}

const LayoutPassStats& UILayoutPass::lastRun() {
    return LastStats();
}

}  // namespace engine
