/*
 * Builds small scenes and checks what the render queue collects from them and what the renderer
 * counts, without drawing to a screen. Some tests run a whole frame through the world and read the
 * renderer's statistics; others call RenderQueue::Build directly to look at batches, instances and
 * the shadow map. Both routes share one camera and one light from the fixture. A queue can be
 * built repeatedly, each time describing the scene as it is then, so scene changes show up after
 * the next Build.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/RenderQueue.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/TextMesh.h"

namespace engine {
namespace {

struct SceneFixture : ::testing::Test {
    World world;
    NullRenderer renderer;
    // Refers to the world and renderer, so it is declared after them: members are constructed in
    // this order and destroyed in reverse.
    RenderSystem render{world, renderer};
    Camera* camera = nullptr;
    Light* light = nullptr;

    void SetUp() override {
        Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        RegisterGfxLoaders();
        GameObject& cam = world.CreateGameObject("cam");
        cam.transform().SetPosition({0, 5, -10});
        cam.transform().LookAt({0, 0, 0});
        camera = &cam.AddComponent<Camera>();
        GameObject& sun = world.CreateGameObject("sun");
        sun.transform().SetEulerAngles({50, 30, 0});
        light = &sun.AddComponent<Light>();
    }

    // Returns the renderer component so that a test can go on to change its layer, alpha or
    // enabled state. An alpha below 1 in the colour makes the object see-through.
    MeshRenderer& Add(PrimitiveType type, Vector3 position, Color color = Color::white()) {
        GameObject& o = world.CreateGameObject("obj");
        o.transform().SetPosition(position);
        o.AddComponent<MeshFilter>().SetPrimitive(type);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetColor(color);
        return r;
    }
    // Drawing happens inside the tick, so the statistics must be read after it. They are returned
    // by reference, not as a snapshot.
    const RenderStats& Frame() {
        world.Tick(1.0f / 60);
        return renderer.stats();
    }
};

TEST_F(SceneFixture, ManyObjectsOfFewMeshesCostFewDrawCalls) {
    const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere,
                                   PrimitiveType::Cylinder, PrimitiveType::RoundedBox};
    for (int i = 0; i < 400; ++i) {
        // A grid of 20 by 20, with x from -5 to 4.5 and z from -2 to 7.5. The red channel takes
        // seven values, yet the batch count below depends on the four meshes alone: colour belongs
        // to the instance and does not split a batch.
        Add(kinds[i % 4], {-5.0f + (i % 20) * 0.5f, 0, -2.0f + (i / 20) * 0.5f},
            {(i % 7) / 7.0f, 0.5f, 0.5f, 1});
    }
    const RenderStats& s = Frame();
    EXPECT_EQ(s.objectsDrawn + s.objectsCulled, 400);
    EXPECT_GT(s.objectsDrawn, 300);
    // Sky + 4 opaque batches + 4 shadow batches.
    EXPECT_EQ(s.drawCalls, 9);
    EXPECT_LT(s.drawCalls, 150);
}

TEST_F(SceneFixture, CullingByLayerFrustumActivityAndFade) {
    MeshRenderer& visible = Add(PrimitiveType::Box, {0, 0, 0});
    MeshRenderer& behind = Add(PrimitiveType::Box, {0, 0, -30});  // behind the camera
    MeshRenderer& hiddenLayer = Add(PrimitiveType::Box, {1, 0, 0});
    hiddenLayer.gameObject().SetLayer(LayerMask::NameToLayer("UI"));
    // The inverted mask keeps all layers except "UI".
    camera->SetCullingMask(~LayerMask::GetMask({"UI"}));
    MeshRenderer& inactive = Add(PrimitiveType::Box, {-1, 0, 0});
    inactive.gameObject().SetActive(false);
    MeshRenderer& faded = Add(PrimitiveType::Box, {2, 0, 0});
    faded.SetAlpha(0);
    MeshRenderer& disabled = Add(PrimitiveType::Box, {-2, 0, 0});
    disabled.SetEnabled(false);
    (void)visible;
    (void)behind;
    const RenderStats& s = Frame();
    // Of the six boxes one is drawn, three are culled and two never reach the count.
    EXPECT_EQ(s.objectsDrawn, 1);
    EXPECT_EQ(s.objectsCulled, 3);  // behind, other layer, faded (inactive/disabled not listed)
}

TEST_F(SceneFixture, TransparentObjectsDrawFarToNearAfterOpaqueOnes) {
    Add(PrimitiveType::Box, {0, 0, 0});
    MeshRenderer& near = Add(PrimitiveType::Sphere, {0, 0, -3}, {1, 0, 0, 0.5f});
    MeshRenderer& far = Add(PrimitiveType::Sphere, {0, 0, 3}, {0, 1, 0, 0.5f});
    (void)near;
    (void)far;
    RenderQueue queue;
    queue.Build(world, *camera, light);
    ASSERT_EQ(queue.opaqueBatches().size(), 1u);
    // Two see-through spheres, not merged: a box would not sit between them, but the order is
    // by distance and equal meshes next to each other do merge.
    ASSERT_EQ(queue.transparentBatches().size(), 1u);
    const MeshBatch& b = queue.transparentBatches()[0];
    EXPECT_EQ(b.instanceCount, 2u);
    EXPECT_FLOAT_EQ(queue.instances()[b.firstInstance].color.g, 1.0f);  // the far one first
    // The camera stands at z = -10, so from far to near the order is sphere at 3, box at 0.5,
    // sphere at -3. The box separates the two equal meshes, and merging them would break the
    // blending order, hence three batches.
    Add(PrimitiveType::Box, {0, 0, 0.5f}, {0, 0, 1, 0.5f});             // between them
    queue.Build(world, *camera, light);
    EXPECT_EQ(queue.transparentBatches().size(), 3u);
}

TEST_F(SceneFixture, ShadowsNeedALightThatCastsThem) {
    Add(PrimitiveType::Box, {0, 0.5f, 0});
    Add(PrimitiveType::Plane, {0, 0, 0});
    RenderQueue queue;
    queue.Build(world, *camera, light);
    EXPECT_TRUE(queue.hasShadows());
    // One batch for the box and one for the plane.
    EXPECT_EQ(queue.shadowBatches().size(), 2u);
    light->SetShadows(LightShadows::None);
    queue.Build(world, *camera, light);
    EXPECT_FALSE(queue.hasShadows());
    // A null light is accepted and simply means no shadows.
    queue.Build(world, *camera, nullptr);
    EXPECT_FALSE(queue.hasShadows());
}

TEST_F(SceneFixture, TheShadowMapCoversTheViewNotAHugeReceiverAroundIt) {
    Add(PrimitiveType::Box, {0, 0.5f, 0});
    Add(PrimitiveType::Plane, {0, 0, 0});
    RenderQueue queue;
    queue.Build(world, *camera, light);
    ASSERT_TRUE(queue.hasShadows());
    const float tight = queue.shadowTexelWorld();
    // A ground that reaches 200 units past the screen in every direction.
    GameObject& ground = Add(PrimitiveType::Plane, {0, -0.01f, 0}).gameObject();
    // The plane is 10 units wide, so a scale of 40 makes it 400 wide, or 200 to each side.
    ground.transform().SetLocalScale({40, 1, 40});
    queue.Build(world, *camera, light);
    ASSERT_TRUE(queue.hasShadows());
    // At most the frustum's slice up to the shadow distance (60 units): a few cm a texel,
    // never the ground's 400 units spread over the map.
    EXPECT_LT(queue.shadowTexelWorld(), 0.08f);
    // Adding a larger receiver may widen the covered area but must not shrink it.
    EXPECT_GE(queue.shadowTexelWorld(), tight);
}

TEST_F(SceneFixture, ShadowTexelsStayPutInTheWorldWhileTheCameraDrags) {
    Add(PrimitiveType::Box, {0, 0.5f, 0});
    Add(PrimitiveType::Plane, {0, 0, 0}).gameObject().transform().SetLocalScale({3, 1, 3});
    RenderQueue queue;
    queue.Build(world, *camera, light);
    const float texel = queue.shadowTexelWorld();
    ASSERT_GT(texel, 0.0f);
    // Where a fixed world point falls in the map, in texels (fractional part = within a texel).
    auto texelOf = [&](Vector3 p) {
        const Vector3 ndc = queue.lightViewProjection().MultiplyPoint(p);
        // Maps the range -1 to 1 onto 0 to 2048, so the middle of the map, 0, lands on texel 1024.
        return Vector2{(ndc.x * 0.5f + 0.5f) * 2048.0f, (ndc.y * 0.5f + 0.5f) * 2048.0f};
    };
    const Vector3 point{0.37f, 0.0f, 1.21f};
    const Vector2 before = texelOf(point);
    for (float dy : {0.013f, 0.05f, 0.31f, 0.77f}) {
        // Each height is set from the starting 5, so the drags do not add up, and the rotation
        // stays as it was.
        camera->transform().SetPosition({0, 5 + dy, -10});
        queue.Build(world, *camera, light);
        // Needed for the next checks: if the texel size changed, the shift could not be expected
        // to be a whole number of texels.
        ASSERT_FLOAT_EQ(queue.shadowTexelWorld(), texel) << "the map's size keeps its step";
        const Vector2 after = texelOf(point);
        const float fx = after.x - before.x;
        const float fy = after.y - before.y;
        // The point may move by whole texels but not by a fraction of one; a fractional shift
        // would make shadow edges shimmer during a drag.
        EXPECT_NEAR(fx, std::round(fx), 0.02f) << "a drag of " << dy;
        EXPECT_NEAR(fy, std::round(fy), 0.02f) << "a drag of " << dy;
    }
}

TEST_F(SceneFixture, CamerasDrawByDepthAndNoCameraStillMakesAFrame) {
    Add(PrimitiveType::Box, {0, 0, 0});
    GameObject& o = world.CreateGameObject("overlay cam");
    o.transform().SetPosition({0, 5, -10});
    o.transform().LookAt({0, 0, 0});
    Camera& second = o.AddComponent<Camera>();
    second.SetClearFlags(CameraClear::Depth);
    second.SetDepth(1);
    // An empty mask shows this camera no objects, but it still counts as a camera in the frame.
    second.SetCullingMask(0);
    const RenderStats& s = Frame();
    EXPECT_EQ(s.cameras, 2);
    camera->gameObject().SetActive(false);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Frame().cameras, 0);
}

TEST_F(SceneFixture, AFrameWithNothingToDrawCountsWhatTheQueueWould) {
    GameObject& o = world.CreateGameObject("second cam");
    Camera& second = o.AddComponent<Camera>();
    second.SetDepth(1);
    for (CameraClear clear : {CameraClear::Sky, CameraClear::SolidColor, CameraClear::Depth}) {
        second.SetClearFlags(clear);
        // Copied, because the values are compared after more work has been done.
        const RenderStats s = Frame();
        RenderQueue queue;
        int calls = 0;
        // The expected figure is the sum over both cameras, each with a queue built directly; a
        // shortcut for empty scenes must report the same.
        for (Camera* c : {camera, &second}) {
            queue.Build(world, *c, light);
            calls += queue.drawCallCount();
            EXPECT_EQ(queue.triangleCount(), 0);
        }
        EXPECT_EQ(s.cameras, 2);
        EXPECT_EQ(s.sceneDrawCalls, calls);
        EXPECT_EQ(s.drawCalls, calls);
        EXPECT_EQ(s.triangles + s.objectsDrawn + s.objectsCulled, 0);
    }
    // The loop ended on the Depth setting, so the sky is switched back on to get one draw call
    // from each camera.
    second.SetClearFlags(CameraClear::Sky);
    EXPECT_EQ(Frame().drawCalls, 2) << "two skies";
    // Something to draw again: the whole queue is built.
    MeshRenderer& box = Add(PrimitiveType::Box, {0, 0, 0});
    EXPECT_EQ(Frame().objectsDrawn, 2) << "the box, seen by both cameras";
    box.SetEnabled(false);
    EXPECT_EQ(Frame().objectsDrawn, 0);
    EXPECT_EQ(renderer.stats().drawCalls, 2);
}

// A headless run that reads no draw calls leaves the queue out; asked again, it counts again.
TEST_F(SceneFixture, WithoutQueuesTheCamerasAreCountedAndNothingElse) {
    Add(PrimitiveType::Box, {0, 0, 0});
    EXPECT_EQ(Frame().objectsDrawn, 1);
    renderer.SetBuildsQueues(false);
    const RenderStats& s = Frame();
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.drawCalls + s.sceneDrawCalls + s.triangles + s.objectsDrawn, 0);
    renderer.SetBuildsQueues(true);
    EXPECT_EQ(Frame().objectsDrawn, 1);
}

TEST_F(SceneFixture, MeshRendererWithoutOrAfterLosingItsFilterDrawsNothing) {
    GameObject& o = world.CreateGameObject("bare");
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    EXPECT_EQ(r.mesh(), nullptr);
    MeshRenderer& full = Add(PrimitiveType::Box, {0, 0, 0});
    EXPECT_NE(full.mesh(), nullptr);
    // Destruction is deferred, so the renderer must look its filter up again rather than keep the
    // old mesh.
    world.Destroy(*full.GetComponent<MeshFilter>());
    Frame();  // the filter goes at the end of this frame
    Frame();
    EXPECT_EQ(full.mesh(), nullptr);
    EXPECT_EQ(renderer.stats().objectsDrawn, 0);
}

TEST_F(SceneFixture, WorldTextsBatchPerFontAndFollowTheirText) {
    for (int i = 0; i < 5; ++i) {
        GameObject& o = world.CreateGameObject("label");
        o.transform().SetPosition({i * 1.0f - 2, 1, 0});
        o.AddComponent<TextMesh>().SetText(std::string("+").append(std::to_string(i * 100)));
    }
    RenderQueue queue;
    queue.Build(world, *camera, light);
    ASSERT_EQ(queue.textBatches().size(), 1u);
    // One quad of 6 indices for each of the five labels would be 30. The labels have two to four
    // characters, "+0" up to "+400", so there must be more.
    EXPECT_GT(queue.textBatches()[0].indexCount, 5u * 6u);
    TextMesh* first = world.FindObjectOfType<TextMesh>();
    first->SetText("");
    queue.Build(world, *camera, light);
    // The emptied label leaves no stale indices behind: the one remaining batch accounts for the
    // whole list.
    EXPECT_EQ(queue.textIndices().size(), queue.textBatches()[0].indexCount);
}

// Each particle system with live particles is one see-through batch of unlit spheres at the
// particles' places, sizes and colours; a hidden or empty system draws nothing.
TEST_F(SceneFixture, ParticlesDrawAsOneBatchPerSystem) {
    GameObject& fx = world.CreateGameObject("fx");
    fx.transform().SetPosition({1, 0, 0});
    auto& ps = fx.AddComponent<ParticleSystem>();
    ParticleSettings settings;
    // With automatic play off and no tick in this test, the six particles from Emit are the only
    // ones, and zero speed keeps them at the emitter.
    settings.playOnAwake = false;
    settings.size = {0.5f, 0.5f};
    settings.color = Color(1, 0.8f, 0.2f, 0.5f);
    settings.speed = {0, 0};
    ps.SetSettings(settings);
    world.CreateGameObject("empty").AddComponent<ParticleSystem>().SetSettings(settings);
    ps.Emit(6);
    ASSERT_EQ(ps.particleCount(), 6);

    RenderQueue queue;
    queue.Build(world, *camera, light);
    ASSERT_EQ(queue.transparentBatches().size(), 1u);
    const MeshBatch& b = queue.transparentBatches()[0];
    EXPECT_EQ(b.instanceCount, 6u);
    EXPECT_FALSE(b.lit);
    EXPECT_EQ(b.mesh, Primitives::Get(PrimitiveType::Sphere).get());
    const MeshInstance& first = queue.instances()[b.firstInstance];
    EXPECT_EQ(first.color, settings.color);
    EXPECT_TRUE(Vector3::Approximately(first.model.MultiplyPoint3x4({0, 0, 0}), {1, 0, 0}));
    // The sphere's local point (1, 0, 0) lands 0.5 from the centre at x = 1, so the size of 0.5 is
    // the model's scale.
    EXPECT_TRUE(Vector3::Approximately(first.model.MultiplyPoint3x4({1, 0, 0}), {1.5f, 0, 0}));

    // An emitter in its own space counts sizes in its units too (a canvas scaled down).
    fx.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    queue.Build(world, *camera, light);
    // Build refills the queue's lists, so the batch and instance are fetched anew instead of
    // reusing the earlier references.
    const MeshInstance& scaled = queue.instances()[queue.transparentBatches()[0].firstInstance];
    // Subtracting the mapped origin leaves the scale alone: 0.5 times 0.01 is 0.005.
    EXPECT_NEAR(scaled.model.MultiplyPoint3x4({1, 0, 0}).x - scaled.model.MultiplyPoint3x4({}).x,
                0.005f, 1e-5f);

    fx.SetActive(false);
    queue.Build(world, *camera, light);
    EXPECT_TRUE(queue.transparentBatches().empty());
}

TEST_F(SceneFixture, OverlayBatchesCountAsDrawCalls) {
    struct Overlay : OverlaySource {
        void BuildOverlay(World&, DrawList2D& list) override {
            // The first rectangle has no texture and the second names the white one under another
            // sort key. That makes two commands, yet they are expected to share one draw call.
            list.AddRect({0, 0, 10, 10}, Color::white());
            list.SetSortKey(1);
            list.AddRect({0, 0, 10, 10}, Color::white(), Texture::White().get());
        }
    } overlay;
    render.AddOverlay(&overlay);
    const RenderStats& s = Frame();
    EXPECT_EQ(s.overlayDrawCalls, 1);
    EXPECT_EQ(render.overlay().commands().size(), 2u);
    // The overlay is a local registered by address, so it is taken out before it goes out of
    // scope.
    render.RemoveOverlay(&overlay);
    EXPECT_EQ(Frame().overlayDrawCalls, 0);
}

}  // namespace
}  // namespace engine
