// The UI's per-frame cost on a window-sized tree: a scrolling shop-like list of cards (each
// card an image with an icon, two labels' worth of images and a button) under a scaled canvas.
//   BM_LayoutPass      scaler, grid and rect sync for the whole tree (nothing changed)
//   BM_BuildOverlay    layout plus filling the 2D draw list
//   BM_Raycast         the pointer's raycast over the tree
//   BM_ScrollAtRest    a frame's step of the scroll view while its list rests (nothing moved)
//   BM_WorldFrame      one whole World::Tick of a shop screen: the list with real text labels,
//                      sliced sprites and icons from two atlases and a content size fitter, a HUD
//                      canvas (its coin counter and radial boost timer change every frame), three
//                      world-space floor panels seen through a camera, the pointer resting on a buy
//                      button; event system (layout, raycast, hover), scroll and button updates,
//                      and the render phase with the null renderer filling and batching the UI's 2D
//                      list
//   BM_WorldFrameDrag  the same frame while a finger drags the list up and down
// Each reports heap allocations per iteration (the target in steady state is 0).

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/common/AllocCounter.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/gui/UILayoutPass.h"
#include "engine/gui/UIOverlay.h"

namespace {

using namespace engine;

constexpr float kFrameSeconds = 1.0f / 60.0f;

RectTransform& Rect(World& world, const char* name, Transform& parent, Vector2 size) {
    GameObject& go = world.CreateGameObject(name, std::make_unique<RectTransform>(), &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.SetSizeDelta(size);
    return rt;
}

std::shared_ptr<const Font> LoadFont() {
    std::ifstream in(std::string(HW_SOURCE_ASSETS_DIR) + "/Fonts/OpenSans-Regular.ttf",
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Font::FromTtf(bytes.str(), "OpenSans-Regular");
}

Text& Label(World& world, const char* name, Transform& parent, Vector2 size,
            const std::shared_ptr<const Font>& font, const char* text) {
    Text& label = Rect(world, name, parent, size).gameObject().AddComponent<Text>();
    label.SetFont(font);
    label.SetFontSize(28);
    label.SetText(text);
    return label;
}

// A canvas with a viewport and `cards` cards of five graphics each. With a font, the two
// labels are real texts and the content grows with a size fitter, as in the game's lists.
struct Scene {
    explicit Scene(int cards, std::shared_ptr<const Font> font = nullptr) {
        world.screen().SetSize(1080, 1920);
        GameObject& c = world.CreateGameObject("Canvas", std::make_unique<RectTransform>());
        c.AddComponent<Canvas>();
        c.AddComponent<CanvasScaler>();
        RectTransform& view = Rect(world, "Scroll", c.transform(), {700, 1200});
        view.gameObject().AddComponent<Image>();
        view.gameObject().AddComponent<RectMask2D>();
        content = &Rect(world, "Content", view, {0, 0});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        auto& grid = content->gameObject().AddComponent<GridLayoutGroup>();
        grid.SetCellSize({340, 160});
        grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid.SetConstraintCount(2);
        if (font) {
            content->gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
                ContentSizeFitter::FitMode::PreferredSize);
        }
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        for (int i = 0; i < cards; ++i) {
            RectTransform& card = Rect(world, "item", *content, {340, 160});
            card.gameObject().AddComponent<Image>();
            Rect(world, "icon", card, {80, 80}).gameObject().AddComponent<Image>();
            if (font) {
                Label(world, "txtCount", card, {200, 40}, font, "x25");
                Label(world, "txtMul", card, {200, 40}, font, "1.5K/s");
            } else {
                Rect(world, "txtCount", card, {200, 40}).gameObject().AddComponent<Image>();
                Rect(world, "txtMul", card, {200, 40}).gameObject().AddComponent<Image>();
            }
            RectTransform& buy = Rect(world, "btnBuy", card, {120, 60});
            buy.gameObject().AddComponent<Image>();
            buy.gameObject().AddComponent<Button>();
            if (i == 0) {
                firstBuy = &buy;
            }
        }
        UILayoutPass::Run(world);
    }
    World world;
    EventSystem events{world};
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* firstBuy = nullptr;
};

// The shop list with everything a game screen adds around it, ticked through the World with
// the event system and the render phase (null renderer) attached.
struct ShopFrame {
    explicit ShopFrame(int cards) : font(LoadFont()), scene(cards, font) {
        World& world = scene.world;
        // The HUD above the list: a coin counter and a settings button.
        GameObject& hud = world.CreateGameObject("HUD", std::make_unique<RectTransform>());
        hud.AddComponent<Canvas>().SetSortingOrder(10);
        hud.AddComponent<CanvasScaler>();
        RectTransform& bar = Rect(world, "TopBar", hud.transform(), {750, 120});
        bar.gameObject().AddComponent<Image>();
        coins = &Label(world, "txtCoin", bar, {300, 60}, font, "12.5M");
        timer = &Rect(world, "imgBoostTimer", bar, {80, 80}).gameObject().AddComponent<Image>();
        timer->SetType(Image::Type::Filled);
        RectTransform& settings = Rect(world, "btnSettings", bar, {80, 80});
        settings.gameObject().AddComponent<Image>();
        settings.gameObject().AddComponent<Button>();
        // Floor panels in the scene: 65 canvas units per scene unit, in front of the camera.
        GameObject& rig = world.CreateGameObject("Main Camera");
        auto& camera = rig.AddComponent<Camera>();
        camera.SetIsMain(true);
        for (int floor = 0; floor < 3; ++floor) {
            GameObject& panel =
                world.CreateGameObject("FactoryUI", std::make_unique<RectTransform>());
            panel.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
            auto& root = static_cast<RectTransform&>(panel.transform());
            root.SetSizeDelta({650, 260});
            root.SetPosition({0, static_cast<float>(floor) * 5.0f - 5.0f, 20});
            root.SetLocalScale(Vector3::one() / 65.0f);
            Label(world, "txtLevel", root, {300, 60}, font, "Lv. 12");
            RectTransform& upgrade = Rect(world, "btnUpgrade", root, {130, 130});
            upgrade.gameObject().AddComponent<Image>();
            upgrade.gameObject().AddComponent<Button>();
        }
        // The list's art comes from two atlases, so the draw list switches textures.
        auto ui = std::make_shared<Texture>(64, 64, Color::white());
        auto icons = std::make_shared<Texture>(64, 64, Color::white());
        auto card = std::make_shared<Sprite>("card", ui, engine::Rect{0, 0, 32, 32});
        card->SetBorder({8, 8, 8, 8});
        auto button = std::make_shared<Sprite>("btnGreen", ui, engine::Rect{32, 0, 32, 32});
        button->SetBorder({6, 6, 6, 6});
        auto icon = std::make_shared<Sprite>("icon", icons, engine::Rect{0, 0, 64, 64});
        for (int i = 0; i < scene.content->childCount(); ++i) {
            Transform& item = *scene.content->GetChild(i);
            auto& background = *item.gameObject().GetComponent<Image>();
            background.SetSprite(card);
            background.SetType(Image::Type::Sliced);
            item.Find("icon")->gameObject().GetComponent<Image>()->SetSprite(icon);
            auto& buy = *item.Find("btnBuy")->gameObject().GetComponent<Image>();
            buy.SetSprite(button);
            buy.SetType(Image::Type::Sliced);
        }
        // A list view listens to its scroll position (to page in cards, show arrows...).
        scene.scroll->AddValueChangedListener([this](Vector2 value) { scrolled = value; });
        render.AddOverlay(&overlay);
        // The pointer rests on the first card's buy button.
        UILayoutPass::Run(world);
        const auto corners = scene.firstBuy->GetWorldCorners();
        buyButton = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        world.input().PushPointerMove(buyButton);
    }
    // The coin counter and the boost timer change every frame, as they do in play.
    void Frame() {
        static const char* const kCoins[] = {"12.5M", "12.6M", "12.7M", "12.8M", "12.9M"};
        ++frame;
        coins->SetText(kCoins[frame % 5]);
        timer->SetFillAmount(static_cast<float>(frame % 600) / 600.0f);
        scene.world.Tick(kFrameSeconds);
    }

    std::shared_ptr<const Font> font;
    Scene scene;
    NullRenderer renderer;
    RenderSystem render{scene.world, renderer};
    UIOverlay overlay;
    Text* coins = nullptr;
    Image* timer = nullptr;
    int frame = 0;
    Vector2 buyButton;
    Vector2 scrolled;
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
    benchmark::DoNotOptimize(scene.events.Raycast({540, 960}));
    bench::AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.events.Raycast({540, 960}));
    }
    state.counters["allocs/iter"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Arg(20)->Arg(100);

void BM_ScrollAtRest(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    scene.scroll->Step(kFrameSeconds);
    bench::AllocationScope allocations;
    for (auto _ : state) {
        scene.scroll->Step(kFrameSeconds);
    }
    state.counters["allocs/iter"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScrollAtRest)->Arg(20)->Arg(100);

void BM_WorldFrame(benchmark::State& state) {
    ShopFrame shop(static_cast<int>(state.range(0)));
    // Warm-up: first layouts, glyph baking, buffers growing to their steady size.
    for (int i = 0; i < 10; ++i) {
        shop.Frame();
    }
    bench::AllocationScope allocations;
    for (auto _ : state) {
        shop.Frame();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
    state.counters["graphics"] = shop.overlay.graphicsDrawn();
    state.counters["commands"] = static_cast<double>(shop.render.overlay().commands().size());
    state.counters["hovering"] = shop.scene.events.hoveredObject() != nullptr ? 1 : 0;
}
BENCHMARK(BM_WorldFrame)->Arg(20)->Arg(100);

void BM_WorldFrameDrag(benchmark::State& state) {
    ShopFrame shop(static_cast<int>(state.range(0)));
    World& world = shop.scene.world;
    world.input().PushPointerDown(shop.buyButton);
    shop.Frame();
    // The finger sweeps 400 pixels up and back down, 10 pixels a frame.
    int step = 0;
    auto move = [&] {
        const int phase = step++ % 80;
        const float offset = static_cast<float>(phase < 40 ? phase : 80 - phase) * 10.0f;
        world.input().PushPointerMove(shop.buyButton + Vector2{0, offset});
        shop.Frame();
    };
    for (int i = 0; i < 160; ++i) {
        move();
    }
    bench::AllocationScope allocations;
    for (auto _ : state) {
        move();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
    state.counters["dragging"] = shop.scene.events.pointer().dragging ? 1 : 0;
}
BENCHMARK(BM_WorldFrameDrag)->Arg(20)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
