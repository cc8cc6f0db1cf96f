// Frame cost of the showcase scene (~400 objects, like a busy factory): update + render, draw
// calls per frame and heap allocations per frame in steady state.
//   BM_ShowcaseFrameNull      world tick with the null renderer (no GPU: CPU side only)
//   BM_ShowcaseFrameGl/W/H    world tick drawing with GL ES 3 at W x H, finished on the GPU
// The GL cases need an X display with GL ES 3, for example:
//   xvfb-run -s "-screen 0 1280x2048x24" build/release/bench/gfx/bench_gfx

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/common/AllocCounter.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/TextGeometry.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/Showcase.h"

namespace {

constexpr int kCrowd = 380;  // plus the showcase's own objects: ~400

// A UI-like overlay: a few panels, a filled bar and two labels each frame.
class BenchOverlay : public engine::OverlaySource {
public:
    BenchOverlay() { font_ = engine::Resources::Load<engine::Font>("Fonts/OpenSans-Bold"); }
    void BuildOverlay(engine::World&, engine::DrawList2D& list) override {
        for (int i = 0; i < 12; ++i) {
            list.AddRect({20.0f + (i % 4) * 120, 20.0f + (i / 4) * 70, 110, 60},
                         {0.2f, 0.5f, 0.9f, 0.9f});
        }
        list.PushClip({20, 300, 300, 40});
        list.AddRect({20, 300, 500, 40}, {0.4f, 0.9f, 0.3f, 1});
        list.PopClip();
        if (font_) {
            engine::TextSettings s;
            s.fontSize = 36;
            s.extents = {500, 50};
            engine::TextLayout::Build(*font_, "Cash 12.5M  Diamonds 340", s, layout_);
            mesh_.Clear();
            engine::TextGeometry::Append(layout_, engine::Color::white(), {20, 880}, mesh_);
            list.AddMesh(mesh_, font_->atlas().get(), engine::Matrix4x4::identity(),
                         engine::Color::white(), engine::Material2D::Text(0.4f));
        }
    }

private:
    std::shared_ptr<const engine::Font> font_;
    engine::TextLayoutResult layout_;
    engine::Mesh2D mesh_;
};

void Prepare() {
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    engine::RegisterGfxLoaders();
}

void Report(benchmark::State& state, const engine::Renderer& renderer, std::uint64_t allocs,
            std::int64_t frames) {
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["objects_drawn"] = renderer.stats().objectsDrawn;
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
}

void BM_ShowcaseFrameNull(benchmark::State& state) {
    Prepare();
    engine::World world;
    world.screen().SetSize(540, 960);
    engine::NullRenderer renderer;
    engine::RenderSystem render(world, renderer);
    BenchOverlay overlay;
    render.AddOverlay(&overlay);
    engine::BuildShowcaseScene(world, kCrowd);
    for (int i = 0; i < 30; ++i) {
        world.Tick(1.0f / 60);  // warm caches and buffers
    }
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        world.Tick(1.0f / 60);
        allocs += scope.Count();
    }
    Report(state, renderer, allocs, state.iterations());
    world.Clear();
}
BENCHMARK(BM_ShowcaseFrameNull)->Unit(benchmark::kMicrosecond);

void BM_ShowcaseFrameGl(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    Prepare();
    engine::WindowOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.vsync = false;
    options.highDpi = false;
    engine::GameWindow window(options);
    if (!window.ok()) {
        state.SkipWithError("no GL ES 3 window");
        return;
    }
    auto renderer = std::make_unique<engine::GlRenderer>();
    engine::World world;
    world.screen().SetSize(window.drawableWidth(), window.drawableHeight());
    engine::RenderSystem render(world, *renderer);
    BenchOverlay overlay;
    render.AddOverlay(&overlay);
    engine::BuildShowcaseScene(world, kCrowd);
    for (int i = 0; i < 10; ++i) {
        window.PollEvents(world);
        world.Tick(1.0f / 60);
        window.SwapBuffers();
    }
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        world.Tick(1.0f / 60);
        glFinish();
        allocs += scope.Count();
        state.PauseTiming();
        window.SwapBuffers();
        state.ResumeTiming();
    }
    Report(state, *renderer, allocs, state.iterations());
    world.Clear();
    renderer.reset();
}
BENCHMARK(BM_ShowcaseFrameGl)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
