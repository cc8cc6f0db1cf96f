/*
 * Turns a world seen by one camera into lists of batches that a renderer can draw in order. Build
 * takes the camera's matrices, collects the visible meshes as items, and sorts and merges these
 * into opaque and see-through batches that share one instance list. Particles are added behind
 * them, then the shadow map is fitted around the collected items, and world texts are laid out as
 * quads last. The batches hold plain mesh pointers, so they are good only while those meshes live.
 */
#include "engine/gfx/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Primitives.h"
#include "engine/gfx/TextMesh.h"

namespace engine {
namespace {

// The points where a*x + b*y + c*z + d is 0; positive values lie on the inner side.
struct Plane {
    float a, b, c, d;
};

// The six planes of a view-projection matrix's frustum, facing inwards.
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
    auto row = [&](float s, int r2) {
        // A point is in view when -w <= x <= w in clip space, and likewise for y and z. So w + x
        // >= 0 and w - x >= 0 each describe a plane: the fourth row plus or minus row r2.
        Plane p{m.At(3, 0) + s * m.At(r2, 0), m.At(3, 1) + s * m.At(r2, 1),
                m.At(3, 2) + s * m.At(r2, 2), m.At(3, 3) + s * m.At(r2, 3)};
        float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        if (len > 0) {
            // With a unit normal the plane's value is a distance, which SphereVisible can compare
            // with a radius.
            p.a /= len, p.b /= len, p.c /= len, p.d /= len;
        }
        return p;
    };
    out[0] = row(1, 0);
    out[1] = row(-1, 0);
    out[2] = row(1, 1);
    out[3] = row(-1, 1);
    out[4] = row(1, 2);
    out[5] = row(-1, 2);
}

bool SphereVisible(const Plane planes[6], Vector3 c, float r) {
    for (int i = 0; i < 6; ++i) {
        // Rejects a sphere only when it is wholly behind one plane: with the centre 3 units
        // outside, radius 2 is rejected and radius 4 is kept. A sphere near a frustum corner may
        // pass without being visible.
        if (planes[i].a * c.x + planes[i].b * c.y + planes[i].c * c.z + planes[i].d < -r) {
            return false;
        }
    }
    return true;
}

// The longest of the matrix's three axis columns. Scales of 1, 2 and 3 give 3, so a bounding
// sphere enlarged by it still covers an unevenly scaled object.
float MaxScale(const Matrix4x4& m) {
    auto len = [&](int col) {
        return std::sqrt(m.m[col * 4] * m.m[col * 4] + m.m[col * 4 + 1] * m.m[col * 4 + 1] +
                         m.m[col * 4 + 2] * m.m[col * 4 + 2]);
    };
    return std::max(len(0), std::max(len(1), len(2)));
}

bool InMask(std::uint32_t mask, int layer) {
    // The range is tested first because shifting a 32-bit value by a negative amount, or by 32 or
    // more, is undefined.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace

void RenderQueue::Build(const World& world, const Camera& camera, const Light* light) {
    // The collecting steps test and measure against these values, so they are set before anything
    // else.
    view_ = camera.worldToCameraMatrix();
    projection_ = camera.projectionMatrix();
    viewProjection_ = projection_ * view_;
    cameraPosition_ = camera.transform().position();
    cameraForward_ = camera.transform().forward();
    drawSky_ = camera.clearFlags() == CameraClear::Sky;
    objectsDrawn_ = objectsCulled_ = triangles_ = 0;

    CollectMeshes(world, camera, light);
    // These three must keep this order: BatchOpaque clears instances_, and the other two append to
    // it.
    BatchOpaque();
    BatchTransparent();
    BatchParticles(world, camera);
    // Reset here because FitShadows may be skipped or return early, and the last camera's shadows
    // must not remain.
    hasShadows_ = false;
    shadowInstances_.clear();
    shadowBatches_.clear();
    if (light && light->shadows() != LightShadows::None && light->shadowStrength() > 0) {
        FitShadows(camera, *light);
    }
    CollectTexts(world, camera);
}

void RenderQueue::CollectMeshes(const World& world, const Camera& camera, const Light* light) {
    opaqueItems_.clear();
    transparentItems_.clear();
    casterItems_.clear();
    Plane planes[6];
    FrustumPlanes(viewProjection_, planes);
    const bool shadows = light && light->shadows() != LightShadows::None;
    const float shadowDistance = light ? light->shadowDistance() : 0.0f;
    for (const MeshRenderer* r : MeshRenderer::All()) {
        const GameObject& object = r->gameObject();
        // Objects of other worlds and switched-off ones are passed over without counting as
        // culled.
        if (&object.world() != &world || !object.activeInHierarchy() || !r->enabled()) {
            continue;
        }
        const Mesh* mesh = r->mesh();
        if (!InMask(camera.cullingMask(), object.layer()) || !mesh || mesh->indices().empty()) {
            ++objectsCulled_;
            continue;
        }
        if (r->color().a <= 0.0f) {
            ++objectsCulled_;  // faded out completely
            continue;
        }
        Item item;
        item.mesh = mesh;
        item.renderer = r;
        item.model = object.transform().localToWorldMatrix();
        item.center = item.model.MultiplyPoint3x4(mesh->boundsCenter());
        // The half diagonal of the local box, scaled: a sphere that holds the mesh however it is
        // turned.
        item.radius = mesh->boundsExtents().magnitude() * MaxScale(item.model);
        // Depth along the view direction, not the straight distance, so objects side by side on
        // the screen compare equally.
        item.distance = Vector3::Dot(item.center - cameraPosition_, cameraForward_);
        // Equal keys mean the same mesh and flags. Mesh id 5, lit and receiving shadows, gives 5 *
        // 4 + 2 + 1 = 23; unlit it gives 21.
        item.key = (mesh->id() << 2) | (r->lit() ? 2u : 0u) | (r->receiveShadows() ? 1u : 0u);
        // Casters are picked before the frustum test, because an object off the screen can still
        // throw a shadow into view. It then counts as culled all the same. Objects faded below
        // half cast nothing.
        if (shadows && r->castShadows() && r->color().a >= 0.5f &&
            Vector3::Distance(item.center, cameraPosition_) - item.radius < shadowDistance) {
            casterItems_.push_back(item);
        }
        if (!SphereVisible(planes, item.center, item.radius)) {
            ++objectsCulled_;
            continue;
        }
        ++objectsDrawn_;
        triangles_ += mesh->triangleCount();
        (r->transparent() ? transparentItems_ : opaqueItems_).push_back(item);
    }
}

void RenderQueue::BatchOpaque() {
    instances_.clear();
    opaque_.clear();
    // Sorting by key puts everything that can share a batch side by side. Within a key, near
    // objects come first, so that the depth test can skip hidden pixels behind them.
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.distance < b.distance;
    });
    for (const Item& item : opaqueItems_) {
        // Comparing with the last batch is enough after the sort: keys 20, 23, 23, 23 give two
        // batches, starting at instances 0 and 1 with counts 1 and 3.
        if (opaque_.empty() || opaque_.back().mesh != item.mesh ||
            opaque_.back().lit != item.renderer->lit() ||
            opaque_.back().receiveShadows != item.renderer->receiveShadows()) {
            MeshBatch& b = opaque_.emplace_back();
            b.mesh = item.mesh;
            b.lit = item.renderer->lit();
            b.receiveShadows = item.renderer->receiveShadows();
            b.firstInstance = static_cast<std::uint32_t>(instances_.size());
        }
        instances_.push_back({item.model, item.renderer->color()});
        ++opaque_.back().instanceCount;
    }
}

