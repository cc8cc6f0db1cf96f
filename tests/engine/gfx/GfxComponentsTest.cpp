/*
 * Builds game objects from JSON templates and checks what their graphics components make of the
 * fields. The text is parsed against the component registry, the resulting template is
 * instantiated in a world, and the tests then read the live components. Two kinds of failure are
 * kept apart: a bad value is logged and that field falls back, while an unknown field refuses the
 * whole template. The asset root and the loaders have to be set up first, because a template can
 * name assets such as fonts.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/TextMesh.h"

namespace engine {
namespace {

// SetUp runs before each test, so the shared registry is filled again every time, while the world
// is new for each test.
struct Templates : ::testing::Test {
    void SetUp() override {
        Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        RegisterGfxLoaders();
        RegisterGfxComponents(ComponentRegistry::Instance());
    }
    // Returns null when the template is refused, so callers assert on the pointer before using it.
    // The object belongs to the fixture's world and must not be deleted by the test.
    GameObject* Build(const std::string& json) {
        auto t = Template::Parse(json, "Prefab/Test.json", ComponentRegistry::Instance());
        return t ? world.Instantiate(*t) : nullptr;
    }
    World world;
};

TEST_F(Templates, SceneComponentsReadTheirFields) {
    GameObject* o = Build(R"({"name": "Rig", "children": [
        {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 40, "main": true,
            "clearFlags": "SolidColor", "backgroundColor": "#102030", "cullingMask": ["Default"],
            "rect": [0, 0, 1, 0.5]}]},
        {"name": "Sun", "components": [{"type": "Light", "shadows": "None", "intensity": 0.5}]},
        {"name": "Crate", "components": [{"type": "MeshFilter", "primitive": "Cylinder"},
            {"type": "MeshRenderer", "color": [1, 0, 0, 0.5], "lit": false}]},
        {"name": "Ramp", "components": [{"type": "MeshFilter",
            "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 2, 1]}]},
        {"name": "Label", "components": [{"type": "TextMesh", "text": "+100",
            "anchor": "LowerCenter", "billboard": true, "font": "Fonts/OpenSans-Bold"}]}]})");
    ASSERT_NE(o, nullptr);
    // The components sit on the children of the root, so they are looked up through the hierarchy
    // and not on the root itself.
    Camera* cam = o->GetComponentInChildren<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40);
    EXPECT_TRUE(cam->isMain());
    EXPECT_EQ(cam->clearFlags(), CameraClear::SolidColor);
    // The layer name becomes a bit: "Default" is layer 0, so the mask is 1 << 0 = 1.
    EXPECT_EQ(cam->cullingMask(), 1u);
    EXPECT_EQ(cam->rect(), (Rect{0, 0, 1, 0.5f}));
    EXPECT_EQ(o->GetComponentInChildren<Light>()->shadows(), LightShadows::None);
    MeshRenderer* r = o->transform().Find("Crate")->gameObject().GetComponent<MeshRenderer>();
    // The template has no field for transparency here; it follows from the colour's alpha of 0.5.
    EXPECT_TRUE(r->transparent());
    EXPECT_FALSE(r->lit());
    // Comparing addresses is enough because a primitive's mesh is shared: the filter must hand out
    // the same object as Primitives::Get, not a copy.
    EXPECT_EQ(r->mesh(), Primitives::Get(PrimitiveType::Cylinder).get());
    MeshFilter* ramp = o->transform().Find("Ramp")->gameObject().GetComponent<MeshFilter>();
    EXPECT_EQ(ramp->mesh()->triangleCount(), 1);
    TextMesh* label = o->GetComponentInChildren<TextMesh>();
    EXPECT_EQ(label->text(), "+100");
    EXPECT_EQ(label->anchor(), TextAnchor::LowerCenter);
    EXPECT_EQ(label->font()->name(), "Fonts/OpenSans-Bold");
}

// Painted meshes: colours per vertex; every copy of the same lists shares one mesh (one
// instanced batch), different lists get their own.
TEST_F(Templates, PaintedMeshesShareOneMeshPerList) {
    // One string is pasted into both templates so that the two meshes have identical lists, which
    // is what the sharing depends on.
    const std::string painted = R"({"type": "MeshFilter", "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0],
        "triangles": [0, 2, 1], "colors": [1, 0, 0, 0, 1, 0, 0, 0, 1]})";
    GameObject* a = Build(R"({"name": "A", "components": [)" + painted + "]}");
    GameObject* b = Build(R"({"name": "B", "components": [)" + painted + "]}");
    GameObject* plain = Build(R"({"name": "C", "components": [{"type": "MeshFilter",
        "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 2, 1]}]})");
    ASSERT_TRUE(a && b && plain);
    const auto& mesh = a->GetComponent<MeshFilter>()->mesh();
    // This compares the pointers, not the contents: equal lists must lead to the same mesh object,
    // or the copies could not be drawn as one instanced batch.
    EXPECT_EQ(mesh, b->GetComponent<MeshFilter>()->mesh());
    EXPECT_NE(mesh, plain->GetComponent<MeshFilter>()->mesh());
    // Nine numbers read as red, green and blue triples give three colours, one for each listed
    // vertex.
    ASSERT_EQ(mesh->colors().size(), 3u);
    EXPECT_TRUE(plain->GetComponent<MeshFilter>()->mesh()->colors().empty());
    // Flat shading without normals (a corner per triangle), the given normals otherwise.
    GameObject* smooth = Build(R"({"name": "S", "components": [{"type": "MeshFilter",
        "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0], "triangles": [0, 2, 1, 1, 2, 3],
        "normals": [0, 0, -2, 0, 0, -1, 0, 0, -1, 0.6, 0, -0.8]}]})");
    ASSERT_NE(smooth, nullptr);
    const auto& sm = smooth->GetComponent<MeshFilter>()->mesh();
    // With normals given, the corners stay shared: four positions for two triangles. Flat shading
    // would need 2 x 3 = 6.
    ASSERT_EQ(sm->positions().size(), 4u);
    // The listed normal (0, 0, -2) has length 2, so it must have been scaled to unit length on
    // loading.
    EXPECT_TRUE(Vector3::Approximately(sm->normals()[0], {0, 0, -1}));
    EXPECT_TRUE(Vector3::Approximately(sm->normals()[3], {0.6f, 0, -0.8f}));
    EXPECT_EQ(plain->GetComponent<MeshFilter>()->mesh()->positions().size(), 3u);

    // Created before the faulty templates are built, so that their messages land in it.
    LogCapture log;
    GameObject* bad = Build(R"({"name": "D", "components": [{"type": "MeshFilter",
        "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 2, 1], "colors": [1, 0]}]})");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetComponent<MeshFilter>()->mesh()->triangleCount(), 1);
    // Two numbers cannot colour three vertices. Only the colours are lost; the triangle above is
    // still there.
    EXPECT_TRUE(bad->GetComponent<MeshFilter>()->mesh()->colors().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "colors"));
    // Colours by palette number; a number out of range drops the colours.
    GameObject* byNumber = Build(R"({"name": "P", "components": [{"type": "MeshFilter",
        "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 2, 1],
        "palette": ["#FF0000", "#0000FF"], "colors": [1, 0, 1]}]})");
    ASSERT_NE(byNumber, nullptr);
    const auto& numbered = byNumber->GetComponent<MeshFilter>()->mesh()->colors();
    ASSERT_EQ(numbered.size(), 3u);
    // Flat shading can lay the corners out in triangle order (0, 2, 1), so the check accepts
    // either palette entry at each corner and does not rely on the listed order.
    for (const Color& c : numbered) {
        EXPECT_TRUE(c == Color(1, 0, 0) || c == Color(0, 0, 1));
    }
    GameObject* outOfRange = Build(R"({"name": "Q", "components": [{"type": "MeshFilter",
        "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 2, 1],
        "palette": ["#FF0000"], "colors": [0, 0, 3]}]})");
    ASSERT_NE(outOfRange, nullptr);
    // The palette has one entry, so 0 is the only valid number. The single 3 discards the whole
    // colour list, including the two valid zeros.
    EXPECT_TRUE(outOfRange->GetComponent<MeshFilter>()->mesh()->colors().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range"));
    GameObject* badNormals = Build(R"({"name": "E", "components": [{"type": "MeshFilter",
        "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 2, 1], "normals": [0, 1]}]})");
    ASSERT_NE(badNormals, nullptr);
    // Unusable normals are treated like unusable colours: three vertices need nine numbers, two
    // were given, and the mesh is built without them.
    EXPECT_EQ(badNormals->GetComponent<MeshFilter>()->mesh()->triangleCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "normals"));
}

TEST_F(Templates, BadValuesAreLoggedAndKeepDefaults) {
    LogCapture log;
    GameObject* o = Build(R"({"name": "Bad", "components": [
        {"type": "MeshFilter", "primitive": "Teapot"},
        {"type": "Camera", "clearFlags": "Fog"},
        {"type": "TextMesh", "font": "Fonts/NoSuchFont"}]})");
    ASSERT_NE(o, nullptr);
    // Each bad value falls back on its own, so the object still exists, with Box and Sky as the
    // defaults.
    EXPECT_EQ(o->GetComponent<MeshFilter>()->mesh(), Primitives::Get(PrimitiveType::Box));
    EXPECT_EQ(o->GetComponent<Camera>()->clearFlags(), CameraClear::Sky);
    // The messages must quote the rejected value, which lets a template's author find it.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Teapot"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Fog"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchFont"));
    // An unknown field refuses the whole template.
    EXPECT_EQ(Build(R"({"name": "X", "components": [{"type": "Light", "range": 5}]})"), nullptr);
}

}  // namespace
}  // namespace engine
