// The UI's per-frame cost on a window-sized tree: a scrolling shop-like list of cards (each
// card an image with an icon, two labels' worth of images and a button) under a scaled canvas.
//   BM_LayoutPass      scaler, grid and rect sync for the whole tree (nothing changed)
//   BM_BuildOverlay    layout plus filling the 2D draw list
//   BM_Raycast         the pointer's raycast over the tree
// Each reports allocations per iteration.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/common/AllocCounter.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/UILayoutPass.h"
#include "engine/gui/UIOverlay.h"

namespace {

using namespace engine;

RectTransform& Rect(World& world, const char* name, Transform& parent, Vector2 size) {
    GameObject& go = world.CreateGameObject(name, std::make_unique<RectTransform>(), &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.SetSizeDelta(size);
    return rt;
}

// A canvas with a viewport and `cards` cards of five graphics each.
struct Scene {
    explicit Scene(int cards) {
        world.screen().SetSize(1080, 1920);
        GameObject& c = world.CreateGameObject("Canvas", std::make_unique<RectTransform>());
        c.AddComponent<Canvas>();
        c.AddComponent<CanvasScaler>();
        RectTransform& view = Rect(world, "Scroll", c.transform(), {700, 1200});
        view.gameObject().AddComponent<Image>();
        view.gameObject().AddComponent<RectMask2D>();
        RectTransform& content = Rect(world, "Content", view, {0, 0});
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
        grid.SetCellSize({340, 160});
        grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid.SetConstraintCount(2);
        view.gameObject().AddComponent<ScrollRect>().SetContent(&content);
        for (int i = 0; i < cards; ++i) {
            RectTransform& card = Rect(world, "item", content, {340, 160});
            card.gameObject().AddComponent<Image>();
            Rect(world, "icon", card, {80, 80}).gameObject().AddComponent<Image>();
            Rect(world, "txtCount", card, {200, 40}).gameObject().AddComponent<Image>();
            Rect(world, "txtMul", card, {200, 40}).gameObject().AddComponent<Image>();
            RectTransform& buy = Rect(world, "btnBuy", card, {120, 60});
            buy.gameObject().AddComponent<Image>();
            buy.gameObject().AddComponent<Button>();
        }
        UILayoutPass::Run(world);
    }
    World world;
    EventSystem events{world};
};

void BM_LayoutPass(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    bench::AllocationScope allocations;
    for (auto _ : state) {
        UILayoutPass::Run(scene.world);
    }
    state.counters["allocs/iter"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LayoutPass)->Arg(20)->Arg(100);

void BM_BuildOverlay(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    UIOverlay overlay;
    DrawList2D list;
    overlay.BuildOverlay(scene.world, list);
    bench::AllocationScope allocations;
    for (auto _ : state) {
        list.Clear();
        overlay.BuildOverlay(scene.world, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["allocs/iter"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
    state.counters["graphics"] = overlay.graphicsDrawn();
}
BENCHMARK(BM_BuildOverlay)->Arg(20)->Arg(100);

void BM_Raycast(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    bench::AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.events.Raycast({540, 960}));
    }
    state.counters["allocs/iter"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Arg(20)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
