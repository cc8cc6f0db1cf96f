// The product model in a window is drawn by the UI itself: only the faces turned toward the
// player, lit from the top left, farthest first, in the window's own space; the
// scene's cameras no longer draw it.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Primitives.h"
#include "game/ui/ModelGraphic.h"

namespace {

class ModelGraphicTest : public ::testing::Test {
protected:
    engine::GameObject& AddBox(const char* name, engine::Color color) {
        engine::GameObject& box = world.CreateGameObject(name, &node.transform());
        box.AddComponent<engine::MeshFilter>().SetMesh(
            engine::Primitives::Get(engine::PrimitiveType::Box));
        box.AddComponent<engine::MeshRenderer>().SetColor(color);
        return box;
    }
    int Triangles() {
        mesh.Clear();
        graphic.BuildMesh(mesh);
        return static_cast<int>(mesh.indices.size() / 3);
    }

    engine::World world;
    engine::GameObject& node = world.CreateGameObject("ProductModel");
    ModelGraphic& graphic = node.AddComponent<ModelGraphic>();
    engine::Mesh2D mesh;
};

TEST_F(ModelGraphicTest, OnlyTheFacesTurnedToThePlayerAreDrawnAtTheModelScale) {
    engine::GameObject& box = AddBox("Box", engine::Color::white());
    node.transform().SetLocalScale({100.0f, 100.0f, 100.0f});  // a model metre = 100 units
    graphic.Refresh();
    EXPECT_FALSE(box.GetComponent<engine::MeshRenderer>()->enabled())
        << "the scene's cameras must not draw the window's model";

    // Seen square on: the front face only, one metre across in the node's space.
    ASSERT_EQ(Triangles(), 2);
    float minX = 1e9f, maxX = -1e9f;
    for (const engine::Vertex2D& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(maxX - minX, 1.0f, 0.01f);

    // Turned and tilted: three faces show, the top one (toward the light) the brightest.
    box.transform().SetLocalRotation(engine::Quaternion::Euler(30.0f, 40.0f, 0.0f));
    ASSERT_EQ(Triangles(), 6);
    float brightest = 0.0f, darkest = 2.0f;
    for (const engine::Vertex2D& v : mesh.vertices) {
        brightest = std::max(brightest, v.color.g);
        darkest = std::min(darkest, v.color.g);
    }
    EXPECT_GT(brightest - darkest, 0.1f) << "faces are shaded by the light";
    EXPECT_LE(brightest, 1.0f);
}

TEST_F(ModelGraphicTest, NearerPartsPaintOverFartherOnesAndHiddenOnesAreSkipped) {
    engine::GameObject& back = AddBox("Back", engine::Color(1, 0, 0, 1));
    AddBox("Front", engine::Color(0, 0, 1, 1));
    engine::GameObject& hidden = AddBox("Hidden", engine::Color(0, 1, 0, 1));
    back.transform().SetLocalPosition({0, 0, 3});  // farther from the player (+z)
    hidden.SetActive(false);
    graphic.Refresh();
    ASSERT_EQ(Triangles(), 4) << "the inactive box draws nothing";
    // The back box's face first, the front box's last.
    EXPECT_GT(mesh.vertices.front().color.r, 0.0f);
    EXPECT_GT(mesh.vertices.back().color.b, 0.0f);
    EXPECT_EQ(mesh.vertices.back().color.r, 0.0f);

    // Models added later are found on the next refresh; a model without a mesh is ignored.
    world.CreateGameObject("Empty", &node.transform()).AddComponent<engine::MeshRenderer>();
    hidden.SetActive(true);
    graphic.Refresh();
    EXPECT_EQ(Triangles(), 6);
}

}  // namespace