void RenderQueue::BatchTransparent() {
    transparent_.clear();
    // Far to near; the sorting order breaks ties.
    std::sort(transparentItems_.begin(), transparentItems_.end(), [](const Item& a, const Item& b) {
        if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
        return a.renderer->sortingOrder() < b.renderer->sortingOrder();
    });
    for (const Item& item : transparentItems_) {
        // Blending needs the depth order, so only neighbours merge: meshes A, B, A from far to
        // near make three batches.
        if (transparent_.empty() || transparent_.back().mesh != item.mesh ||
            transparent_.back().lit != item.renderer->lit() ||
            transparent_.back().receiveShadows != item.renderer->receiveShadows()) {
            MeshBatch& b = transparent_.emplace_back();
            b.mesh = item.mesh;
            b.lit = item.renderer->lit();
            b.receiveShadows = item.renderer->receiveShadows();
            b.transparent = true;
            // Continues behind the opaque instances: after 10 of those, the first see-through
            // batch starts at 10.
            b.firstInstance = static_cast<std::uint32_t>(instances_.size());
        }
        instances_.push_back({item.model, item.renderer->color()});
        ++transparent_.back().instanceCount;
    }
}

void RenderQueue::BatchParticles(const World& world, const Camera& camera) {
    // The plain pointer stays valid because the cache in Primitives keeps the sphere alive.
    const Mesh* sphere = Primitives::Get(PrimitiveType::Sphere).get();
    for (const ParticleSystem* system : ParticleSystem::All()) {
        const GameObject& object = system->gameObject();
        if (&object.world() != &world || !object.activeInHierarchy() ||
            system->particles().empty() || !InMask(camera.cullingMask(), object.layer())) {
            continue;
        }
        // Sizes are in the emitter's units when it simulates in its own space (an emitter on a
        // world-space canvas counts in canvas pixels), like its particles' places.
        const float scale = system->settings().space == SimulationSpace::Local
                                ? MaxScale(object.transform().localToWorldMatrix())
                                : 1.0f;
        // Drawn after the other see-through objects: particles are small and fly in front.
        MeshBatch& b = transparent_.emplace_back();
        b.mesh = sphere;
        b.lit = false;
        b.receiveShadows = false;
        b.transparent = true;
        b.firstInstance = static_cast<std::uint32_t>(instances_.size());
        // Particles go in as the system lists them, neither culled nor sorted, as one batch per
        // system.
        for (const ParticleSystem::Particle& p : system->particles()) {
            // The sphere has diameter 1, so the scale is the particle's diameter: size 20 under an
            // emitter scaled by 0.01 gives 0.2.
            instances_.push_back({Matrix4x4::TRS(p.position, Quaternion::identity(),
                                                 Vector3::one() * (p.size * scale)),
                                  p.color});
            ++b.instanceCount;
        }
        objectsDrawn_ += static_cast<int>(b.instanceCount);
        triangles_ += sphere->triangleCount() * static_cast<int>(b.instanceCount);
    }
}

