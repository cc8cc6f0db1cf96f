#pragma once
// DrawList2D: what the UI fills each frame — textured, coloured triangles in screen pixels
// (origin bottom-left; the UI applies its canvas scale first), each with a texture (none =
// white), a material (plain sprite, or distance-field text with an outline), a clip
// rectangle (masks) and a sort key (the canvas order).
//
// Renderers draw commands by ascending sort key, keeping the order of addition within a key,
// and merge commands with the same texture, material and clip into one draw call: neighbours
// always, and a later command into an earlier batch (of its key or a lower one) when nothing
// drawn between them overlaps it on screen, command by command (so a panel's icons and its
// labels, the cards of a list, and canvases side by side batch however they are interleaved,
// and the picture stays the same).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/Mesh2D.h"
#include "engine/gfx/Rect.h"
#include "engine/gfx/Texture.h"

namespace engine {

enum class Material2DKind : std::uint8_t { Sprite, Text };

struct Material2D {
    Material2DKind kind = Material2DKind::Sprite;
    // Text only: outline width as a share of the font's SDF spread (0 = none, up to ~0.9).
    float outlineWidth = 0.0f;
    Color outlineColor = Color::black();
    // Text only: extra edge softness (0 = crisp; ~1 for a blurred drop shadow).
    float softness = 0.0f;

    static Material2D Text(float outline = 0.0f, Color outlineColor = Color::black(),
                           float softness = 0.0f) {
        return {Material2DKind::Text, outline, outlineColor, softness};
    }
    bool operator==(const Material2D&) const = default;
};

struct DrawCommand2D {
    const Texture* texture = nullptr;  // null = white
    Material2D material;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    int sortKey = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Rect bounds;  // screen pixels covered by its vertices
};

// The list after sorting and merging: one entry per draw call.
struct Batch2D {
    const Texture* texture = nullptr;
    Material2D material;
    bool clipped = false;
    Rect clip;
    std::uint32_t firstIndex = 0;  // into BatchedDrawList2D::indices
    std::uint32_t indexCount = 0;
};
struct BatchedDrawList2D {
    std::vector<std::uint32_t> indices;  // into the source list's vertices
    std::vector<Batch2D> batches;
};

class DrawList2D {
public:
    // Forgets everything but keeps the storage (no allocations in steady state).
    void Clear();

    // Sort key for what is added next (default 0).
    void SetSortKey(int key) { sortKey_ = key; }
    int sortKey() const { return sortKey_; }
    // Clipping: each pushed rectangle is intersected with the current one.
    void PushClip(const Rect& screenRect);
    void PopClip();
    bool hasClip() const { return !clipStack_.empty(); }
    Rect currentClip() const { return clipStack_.empty() ? Rect{} : clipStack_.back(); }

    // ---- Geometry
    void AddTriangles(const Texture* texture, std::span<const Vertex2D> vertices,
                      std::span<const std::uint32_t> indices, const Material2D& material = {});
    // A mesh in local pixels, moved to the screen by `toScreen` (x, y of MultiplyPoint3x4),
    // its vertex colours multiplied by `tint` (a fade group's alpha, for instance).
    void AddMesh(const Mesh2D& mesh, const Texture* texture, const Matrix4x4& toScreen,
                 Color tint = Color::white(), const Material2D& material = {});
    // An axis-aligned rectangle (uv covers the whole texture unless given).
    void AddRect(const Rect& rect, Color color, const Texture* texture = nullptr,
                 const Rect& uv = Rect{0, 0, 1, 1});

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }

    // Sorts by key (stable) and merges neighbours that can share a draw call; `out`'s storage
    // is reused. Commands fully clipped away are dropped.
    void BuildBatches(BatchedDrawList2D& out) const;

private:
    DrawCommand2D& CommandFor(const Texture* texture, const Material2D& material);

    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
    std::vector<Rect> clipStack_;
    int sortKey_ = 0;
    void Cover(DrawCommand2D& cmd, std::size_t firstVertex);

    // Scratch for BuildBatches, kept so a steady frame allocates nothing.
    struct PendingBatch {
        const DrawCommand2D* state;  // the first command: texture, material, clip, key
        Rect bounds;
        std::uint32_t indexCount;
        std::uint32_t cursor;
        int firstMember;  // commands in the batch, linked through nextInBatch_
        int lastMember;
    };
    mutable std::vector<std::uint32_t> order_;
    mutable std::vector<int> batchOf_;
    mutable std::vector<int> nextInBatch_;
    mutable std::vector<PendingBatch> pending_;
};

}  // namespace engine
