/*
 * Renders the showcase scene through a real GL window and judges the result by reading pixels. The
 * first test draws the 3D scene with a hand-made overlay, samples sky, box, shadow, label and
 * panels, and then compares draw calls with the null renderer. The second runs the whole windowed
 * loop for two frames and reads back the screenshot it saves. Both skip when no display or
 * suitable window is available. Pixel positions count from the bottom left, while the rows of the
 * saved PNG start at the top.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

#include "TestDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/TextGeometry.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/PlatformApp.h"
#include "engine/platform/Showcase.h"

namespace engine {
namespace {

// Weights green most and blue least, roughly as the eye does, so brightness can be compared
// between colours.
float Luminance(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// A stand-in for the UI: a blue panel, a window clipped by a mask, and a white label.
class TestOverlay : public OverlaySource {
public:
    void BuildOverlay(World&, DrawList2D& list) override {
        list.AddRect({20, 20, 100, 60}, {0.1f, 0.2f, 0.9f, 1});
        // The clip is 50 wide and the rectangle 200, so yellow should show from x = 300 to 350 and
        // nowhere beyond. The test samples x = 320 and x = 400.
        list.PushClip({300, 20, 50, 60});
        list.AddRect({300, 20, 200, 60}, {1, 0.9f, 0.1f, 1});  // only 50 px of it show
        list.PopClip();
        list.AddRect({150, 100, 100, 40}, {0, 0, 0, 0.5f});  // half-faded shade
        // Without a font the overlay still draws its rectangles.
        if (font) {
            TextSettings s;
            s.fontSize = 48;
            s.extents = {300, 60};
            TextLayout::Build(*font, "IIII", s, layout);
            // The mesh is kept between frames and Append adds to it, so without clearing, the
            // letters of earlier frames would pile up.
            mesh.Clear();
            TextGeometry::Append(layout, Color::white(), {20, 860}, mesh);
            list.AddMesh(mesh, font->atlas().get(), Matrix4x4::identity(), Color::white(),
                         Material2D::Text());
        }
    }
    std::shared_ptr<const Font> font;
    TextLayoutResult layout;
    Mesh2D mesh;
};

class ShowcaseRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::EnsureDisplay()) {
            GTEST_SKIP() << "no X display (Xvfb missing)";
        }
        Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        RegisterGfxLoaders();
        WindowOptions options;
        options.highDpi = false;
        options.vsync = false;
        window = std::make_unique<GameWindow>(options);
        if (!window->ok()) {
            GTEST_SKIP() << "no GL ES 3 window on this display";
        }
        renderer = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer->ok());
        // Camera projections then give positions in drawable pixels, which At can look up
        // directly.
        world.screen().SetSize(window->drawableWidth(), window->drawableHeight());
    }
    // The order matters: the world goes first and the renderer next, so that what they hold on the
    // GPU is released while the window's GL context still exists.
    void TearDown() override {
        world.Clear();
        renderer.reset();
        window.reset();
    }
    Color At(const PixelBuffer& px, Vector3 screen) {
        return px.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    World world;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(ShowcaseRender, DrawsSkyLitShapesShadowsTextsAndTheOverlay) {
    ShowcaseScene scene = BuildShowcaseScene(world, 40);
    // Handed over by pointer below, so it is declared before the render system and outlives it.
    TestOverlay overlay;
    overlay.font = Resources::Load<Font>("Fonts/OpenSans-Bold");
    RenderSystem render(world, *renderer);
    render.AddOverlay(&overlay);
    for (int i = 0; i < 3; ++i) {
        window->PollEvents(world);
        world.Tick(1.0f / 60);
    }
    PixelBuffer px;
    // Read before swapping, because the back buffer's content is undefined after a swap.
    ASSERT_TRUE(renderer->ReadPixels(px));
    window->SwapBuffers();
    ASSERT_EQ(px.width, 540);
    ASSERT_EQ(px.height, 960);
    px.SavePng(std::string(HW_BINARY_DIR) + "/showcase_test.png");

    // Sky: the gradient's top colour near the top edge.
    Color sky = px.At(270, 955);
    EXPECT_GT(sky.b, 0.8f);
    EXPECT_GT(sky.b, sky.r + 0.3f);
    // The red box in the middle of its front face.
    Camera& cam = *scene.camera;
    Color hero = At(px, cam.WorldToScreenPoint({0, 1, -1.01f}));
    EXPECT_GT(hero.r, 0.4f);
    EXPECT_LT(hero.g, 0.3f);
    // Its shadow darkens the ground next to it.
    float lit = Luminance(At(px, cam.WorldToScreenPoint(scene.litGroundPoint)));
    float shade = Luminance(At(px, cam.WorldToScreenPoint(scene.shadowGroundPoint)));
    // Compared with the lit ground and not with a fixed value, so the check survives changes in
    // light or ground colour. The shadow must be at least 20 percent darker.
    EXPECT_LT(shade, lit * 0.8f) << "lit " << lit << " shadow " << shade;
    // The floating label (white with a dark outline) is over the box's top.
    Vector3 label = cam.WorldToScreenPoint(scene.labelPoint);
    int bright = 0;
    // One pixel could fall between two letters, so 121 points across 240 pixels are sampled on the
    // label's row, and more than five must be nearly white.
    for (int dx = -120; dx <= 120; dx += 2) {
        bright +=
            Luminance(px.At(static_cast<int>(label.x) + dx, static_cast<int>(label.y))) > 0.9f;
    }
    EXPECT_GT(bright, 5);

    // Overlay: the exact panel colour, the mask, the fade and the text.
    Color panel = px.At(70, 50);
    EXPECT_NEAR(panel.r, 0.1f, 0.02f);
    EXPECT_NEAR(panel.b, 0.9f, 0.02f);
    EXPECT_GT(px.At(320, 50).g, 0.85f);  // inside the mask
    EXPECT_LT(px.At(400, 50).b, 0.9f);   // outside: the scene, not yellow
    EXPECT_FALSE(px.At(400, 50).r > 0.95f && px.At(400, 50).g > 0.85f && px.At(400, 50).b < 0.2f);
    int white = 0;
    // Row 890 is the middle of the text area, which starts at y = 860 and is 60 high. The upright
    // strokes of "IIII" cross it, whatever their exact height.
    for (int x = 20; x < 200; ++x) {
        white += Luminance(px.At(x, 890)) > 0.95f;
    }
    EXPECT_GT(white, 10);

    // The null renderer batches the same frame into the same number of draw calls.
    NullRenderer null;
    null.BeginFrame(540, 960);
    null.DrawScene(world);
    // Uses the overlay list already built for the last frame, so both renderers get the same
    // input.
    null.DrawOverlay(render.overlay());
    null.EndFrame();
    // Equal counts mean that draw calls measured without a GPU hold for the real renderer too.
    EXPECT_EQ(null.stats().drawCalls, renderer->stats().drawCalls);
    EXPECT_LT(renderer->stats().drawCalls, 40);
}

TEST(WindowedRun, SavesAScreenshotOfTheLastFrame) {
    if (!testing::EnsureDisplay()) {
        GTEST_SKIP() << "no X display (Xvfb missing)";
    }
    Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    RegisterGfxLoaders();
    const std::string path = std::string(HW_BINARY_DIR) + "/windowed_run_test.png";
    // A picture left by an earlier run would let the test pass without a new one being saved.
    std::filesystem::remove(path);
    World world;
    RunOptions options;
    options.window.highDpi = false;
    options.window.width = 270;
    options.window.height = 480;
    options.frames = 2;
    options.audio = false;
    options.screenshotPath = path;
    int started = 0;
    // The callback fills the world once the window and renderer are ready; started checks that it
    // runs once and not per frame.
    int result = RunWindowed(world, options, [&](World& w, RenderSystem&) {
        ++started;
        BuildShowcaseScene(w);
    });
    // Having no window is a property of the machine, so it skips the test, while other failures
    // still reach the check below.
    if (result == RunNoWindow) {
        GTEST_SKIP() << "no GL ES 3 window on this display";
    }
    EXPECT_EQ(result, RunOk);
    EXPECT_EQ(started, 1);
    int w = 0;
    int h = 0;
    int n = 0;
    // The final 4 asks for RGBA whatever the file holds, so data[0] is red and data[2] is blue in
    // the first pixel.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    // Top row is sky (PNG rows run top first).
    EXPECT_GT(data[2], data[0]);
    stbi_image_free(data);
}

}  // namespace
}  // namespace engine