void RenderQueue::FitShadows(const Camera& /*camera*/, const Light& light) {
    if (casterItems_.empty() || (opaqueItems_.empty() && transparentItems_.empty())) {
        return;
    }
    const Vector3 dir = light.direction();
    // The up vector must not run along the view direction, so a nearly vertical light uses forward
    // instead.
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    // Looks from the world's origin, not from the camera, so light space stays put when the camera
    // moves. The texel snapping below depends on this.
    const Matrix4x4 lightView = Matrix4x4::LookAt(Vector3::zero(), dir, up);
    const float shadowDistance = light.shadowDistance();

    // The part of the view that gets shadows: the camera's frustum up to the shadow distance,
    // as a box in light space. A sky dome, a sea or a distant shore reaching far past the
    // screen must not spread the map's texels over all of it.
    float fx0 = 0, fx1 = 0, fy0 = 0, fy1 = 0;
    {
        const Matrix4x4 inverse = viewProjection_.inverse();
        bool first = true;
        for (int corner = 0; corner < 4; ++corner) {
            const float nx = (corner & 1) ? 1.0f : -1.0f;
            const float ny = (corner & 2) ? 1.0f : -1.0f;
            const Vector3 nearPoint = inverse.MultiplyPoint({nx, ny, -1.0f});
            const Vector3 farPoint = inverse.MultiplyPoint({nx, ny, 1.0f});
            const Vector3 ray = farPoint - nearPoint;
            const float along = Vector3::Dot(ray, cameraForward_);
            const float reach = Vector3::Dot(nearPoint - cameraPosition_, cameraForward_);
            // The share of the corner ray at which the shadow distance is reached. With the near
            // plane at 1, the far plane at 101 and a distance of 51, t is (51 - 1) / 100 = 0.5. A
            // distance beyond the far plane gives 1.
            const float t =
                along > 1e-6f ? std::clamp((shadowDistance - reach) / along, 0.0f, 1.0f) : 1.0f;
            for (const Vector3& p : {nearPoint, nearPoint + ray * t}) {
                const Vector3 c = lightView.MultiplyPoint3x4(p);
                if (first) {
                    fx0 = fx1 = c.x, fy0 = fy1 = c.y;
                    first = false;
                }
                fx0 = std::min(fx0, c.x), fx1 = std::max(fx1, c.x);
                fy0 = std::min(fy0, c.y), fy1 = std::max(fy1, c.y);
            }
        }
    }

    bool any = false;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    auto addReceivers = [&](const std::vector<Item>& items) {
        for (const Item& item : items) {
            // Unlit objects and those beyond the shadow distance show no shadows, so they don't
            // enlarge the map.
            if (!item.renderer->receiveShadows() || !item.renderer->lit() ||
                Vector3::Distance(item.center, cameraPosition_) - item.radius > shadowDistance) {
                continue;
            }
            Vector3 c = lightView.MultiplyPoint3x4(item.center);
            float r = item.radius;
            // The first receiver sets the box; starting from the zeros would stretch it to the
            // origin.
            if (!any) {
                x0 = c.x - r, x1 = c.x + r, y0 = c.y - r, y1 = c.y + r, z0 = c.z - r, z1 = c.z + r;
                any = true;
            } else {
                x0 = std::min(x0, c.x - r), x1 = std::max(x1, c.x + r);
                y0 = std::min(y0, c.y - r), y1 = std::max(y1, c.y + r);
                z0 = std::min(z0, c.z - r), z1 = std::max(z1, c.z + r);
            }
        }
    };
    addReceivers(opaqueItems_);
    addReceivers(transparentItems_);
    if (!any) {
        return;
    }
    // Only the overlap of receivers and view is covered, which keeps a huge ground from using up
    // the map's detail.
    x0 = std::max(x0, fx0), x1 = std::min(x1, fx1);
    y0 = std::max(y0, fy0), y1 = std::min(y1, fy1);
    if (!(x1 > x0) || !(y1 > y0)) {
        return;  // nothing that receives shadows is in view
    }
    for (const Item& item : casterItems_) {
        Vector3 c = lightView.MultiplyPoint3x4(item.center);
        // Casters extend the depth range towards the light but not the sides. Without this, a tall
        // object between the light and the receivers could be cut off by the near plane.
        z0 = std::min(z0, c.z - item.radius);
    }

    // Stable while the camera drags: the map covers a square whose side only changes in whole
    // steps, and whose corner sits on whole texels, so the texel grid stays fixed in the world
    // and shadow edges neither crawl nor shimmer as the view moves.
    const float margin = 0.5f;
    const float step = 2.0f;
    // An overlap of 7.3 by 5 becomes 8.3 with the margins and is rounded up to a side of 10.
    const float side = std::ceil((std::max(x1 - x0, y1 - y0) + 2.0f * margin) / step) * step;
    const float texel = side / static_cast<float>(shadowMapTexels_);
    // Snaps the corner down to a whole texel: with texels of 0.01, -1.996 becomes -2. The shift is
    // less than one texel, which the margin is there to absorb.
    const float left = std::floor(((x0 + x1) * 0.5f - side * 0.5f) / texel) * texel;
    const float bottom = std::floor(((y0 + y1) * 0.5f - side * 0.5f) / texel) * texel;
    shadowTexelWorld_ = texel;
    lightViewProjection_ = Matrix4x4::Orthographic(left, left + side, bottom, bottom + side,
                                                   z0 - margin, z1 + margin) *
                           lightView;
    hasShadows_ = true;

    // Depth alone matters for shadows, so casters are grouped by mesh without regard to colour or
    // lighting flags. Their batches index shadowInstances_, not instances_.
    std::sort(casterItems_.begin(), casterItems_.end(),
              [](const Item& a, const Item& b) { return a.mesh->id() < b.mesh->id(); });
    for (const Item& item : casterItems_) {
        if (shadowBatches_.empty() || shadowBatches_.back().mesh != item.mesh) {
            MeshBatch& b = shadowBatches_.emplace_back();
            b.mesh = item.mesh;
            b.firstInstance = static_cast<std::uint32_t>(shadowInstances_.size());
        }
        shadowInstances_.push_back({item.model, Color::black()});
        ++shadowBatches_.back().instanceCount;
    }
}

