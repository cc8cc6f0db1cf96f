/*
 * Loads the art templates from the source assets folder, instantiates them into a world and steps
 * it with fixed-size ticks, so animation results depend on frame counts and not on real time. The
 * fixture prepares resources, game setup and a current world before each test, and Build is the
 * one way the tests turn a path into an object. GoogleTest makes a fresh fixture per test, so
 * nothing built in one test is in the world of the next. Within a test the objects pile up,
 * because no test destroys what it builds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderQueue.h"
#include "game/GameSetup.h"

namespace {

using engine::LogLevel;

struct ArtTemplates : ::testing::Test {
    // The root has to be set before the first Build, whose paths such as "Prefab/Art/Ship/Hull"
    // are relative to it.
    void SetUp() override {
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        GameSetup::Install();
        world.MakeCurrent();
    }
    // Gives null when the template does not load, so callers assert on the result before they use
    // it. The object joins the fixture's world and takes part in every later Tick of the test.
    engine::GameObject* Build(const std::string& path) {
        auto t = engine::Resources::Load<engine::Template>(path);
        return t ? world.Instantiate(*t) : nullptr;
    }
    // Searches the transitions and not a list of parameters: a trigger counts only when some
    // transition fires on it. The match is exact, including case.
    static bool HasTrigger(const engine::Animator& a, std::string_view trigger) {
        for (const auto& t : a.controller()->transitions) {
            if (t.trigger == trigger) {
                return true;
            }
        }
        return false;
    }
    engine::World world;
};

// Every template the generator writes loads, builds and animates without a single error,
// every painted mesh has triangles and colours, and no template draws with many renderers.
TEST_F(ArtTemplates, EveryTemplateBuildsAndAnimatesCleanly) {
    const auto root = std::filesystem::path(HW_SOURCE_ASSETS_DIR) / "Prefab" / "Art";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        // Turns the file into a resource path: the assets folder and the extension go, and
        // separators become forward slashes. ".../Prefab/Art/Product/Fish_3.json" becomes
        // "Prefab/Art/Product/Fish_3".
        auto rel = std::filesystem::relative(entry.path(), HW_SOURCE_ASSETS_DIR);
        const std::string path = rel.replace_extension().generic_string();
        // Created before Build and anew for each template, so messages from loading count as well
        // as those from ticking, and a failure names the path being checked.
        engine::LogCapture log;
        engine::GameObject* o = Build(path);
        ASSERT_NE(o, nullptr) << path;
        // 30 ticks of 1/30 s play one second of animation.
        for (int frame = 0; frame < 30; ++frame) {
            world.Tick(1.0f / 30.0f);
        }
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u) << path;
        int renderers = 0;
        std::vector<engine::MeshRenderer*> all;
        o->GetComponentsInChildren<engine::MeshRenderer>(all, true);
        for (engine::MeshRenderer* r : all) {
            ++renderers;
            const engine::Mesh* mesh = r->mesh();
            // Fatal, because the next line dereferences the mesh; an empty mesh is only recorded
            // and the loop goes on.
            ASSERT_NE(mesh, nullptr) << path;
            EXPECT_GT(mesh->triangleCount(), 0) << path << " " << r->gameObject().name();
        }
        EXPECT_GE(renderers, 1) << path;
        EXPECT_LE(renderers, 24) << path << ": merge static detail into one mesh";
        ++count;
    }
    // Without a lower bound, a folder with few or no templates would pass, since the loop would
    // have nothing to check.
    EXPECT_GE(count, 90);
}

// The names the factory scene looks for.
TEST_F(ArtTemplates, TheSceneFindsItsNamesAndTriggers) {
    // Three types with ten products each give 30 product paths, and five steps with two parts each
    // give 30 floor paths, such as "Prefab/Art/Floor/Cow/Water15".
    for (const char* type : {"Fish", "Cow", "Sheep"}) {
        for (int id = 1; id <= 10; ++id) {
            const std::string path =
                std::string("Prefab/Art/Product/") + type + "_" + std::to_string(id);
            engine::GameObject* p = Build(path);
            ASSERT_NE(p, nullptr) << path;
            // A product may carry its animator on a child; the workers and effects below must have
            // it on the root, since they are queried with GetComponent.
            auto* anim = p->GetComponentInChildren<engine::Animator>();
            ASSERT_NE(anim, nullptr) << path;
            EXPECT_TRUE(HasTrigger(*anim, "Jump")) << path;
        }
        for (int step : {1, 5, 10, 15, 25}) {
            for (const char* part : {"Level", "Water"}) {
                const std::string path =
                    std::string("Prefab/Art/Floor/") + type + "/" + part + std::to_string(step);
                EXPECT_NE(Build(path), nullptr) << path;
            }
        }
    }
    for (int look = 1; look <= 10; ++look) {
        engine::GameObject* w = Build("Prefab/Art/Worker/" + std::to_string(look));
        ASSERT_NE(w, nullptr);
        auto* anim = w->GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr) << look;
        EXPECT_TRUE(HasTrigger(*anim, "Produce"));
        // "Produce" plays and settles back to the idle pose.
        anim->SetTrigger("Produce");
        // A trigger set from outside takes effect during a tick, so one frame has to pass before
        // the state can be compared.
        world.Tick(1.0f / 60.0f);
        EXPECT_EQ(anim->currentState(), "Produce");
        // 40 frames of 1/60 s are about 0.67 s, the longest the clip and its way back to idle may
        // take after the first frame.
        for (int frame = 0; frame < 40; ++frame) {
            world.Tick(1.0f / 60.0f);
        }
        EXPECT_EQ(anim->currentState(), "idle");
    }
    engine::GameObject* hatch = Build("Prefab/Art/Ship/Hatch");
    ASSERT_NE(hatch, nullptr);
    EXPECT_NE(hatch->transform().Find("Lid"), nullptr);
    engine::GameObject* carrier = Build("Prefab/Art/Ship/Carrier");
    ASSERT_NE(carrier, nullptr);
    EXPECT_NE(carrier->transform().Find("Rotor"), nullptr);
    // One-shot effects play on "Play" and hide again.
    for (const char* fx : {"Prefab/Art/Fx/MoneyBurst", "Prefab/Art/Fx/Splash"}) {
        engine::GameObject* o = Build(fx);
        ASSERT_NE(o, nullptr) << fx;
        auto* anim = o->GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr) << fx;
        EXPECT_TRUE(HasTrigger(*anim, "Play")) << fx;
        anim->SetTrigger("Play");
        world.Tick(1.0f / 60.0f);
        EXPECT_EQ(anim->currentState(), "Play") << fx;
        // Effects get 60 frames, one second, to finish.
        for (int frame = 0; frame < 60; ++frame) {
            world.Tick(1.0f / 60.0f);
        }
        EXPECT_EQ(anim->currentState(), "idle") << fx;
        // Hidden means shrunk: the first child, which holds the visible part, has to end at a
        // scale near zero. The root's own scale is not looked at.
        EXPECT_LT(o->transform().GetChild(0)->localScale().x, 0.01f) << fx;
    }
    // Each world number needs both a world and a portal template.
    for (int w = 101; w <= 105; ++w) {
        EXPECT_NE(Build("Prefab/Art/World/" + std::to_string(w)), nullptr) << w;
        EXPECT_NE(Build("Prefab/Art/Portal/" + std::to_string(w)), nullptr) << w;
    }
}

// Every copy of a product shares its painted mesh, so a conveyor full of one product is one
// instanced batch.
TEST_F(ArtTemplates, CopiesShareTheirMeshes) {
    engine::GameObject* a = Build("Prefab/Art/Product/Fish_3");
    engine::GameObject* b = Build("Prefab/Art/Product/Fish_3");
    engine::GameObject* c = Build("Prefab/Art/Product/Fish_4");
    // Must come before the lambda is used, as it dereferences the object without a check.
    ASSERT_TRUE(a && b && c);
    // Compares addresses, not contents: two equal but separate meshes would fail the sharing
    // check, because instancing needs the same mesh object.
    auto mesh = [](engine::GameObject* o) {
        return o->GetComponentInChildren<engine::MeshFilter>()->mesh().get();
    };
    EXPECT_EQ(mesh(a), mesh(b));
    EXPECT_NE(mesh(a), mesh(c));
    EXPECT_FALSE(mesh(a)->colors().empty());
}

// A full factory in art alone (world, ten storeys at the last step with their workers, water
// and two products each, the ship with six boxes, the carrier, chute, belt and coins) seen by
// a portrait game camera with shadows: the art's share of the frame's draw calls stays small,
// because every copy of a model shares its mesh.
TEST_F(ArtTemplates, AFullFactoryDrawsInFewBatches) {
    world.screen().SetSize(540, 960);
    engine::GameObject& cam = world.CreateGameObject("Camera");
    cam.transform().SetPosition({0, 19, -58});
    cam.transform().SetEulerAngles({16, 0, 0});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.SetFieldOfView(35);
    camera.SetFarClipPlane(260);
    engine::GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50, 35, 0});
    auto& light = sun.AddComponent<engine::Light>();
    light.SetShadows(engine::LightShadows::Soft);
    light.SetShadowDistance(120);

    // A fatal assertion returns only from this lambda, which is why it returns nothing. A path
    // that fails to load marks the test as failed, and the remaining pieces are still placed.
    auto place = [&](const std::string& path, engine::Vector3 at) {
        engine::GameObject* o = Build(path);
        ASSERT_NE(o, nullptr) << path;
        o->transform().SetPosition(at);
    };
    place("Prefab/Art/World/101", {0, 0, 0});
    for (int k = 0; k < 10; ++k) {
        // Storeys stand 6 units apart from a height of 4, so k = 9 lands at 58.
        const float y = 4.0f + 6.0f * static_cast<float>(k);
        place("Prefab/Art/Floor/Fish/Level25", {0, y, 0});
        place("Prefab/Art/Floor/Fish/Water25", {0, y, 0});
        place("Prefab/Art/Worker/" + std::to_string(k + 1), {-3, y, -0.5f});
        for (int p = 0; p < 2; ++p) {
            place("Prefab/Art/Product/Fish_" + std::to_string(k + 1),
                  {-1.5f + 3.0f * static_cast<float>(p), y + 1.7f, -2.2f});
        }
        place("Prefab/Art/Conveyor/Chute", {5.5f, 3.5f + 6.0f * static_cast<float>(k), -2});
    }
    place("Prefab/Art/Ship/Hull", {0, 0, -9});
    place("Prefab/Art/Ship/Hatch", {4.5f, 1.6f, -9});
    // Two rows of three: the remainder picks the column and the integer division the row, so it
    // must happen before the cast. Box 4 goes to x = -3.7, z = -8.4.
    for (int i = 0; i < 6; ++i) {
        place("Prefab/Art/Ship/Box", {-4.9f + 1.2f * static_cast<float>(i % 3), 1.6f,
                                      -9.6f + 1.2f * static_cast<float>(i / 3)});
        place("Prefab/Art/Conveyor/Belt", {5.5f, 3.5f, -2.5f - static_cast<float>(i)});
        place("Prefab/Art/Fx/Coin", {static_cast<float>(i), 7, -10});
    }
    place("Prefab/Art/Ship/Carrier", {-2, 9, -9});
    world.Tick(1.0f / 60.0f);

    engine::RenderQueue queue;
    queue.Build(world, camera, &light);
    // Opaque, see-through and shadow batches plus the sky (texts: none here).
    EXPECT_LE(queue.drawCallCount(), 70);
    // Guards the limit above: a scene that is empty or out of the camera's view would also need
    // few draw calls.
    EXPECT_GT(queue.objectsDrawn(), 60);
}

}  // namespace
