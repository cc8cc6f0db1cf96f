#include "engine/gfx/DrawList2D.h"

#include <algorithm>

namespace engine {
namespace {

bool SameClip(bool aClipped, const Rect& a, bool bClipped, const Rect& b) {
    return aClipped == bClipped && (!aClipped || a == b);
}

bool SameState(const DrawCommand2D& a, const DrawCommand2D& b) {
    return a.texture == b.texture && a.material == b.material &&
           SameClip(a.clipped, a.clip, b.clipped, b.clip);
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                        std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

void DrawList2D::Cover(DrawCommand2D& cmd, std::size_t firstVertex) {
    if (firstVertex >= vertices_.size()) {
        return;
    }
    float xMin = vertices_[firstVertex].position.x;
    float xMax = xMin;
    float yMin = vertices_[firstVertex].position.y;
    float yMax = yMin;
    for (std::size_t i = firstVertex + 1; i < vertices_.size(); ++i) {
        const Vector2 p = vertices_[i].position;
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    const Rect added = Rect::MinMax(xMin, yMin, xMax, yMax);
    cmd.bounds = cmd.indexCount == 0 ? added : Union(cmd.bounds, added);
}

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
    Cover(cmd, base);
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
    Cover(cmd, base);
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
    // Each command joins the earliest batch with the same state that it can reach without
    // passing over a batch it overlaps on screen; otherwise it starts a batch. The earliest, so
    // that repeated groups (A B A B on every card, A over the B before it) line up: the second
    // card's first A joins the first card's first A, not its last. Keys only order the drawing,
    // so the search crosses them: the floor panels of a tower are canvases of their own, and
    // panels apart on screen share their draw calls.
    batchOf_.assign(commands_.size(), -1);
    nextInBatch_.assign(commands_.size(), -1);
    pending_.clear();
    // Whether `cmd` covers a pixel of something already in `batch`. The batch's bounds reject
    // most cases at once; past them each member is checked, since the members of a batch lie
    // far apart as often as not (the same icon on every card of a list).
    auto overlaps = [this](const PendingBatch& batch, const DrawCommand2D& cmd) {
        if (!Overlap(batch.bounds, cmd.bounds)) {
            return false;
        }
        for (int m = batch.firstMember; m >= 0; m = nextInBatch_[static_cast<std::size_t>(m)]) {
            if (Overlap(commands_[static_cast<std::size_t>(m)].bounds, cmd.bounds)) {
                return true;
            }
        }
        return false;
    };
    for (std::uint32_t i : order_) {
        const DrawCommand2D& cmd = commands_[i];
        if (cmd.indexCount == 0 || (cmd.clipped && (cmd.clip.width <= 0 || cmd.clip.height <= 0))) {
            continue;
        }
        int target = -1;
        for (int j = static_cast<int>(pending_.size()) - 1; j >= 0; --j) {
            const PendingBatch& batch = pending_[static_cast<std::size_t>(j)];
            if (SameState(*batch.state, cmd)) {
                target = j;
            }
            if (overlaps(batch, cmd)) {
                break;
            }
        }
        if (target < 0) {
            pending_.push_back({&cmd, cmd.bounds, 0, 0, -1, -1});
            target = static_cast<int>(pending_.size()) - 1;
        }
        PendingBatch& batch = pending_[static_cast<std::size_t>(target)];
        batch.bounds = Union(batch.bounds, cmd.bounds);
        batch.indexCount += cmd.indexCount;
        if (batch.lastMember >= 0) {
            nextInBatch_[static_cast<std::size_t>(batch.lastMember)] = static_cast<int>(i);
        } else {
            batch.firstMember = static_cast<int>(i);
        }
        batch.lastMember = static_cast<int>(i);
        batchOf_[i] = target;
    }
    std::uint32_t total = 0;
    for (PendingBatch& batch : pending_) {
        Batch2D& b = out.batches.emplace_back();
        b.texture = batch.state->texture;
        b.material = batch.state->material;
        b.clipped = batch.state->clipped;
        b.clip = batch.state->clip;
        b.firstIndex = total;
        b.indexCount = batch.indexCount;
        batch.cursor = total;
        total += batch.indexCount;
    }
    out.indices.resize(total);
    for (std::uint32_t i : order_) {
        if (batchOf_[i] < 0) {
            continue;
        }
        const DrawCommand2D& cmd = commands_[i];
        PendingBatch& batch = pending_[static_cast<std::size_t>(batchOf_[i])];
        std::copy(indices_.begin() + cmd.firstIndex,
                  indices_.begin() + cmd.firstIndex + cmd.indexCount,
                  out.indices.begin() + batch.cursor);
        batch.cursor += cmd.indexCount;
    }
}

}  // namespace engine