void RenderQueue::CollectTexts(const World& world, const Camera& camera) {
    textItems_.clear();
    textVertices_.clear();
    textIndices_.clear();
    textBatches_.clear();
    Plane planes[6];
    FrustumPlanes(viewProjection_, planes);
    for (const TextMesh* t : TextMesh::All()) {
        const GameObject& object = t->gameObject();
        if (&object.world() != &world || !object.activeInHierarchy() || !t->enabled() ||
            t->text().empty() || t->color().a <= 0.0f ||
            !InMask(camera.cullingMask(), object.layer())) {
            continue;
        }
        const TextLayoutResult& layout = t->layout();
        // A text can be non-empty and still yield no glyphs to draw.
        if (layout.quads.empty()) {
            continue;
        }
        const Matrix4x4& m = object.transform().localToWorldMatrix();
        const float upp = t->unitsPerPixel();
        Vector3 center =
            m.MultiplyPoint3x4({layout.bounds.center().x * upp, layout.bounds.center().y * upp, 0});
        // The layout is in pixels: half its diagonal times units per pixel and the object's scale
        // gives the world radius.
        float radius = layout.bounds.size().magnitude() * 0.5f * upp * MaxScale(m);
        if (!SphereVisible(planes, center, radius)) {
            continue;
        }
        float distance = Vector3::Dot(center - cameraPosition_, cameraForward_);
        textItems_.push_back({t, distance, 0});
    }
    // Texts are blended, so far ones come first; this order also decides which of them can share a
    // batch.
    std::sort(textItems_.begin(), textItems_.end(),
              [](const TextItem& a, const TextItem& b) { return a.distance > b.distance; });
    const Vector3 camRight = camera.transform().right();
    const Vector3 camUp = camera.transform().up();
    for (const TextItem& item : textItems_) {
        const auto* t = static_cast<const TextMesh*>(item.text);
        const TextLayoutResult& layout = t->layout();
        const Texture* atlas = t->font()->atlas().get();
        Material2D material = Material2D::Text(t->outlineWidth(), t->outlineColor());
        // A new batch starts when the atlas or the outline differs from the text before. Equal
        // texts with a different one between them stay apart, to keep the depth order.
        if (textBatches_.empty() || textBatches_.back().atlas != atlas ||
            !(textBatches_.back().material == material)) {
            WorldTextBatch& b = textBatches_.emplace_back();
            b.atlas = atlas;
            b.material = material;
            b.firstIndex = static_cast<std::uint32_t>(textIndices_.size());
        }
        const Matrix4x4& m = t->transform().localToWorldMatrix();
        const float upp = t->unitsPerPixel();
        const Vector3 origin = m.GetPosition();
        const float scale = MaxScale(m);
        auto place = [&](float x, float y) {
            // A billboard takes only its place and scale from the object and its axes from the
            // camera, so the object's rotation has no effect.
            if (t->billboard()) {
                return origin + (camRight * x + camUp * y) * (upp * scale);
            }
            return m.MultiplyPoint3x4({x * upp, y * upp, 0});
        };
        const Color color = t->color();
        for (const GlyphQuad& q : layout.quads) {
            // Taken before the four corners are added. Indices count from the start of the shared
            // vertex list, not from the batch.
            const auto base = static_cast<std::uint32_t>(textVertices_.size());
            const Rect& p = q.position;
            textVertices_.push_back({place(p.xMin(), p.yMin()), {q.uv.xMin(), q.uv.yMin()}, color});
            textVertices_.push_back({place(p.xMax(), p.yMin()), {q.uv.xMax(), q.uv.yMin()}, color});
            textVertices_.push_back({place(p.xMax(), p.yMax()), {q.uv.xMax(), q.uv.yMax()}, color});
            textVertices_.push_back({place(p.xMin(), p.yMax()), {q.uv.xMin(), q.uv.yMax()}, color});
            textIndices_.insert(textIndices_.end(),
                                {base, base + 1, base + 2, base, base + 2, base + 3});
            // Two triangles per glyph: a text of 3 glyphs adds 18 indices and 6 triangles.
            textBatches_.back().indexCount += 6;
            triangles_ += 2;
        }
    }
}

int RenderQueue::drawCallCount() const {
    // One call per batch, however many instances it holds. The sky, 3 opaque, 2 see-through, 4
    // shadow and 1 text batch make 11.
    return (drawSky_ ? 1 : 0) + static_cast<int>(opaque_.size() + transparent_.size() +
                                                 shadowBatches_.size() + textBatches_.size());
}

}  // namespace engine
