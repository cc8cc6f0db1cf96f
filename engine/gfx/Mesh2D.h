#pragma once
// Mesh2D: vertices and triangle indices of 2D geometry (UI images, texts), built by the
// sprite and text helpers in an element's local pixels and then added to a DrawList2D.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/math/Vector2.h"

namespace engine {

struct Vertex2D {
    Vector2 position;  // pixels
    Vector2 uv;        // texture coordinates, v = 0 at the texture's bottom
    Color color;       // multiplies the texture
};

struct Mesh2D {
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, into vertices

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Vertex2D& bl, const Vertex2D& br, const Vertex2D& tr, const Vertex2D& tl) {
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(bl);
        vertices.push_back(br);
        vertices.push_back(tr);
        vertices.push_back(tl);
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

}  // namespace engine
