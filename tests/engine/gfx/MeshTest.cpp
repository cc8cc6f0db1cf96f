/*
 * Checks the geometry of the built-in primitive meshes and of meshes made from plain lists. The
 * primitives are tested for winding, normals, size and sharing; the lists for how bad indices,
 * missing positions and colour lists of the wrong length are handled. Damaged lists still yield a
 * mesh, with the damage told in the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/gfx/Primitives.h"
#include "tests/common/CaseName.h"

namespace engine {
namespace {

class PrimitiveShape : public ::testing::TestWithParam<PrimitiveType> {};

// Every triangle of the convex primitives faces away from the centre, so back-face culling
// keeps the outside; and normals point outwards too.
TEST_P(PrimitiveShape, TrianglesAndNormalsFaceOutwards) {
    auto mesh = Primitives::Get(GetParam());
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->triangleCount(), 0);
    const Vector3 centre = mesh->boundsCenter();
    const auto& p = mesh->positions();
    const auto& n = mesh->normals();
    const auto& idx = mesh->indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vector3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
        // Left unnormalised, its length is twice the triangle's area. A triangle with no area
        // gives zero, which the small negative tolerance below lets pass.
        Vector3 face = Vector3::Cross(b - a, c - a);
        Vector3 mid = (a + b + c) / 3.0f;
        // The plane's centre lies in the plane itself, so this product would be zero whichever way
        // a triangle faced. Its winding is checked against the normals alone.
        if (GetParam() != PrimitiveType::Plane) {
            EXPECT_GE(Vector3::Dot(face, mid - centre), -1e-6f) << "triangle " << i / 3;
        }
        EXPECT_GT(Vector3::Dot(n[idx[i]], face), -1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveShape,
                         ::testing::Values(PrimitiveType::Box, PrimitiveType::RoundedBox,
                                           PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                           PrimitiveType::Cone, PrimitiveType::Capsule,
                                           PrimitiveType::Plane),
                         casename::By([](PrimitiveType type) {
                             // Indexed by the enum's numeric value, so the order has to match
                             // PrimitiveType, and a new type tested here needs its name added.
                             constexpr const char* kNames[] = {"Box",      "RoundedBox", "Sphere",
                                                               "Cylinder", "Cone",       "Capsule",
                                                               "Plane"};
                             return kNames[static_cast<int>(type)];
                         }));

TEST(Primitives, UnitSizes) {
    // Extents are half sizes: the cylinder and capsule are 1 wide and 2 high, and the plane is 10
    // by 10 with no thickness.
    struct Case {
        PrimitiveType type;
        Vector3 extents;
    };
    const Case cases[] = {{PrimitiveType::Box, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveType::RoundedBox, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}},
                          {PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}},
                          {PrimitiveType::Cone, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveType::Plane, {5, 0, 5}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(
            Vector3::Approximately(Primitives::Get(c.type)->boundsExtents(), c.extents, 1e-3f))
            << Primitives::Name(c.type);
    }
    // Repeated calls must hand out the same mesh, since batches are compared and merged by mesh.
    EXPECT_EQ(Primitives::Get(PrimitiveType::Box), Primitives::Get(PrimitiveType::Box));
    EXPECT_EQ(Primitives::Parse("Cube"), PrimitiveType::Box);
    EXPECT_EQ(Primitives::Parse("Teapot"), std::nullopt);
}

TEST(Mesh, ListsFromTemplatesDropBadTrianglesAndGetFlatNormals) {
    LogCapture log;
    // Of the seven indices, 0, 2, 1 form a good triangle, 0, 1, 9 points past the three positions,
    // and the last 2 is left without partners. One triangle remains.
    auto mesh = Mesh::FromLists("ramp", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 2, 1, 0, 1, 9, 2});
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->triangleCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ramp"));
    // Flat normal of the one face, on each of its corners.
    for (const Vector3& n : mesh->normals()) {
        EXPECT_TRUE(Vector3::Approximately(n, {0, 0, -1}) || Vector3::Approximately(n, {0, 0, 1}));
    }
    // With no positions at all the result is an empty mesh rather than null, and the log line is
    // an error instead of a warning.
    auto empty = Mesh::FromLists("nothing", {}, {0, 1, 2});
    EXPECT_EQ(empty->triangleCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing"));
}

// Colours belong to the listed positions and follow them onto the flat-shaded corners; a list
// of the wrong length is dropped (the mesh draws white) with a warning.
TEST(Mesh, VertexColoursFollowTheirCornersOrAreDropped) {
    LogCapture log;
    const Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
    auto mesh = Mesh::FromLists("quad", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                                {0, 2, 1, 1, 2, 3}, {}, {red, green, blue, red});
    ASSERT_EQ(mesh->colors().size(), mesh->positions().size());
    for (size_t i = 0; i < mesh->positions().size(); ++i) {
        const Vector3 p = mesh->positions()[i];
        // Works the expected colour out from the corner's place, so the check holds in whatever
        // order the corners are stored: red at (0, 0) and (1, 1), green at (1, 0), blue at (0, 1).
        const Color want = p.y > 0.5f ? (p.x > 0.5f ? red : blue) : (p.x > 0.5f ? green : red);
        EXPECT_EQ(mesh->colors()[i], want) << "corner " << i;
    }
    auto odd = Mesh::FromLists("odd", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 2, 1}, {}, {red});
    EXPECT_TRUE(odd->colors().empty());
    EXPECT_EQ(odd->triangleCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "odd"));
}

}  // namespace
}  // namespace engine
