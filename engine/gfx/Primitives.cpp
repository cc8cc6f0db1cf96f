/*
 * Builds the engine's basic shapes in code and hands them out as shared meshes. Each Build
 * function fills a Builder with vertices and faces, and Make moves those lists into a Mesh. Get
 * and RoundedBox build a shape the first time it is asked for and keep it in a static map, so
 * later callers receive the same mesh with the same id. Parse and Name translate between shape
 * names and types.
 */
#include "engine/gfx/Primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/math/Mathf.h"

namespace engine {
namespace {

// Collects triangles, turning each so it faces along its normals (the renderer culls
// faces seen from behind).
struct Builder {
    // Positions and normals run in parallel: Vertex adds to both, and the indices in i point into
    // both.
    std::vector<Vector3> p;
    std::vector<Vector3> n;
    std::vector<std::uint32_t> i;

    std::uint32_t Vertex(Vector3 pos, Vector3 normal) {
        p.push_back(pos);
        n.push_back(normal.normalized());
        return static_cast<std::uint32_t>(p.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // The cross product's length is twice the triangle's area, so this drops triangles
        // collapsed to a line or a point, such as those at a sphere's poles.
        Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
        if (face.sqrMagnitude() < 1e-14f) {
            return;
        }
        // The sum of the three normals tells which side should show; if the winding points the
        // other way, two corners trade places. Callers may therefore list corners in either
        // direction.
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) {
            std::swap(b, c);
        }
        i.insert(i.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // Splits along the a-c diagonal, so the corners must go round the quad, not across it.
        Tri(a, b, c);
        Tri(a, c, d);
    }
    std::shared_ptr<Mesh> Make(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(name);
        // The lists are moved out, so a Builder makes one mesh.
        mesh->Set(std::move(p), std::move(n), std::move(i));
        return mesh;
    }
};

// Angle 0 points along +X and a quarter turn along +Z.
Vector3 Ring(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

std::shared_ptr<Mesh> BuildBox() {
    Builder b;
    const Vector3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (Vector3 nrm : normals) {
        // Two axes across the face.
        Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // u is perpendicular to the normal, so v completes the pair: for the +X face, u is +Y and
        // v is +Z.
        Vector3 v = Vector3::Cross(nrm, u);
        Vector3 c = nrm * 0.5f;
        // Each face has its own four vertices, 24 in all, so no normal is shared across an edge
        // and the edges look sharp.
        auto a = b.Vertex(c - u * 0.5f - v * 0.5f, nrm);
        auto bb = b.Vertex(c + u * 0.5f - v * 0.5f, nrm);
        auto cc = b.Vertex(c + u * 0.5f + v * 0.5f, nrm);
        auto d = b.Vertex(c - u * 0.5f + v * 0.5f, nrm);
        b.Quad(a, bb, cc, d);
    }
    return b.Make("Box");
}

std::shared_ptr<Mesh> BuildRoundedBox(float radius) {
    const float h = 0.5f;
    // The lower limit keeps the surface apart from the inner box used below; with a radius of 0
    // they would touch and dir would have no direction.
    const float r = std::clamp(radius, 0.001f, 0.5f);
    constexpr int kArc = 3;
    // Coordinates along a face: the low rounded arc, then the high one.
    std::vector<float> coords;
    for (int k = 0; k <= kArc; ++k) {
        // With r = 0.1 the two loops give about -0.5, -0.487, -0.45, -0.4 and then 0.4, 0.45,
        // 0.487, 0.5. The wide step between them is the flat middle of the face.
        coords.push_back(-(h - r) - r * std::cos(k * Mathf::PI * 0.5f / kArc));
    }
    for (int k = 0; k <= kArc; ++k) {
        coords.push_back((h - r) + r * std::sin(k * Mathf::PI * 0.5f / kArc));
    }
    const int count = static_cast<int>(coords.size());
    Builder b;
    const Vector3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (Vector3 nrm : normals) {
        Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 v = Vector3::Cross(nrm, u);
        const auto base = static_cast<std::uint32_t>(b.p.size());
        for (int iy = 0; iy < count; ++iy) {
            for (int ix = 0; ix < count; ++ix) {
                Vector3 cube = nrm * h + u * coords[ix] + v * coords[iy];
                // The nearest point of a box smaller by r on every side. Going out from it by r
                // leaves the middle flat, rounds the edges and makes each corner part of a sphere;
                // the same direction is the normal.
                Vector3 inner{std::clamp(cube.x, -(h - r), h - r),
                              std::clamp(cube.y, -(h - r), h - r),
                              std::clamp(cube.z, -(h - r), h - r)};
                Vector3 dir = (cube - inner).normalized();
                b.Vertex(inner + dir * r, dir);
            }
        }
        for (int iy = 0; iy + 1 < count; ++iy) {
            for (int ix = 0; ix + 1 < count; ++ix) {
                auto at = [&](int x, int y) {
                    return base + static_cast<std::uint32_t>(y * count + x);
                };
                b.Quad(at(ix, iy), at(ix + 1, iy), at(ix + 1, iy + 1), at(ix, iy + 1));
            }
        }
    }
    return b.Make("RoundedBox");
}

// Rings of a sphere of `radius`; the upper half raised by `stretch`, the lower lowered by it
// (a capsule when stretch > 0).
std::shared_ptr<Mesh> BuildSphere(const char* name, float radius, float stretch) {
    constexpr int kSlices = 20;
    constexpr int kStacks = 12;  // even, so the equator is a ring
    Builder b;
    for (int s = 0; s <= kStacks; ++s) {
        float phi = Mathf::PI * s / kStacks;  // 0 at the top
        float y = std::cos(phi) * radius;
        float ringRadius = std::sin(phi) * radius;
        // The equator counts as upper half: in the capsule it sits at y = 0.5, and the rings after
        // it are lowered by 0.5.
        float offset = s <= kStacks / 2 ? stretch : -stretch;
        // The last vertex of a ring lies on the first, giving 21 per ring; at() below relies on
        // that width.
        for (int k = 0; k <= kSlices; ++k) {
            float theta = 2 * Mathf::PI * k / kSlices;
            Vector3 dir = Ring(theta, std::sin(phi), std::cos(phi));
            b.Vertex(Ring(theta, ringRadius, y + offset), dir);
        }
        if (s == kStacks / 2 && stretch > 0) {
            // The straight middle: a second equator ring at the other end of the stretch.
            for (int k = 0; k <= kSlices; ++k) {
                float theta = 2 * Mathf::PI * k / kSlices;
                b.Vertex(Ring(theta, radius, -stretch), Ring(theta, 1, 0));
            }
        }
    }
    // 13 rings for a sphere, 14 for a capsule, whose two equator rings are joined by the straight
    // side.
    const int rings = kStacks + 1 + (stretch > 0 ? 1 : 0);
    for (int s = 0; s + 1 < rings; ++s) {
        for (int k = 0; k < kSlices; ++k) {
            auto at = [&](int ring, int slice) {
                return static_cast<std::uint32_t>(ring * (kSlices + 1) + slice);
            };
            b.Quad(at(s, k), at(s, k + 1), at(s + 1, k + 1), at(s + 1, k));
        }
    }
    return b.Make(name);
}

void AddCap(Builder& b, float radius, float y, Vector3 normal, int slices) {
    // The rim is repeated with the cap's own normal, so the edge to the side stays sharp.
    auto centre = b.Vertex({0, y, 0}, normal);
    auto first = static_cast<std::uint32_t>(b.p.size());
    for (int k = 0; k <= slices; ++k) {
        b.Vertex(Ring(2 * Mathf::PI * k / slices, radius, y), normal);
    }
    for (int k = 0; k < slices; ++k) {
        b.Tri(centre, first + k, first + k + 1);
    }
}

std::shared_ptr<Mesh> BuildCylinder() {
    constexpr int kSlices = 24;
    Builder b;
    for (int k = 0; k <= kSlices; ++k) {
        float theta = 2 * Mathf::PI * k / kSlices;
        // Bottom and top alternate: slice k has its bottom vertex at 2k and its top at 2k + 1.
        b.Vertex(Ring(theta, 0.5f, -1.0f), Ring(theta, 1, 0));
        b.Vertex(Ring(theta, 0.5f, 1.0f), Ring(theta, 1, 0));
    }
    for (std::uint32_t k = 0; k < kSlices; ++k) {
        b.Quad(2 * k, 2 * k + 2, 2 * k + 3, 2 * k + 1);
    }
    AddCap(b, 0.5f, 1.0f, Vector3::up(), kSlices);
    AddCap(b, 0.5f, -1.0f, Vector3::down(), kSlices);
    return b.Make("Cylinder");
}

std::shared_ptr<Mesh> BuildCone() {
    constexpr int kSlices = 24;
    Builder b;
    // Side normals lean up by the slope (radius 0.5 over height 1).
    for (int k = 0; k < kSlices; ++k) {
        float t0 = 2 * Mathf::PI * k / kSlices;
        float t1 = 2 * Mathf::PI * (k + 1) / kSlices;
        float tm = (t0 + t1) * 0.5f;
        // From rim to tip the side runs 0.5 inward and 1 up. The normal (1, 0.5) is at right
        // angles to that, as -0.5 + 0.5 = 0.
        auto slope = [](float t) { return Ring(t, 1.0f, 0.5f); };
        auto a = b.Vertex(Ring(t0, 0.5f, 0), slope(t0));
        auto c = b.Vertex(Ring(t1, 0.5f, 0), slope(t1));
        // Each slice has its own tip with the normal of the slice's middle, since one shared tip
        // could hold only one direction.
        auto tip = b.Vertex({0, 1, 0}, slope(tm));
        b.Tri(a, c, tip);
    }
    AddCap(b, 0.5f, 0.0f, Vector3::down(), kSlices);
    return b.Make("Cone");
}

std::shared_ptr<Mesh> BuildPlane() {
    Builder b;
    auto a = b.Vertex({-5, 0, -5}, Vector3::up());
    auto c = b.Vertex({5, 0, -5}, Vector3::up());
    auto d = b.Vertex({5, 0, 5}, Vector3::up());
    auto e = b.Vertex({-5, 0, 5}, Vector3::up());
    b.Quad(a, c, d, e);
    return b.Make("Plane");
}

}  // namespace

std::shared_ptr<const Mesh> Primitives::Get(PrimitiveType type) {
    // Kept for the life of the process. RoundedBox has a map of its own, so a box of radius 0.1
    // from there is another mesh with another id.
    static std::map<PrimitiveType, std::shared_ptr<const Mesh>> cache;
    auto it = cache.find(type);
    if (it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const Mesh> mesh;
    switch (type) {
        case PrimitiveType::Box:
            mesh = BuildBox();
            break;
        case PrimitiveType::RoundedBox:
            mesh = BuildRoundedBox(0.1f);
            break;
        case PrimitiveType::Sphere:
            mesh = BuildSphere("Sphere", 0.5f, 0.0f);
            break;
        case PrimitiveType::Cylinder:
            mesh = BuildCylinder();
            break;
        case PrimitiveType::Cone:
            mesh = BuildCone();
            break;
        case PrimitiveType::Capsule:
            mesh = BuildSphere("Capsule", 0.5f, 0.5f);
            break;
        case PrimitiveType::Plane:
            mesh = BuildPlane();
            break;
    }
    cache[type] = mesh;
    return mesh;
}

std::shared_ptr<const Mesh> Primitives::RoundedBox(float radius) {
    static std::map<int, std::shared_ptr<const Mesh>> cache;
    // Radii are rounded to thousandths so that close values share a mesh: 0.1234 gives key 123 and
    // is built with 0.123. The clamp limits the map to 501 entries.
    int key = static_cast<int>(std::lround(std::clamp(radius, 0.0f, 0.5f) * 1000.0f));
    auto& slot = cache[key];
    if (!slot) {
        slot = BuildRoundedBox(key / 1000.0f);
    }
    return slot;
}

std::optional<PrimitiveType> Primitives::Parse(std::string_view name) {
    static const std::pair<std::string_view, PrimitiveType> kNames[] = {
        {"Box", PrimitiveType::Box},
        {"Cube", PrimitiveType::Box},
        {"RoundedBox", PrimitiveType::RoundedBox},
        {"Sphere", PrimitiveType::Sphere},
        {"Cylinder", PrimitiveType::Cylinder},
        {"Cone", PrimitiveType::Cone},
        {"Capsule", PrimitiveType::Capsule},
        {"Plane", PrimitiveType::Plane}};
    // The match is exact, including case. "Cube" leads to Box, so Name gives back "Box" for it.
    for (const auto& [n, t] : kNames) {
        if (n == name) {
            return t;
        }
    }
    return std::nullopt;
}

const char* Primitives::Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::RoundedBox:
            return "RoundedBox";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cone:
            return "Cone";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Plane:
            return "Plane";
    }
    return "Box";
}

}  // namespace engine
