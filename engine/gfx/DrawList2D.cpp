#include "engine/gfx/DrawList2D.h"

#include <algorithm>

namespace engine {
namespace {

bool SameClip(bool aClipped, const Rect& a, bool bClipped, const Rect& b) {
    return aClipped == bClipped && (!aClipped || a == b);
}

}  // namespace

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
    sortKey_ = 0;
}

void DrawList2D::PushClip(const Rect& screenRect) {
    clipStack_.push_back(clipStack_.empty() ? screenRect
                                            : Rect::Intersect(clipStack_.back(), screenRect));
}

void DrawList2D::PopClip() {
    if (!clipStack_.empty()) {
        clipStack_.pop_back();
    }
}

DrawCommand2D& DrawList2D::CommandFor(const Texture* texture, const Material2D& material) {
    const bool clipped = !clipStack_.empty();
    const Rect clip = clipped ? clipStack_.back() : Rect{};
    if (texture == Texture::White().get()) {
        texture = nullptr;
    }
    if (!commands_.empty()) {
        DrawCommand2D& last = commands_.back();
        if (last.texture == texture && last.material == material && last.sortKey == sortKey_ &&
            SameClip(last.clipped, last.clip, clipped, clip) &&
            last.firstIndex + last.indexCount == indices_.size()) {
            return last;
        }
    }
    DrawCommand2D& cmd = commands_.emplace_back();
    cmd.texture = texture;
    cmd.material = material;
    cmd.clipped = clipped;
    cmd.clip = clip;
    cmd.sortKey = sortKey_;
    cmd.firstIndex = static_cast<std::uint32_t>(indices_.size());
    return cmd;
}

void DrawList2D::AddTriangles(const Texture* texture, std::span<const Vertex2D> vertices,
                              std::span<const std::uint32_t> indices, const Material2D& material) {
    if (indices.empty() || vertices.empty()) {
        return;
    }
    DrawCommand2D& cmd = CommandFor(texture, material);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const auto count = static_cast<std::uint32_t>(vertices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    std::uint32_t added = 0;
    for (std::uint32_t index : indices) {
        if (index < count) {
            indices_.push_back(base + index);
            ++added;
        }
    }
    // Keep whole triangles only (a bad index list must not shift the rest).
    std::uint32_t partial = added % 3;
    indices_.resize(indices_.size() - partial);
    cmd.indexCount += added - partial;
    if (cmd.indexCount == 0) {
        commands_.pop_back();
    }
}

void DrawList2D::AddMesh(const Mesh2D& mesh, const Texture* texture, const Matrix4x4& toScreen,
                         Color tint, const Material2D& material) {
    if (mesh.empty()) {
        return;
    }
    DrawCommand2D& cmd = CommandFor(texture, material);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vertex2D& v : mesh.vertices) {
        Vector3 p = toScreen.MultiplyPoint3x4({v.position.x, v.position.y, 0.0f});
        vertices_.push_back(
            {{p.x, p.y},
             v.uv,
             {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a}});
    }
    std::uint32_t added = 0;
    for (std::uint32_t index : mesh.indices) {
        if (index < count) {
            indices_.push_back(base + index);
            ++added;
        }
    }
    std::uint32_t partial = added % 3;
    indices_.resize(indices_.size() - partial);
    cmd.indexCount += added - partial;
    if (cmd.indexCount == 0) {
        commands_.pop_back();
    }
}

void DrawList2D::AddRect(const Rect& rect, Color color, const Texture* texture, const Rect& uv) {
    const Vertex2D quad[4] = {
        {{rect.xMin(), rect.yMin()}, {uv.xMin(), uv.yMin()}, color},
        {{rect.xMax(), rect.yMin()}, {uv.xMax(), uv.yMin()}, color},
        {{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMax()}, color},
        {{rect.xMin(), rect.yMax()}, {uv.xMin(), uv.yMax()}, color},
    };
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, quad, kQuad, {});
}

void DrawList2D::BuildBatches(BatchedDrawList2D& out) const {
    out.indices.clear();
    out.batches.clear();
    order_.clear();
    for (std::uint32_t i = 0; i < commands_.size(); ++i) {
        order_.push_back(i);
    }
    // Sort by key, then by order of addition (std::sort does not allocate, stable_sort does).
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        int ka = commands_[a].sortKey;
        int kb = commands_[b].sortKey;
        return ka != kb ? ka < kb : a < b;
    });
    for (std::uint32_t i : order_) {
        const DrawCommand2D& cmd = commands_[i];
        if (cmd.indexCount == 0 || (cmd.clipped && (cmd.clip.width <= 0 || cmd.clip.height <= 0))) {
            continue;
        }
        if (out.batches.empty() || out.batches.back().texture != cmd.texture ||
            !(out.batches.back().material == cmd.material) ||
            !SameClip(out.batches.back().clipped, out.batches.back().clip, cmd.clipped, cmd.clip)) {
            Batch2D& b = out.batches.emplace_back();
            b.texture = cmd.texture;
            b.material = cmd.material;
            b.clipped = cmd.clipped;
            b.clip = cmd.clip;
            b.firstIndex = static_cast<std::uint32_t>(out.indices.size());
        }
        out.indices.insert(out.indices.end(), indices_.begin() + cmd.firstIndex,
                           indices_.begin() + cmd.firstIndex + cmd.indexCount);
        out.batches.back().indexCount += cmd.indexCount;
    }
}

}  // namespace engine
