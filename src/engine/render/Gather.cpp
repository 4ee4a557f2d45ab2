/*
 * Turns the scene into the lists of draw items for one view. Gather empties the lists in the
 * shared state, then walks the static batches, the renderers and the particle systems, drops what
 * Culled rejects and sorts the rest. Batches, meshes and sprites pass through AddMaterialItem,
 * which picks the opaque or the transparent list; particles go straight to the transparent one.
 * Each call overwrites the lists of the call before, so a view has to be drawn before the next is
 * gathered.
 */
#include "engine/render/RenderState.h"

#include <algorithm>
#include <glm/ext/matrix_transform.hpp>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/scene/SceneObject.h"

namespace dustline::Render::Detail {
// A point is inside when its clip x, y and z lie between -w and w, and each of these six
// conditions is a sum or difference of two matrix rows. GLM stores columns, so the transpose makes
// m[i] a row. The normals point inwards.
Frustum FrustumOf(const Mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);
    const Vec4 rows[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    Frustum frustum;
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(Vec3(rows[i]));
        // Dividing by the normal's length turns the plane equation into a distance in world units.
        frustum[std::size_t(i)] = {Vec3(rows[i]) / length, rows[i].w / length};
    }
    return frustum;
}

// Tests only the corner that lies farthest along each plane's normal: if that one is outside, the
// whole box is. With normal (1, 0, 0) and offset 5, a box from x = -9 to -6 gives -6 + 5 = -1 and
// is dropped. A box near an edge of the frustum may pass though it is outside, which costs a draw
// but never loses a surface.
bool Visible(const Frustum& frustum, const Bounds& bounds) {
    for (const Plane& plane : frustum) {
        const Vec3 far{plane.normal.x >= 0 ? bounds.max.x : bounds.min.x,
                       plane.normal.y >= 0 ? bounds.max.y : bounds.min.y,
                       plane.normal.z >= 0 ? bounds.max.z : bounds.min.z};
        if (glm::dot(plane.normal, far) + plane.offset < 0) return false;
    }
    return true;
}

namespace {

// Clamping the point to the box yields the box's nearest point, so the distance is 0 from inside
// it.
float DistanceTo(const Bounds& bounds, Vec3 point) {
    return glm::distance(point, glm::clamp(point, bounds.min, bounds.max));
}

// Takes the item by value, so that GatherMesh can go on using its own for the next part. The
// returned reference points into a list and holds only until another item is added there.
DrawItem& AddMaterialItem(DrawItem item, const Material& material) {
    const Shader& shader = material.GetShader();
    item.lit = shader.Lit();
    item.blend = shader.Blend();
    if (shader.Name() == "Particle" && material.GetFloat("_Additive") > 0.5f) item.blend = BlendMode::Additive;
    const Color color = material.MainColor();
    // Multiplies in the tint the caller set, such as a sprite's. This has to come before the test
    // for fading below, which reads the resulting alpha.
    item.color = Vec4(color.r, color.g, color.b, color.a * material.Alpha()) * item.color;
    // A picture set by the caller wins over the material's; with neither, white leaves the colour
    // unchanged.
    if (!item.texture) item.texture = material.MainTexture() ? material.MainTexture().get() : Texture::White().get();
    item.textureTransform = material.MainTextureTransform();
    // A fading opaque surface is drawn with the transparent ones.
    if (item.blend == BlendMode::Opaque && item.color.w < 0.999f) item.blend = BlendMode::Alpha;
    // An opaque surface whose shader has a late queue also joins the transparent list, and is
    // sorted far to near with it.
    if (item.blend == BlendMode::Opaque && shader.Queue() < kFirstTransparentQueue)
        return state.opaque.emplace_back(item);
    return state.transparent.emplace_back(item);
}

// Runs the cheap tests before the frustum. The distance is written only once the quality and the
// bounds have passed, so callers use it only when this returns false.
bool Culled(const View& view, const Bounds& bounds, bool detail, int minimumQuality, float& distance) {
    const Quality::Settings& quality = Quality::Current();
    if (minimumQuality > Quality::Level() || bounds.Empty()) return true;
    distance = DistanceTo(bounds, view.position);
    if (distance > view.drawDistance || (detail && distance > quality.detailDistance)) return true;
    return !Visible(view.frustum, bounds);
}

void GatherMesh(const View& view, const MeshRenderer& renderer) {
    float distance = 0;
    if (Culled(view, renderer.WorldBounds(), renderer.detail, renderer.minimumQuality, distance)) return;
    const Gpu::Buffers& buffers = Gpu::MeshBuffers(*renderer.MeshAt(distance));
    DrawItem item;
    item.buffers = &buffers;
    item.bounds = renderer.WorldBounds();
    item.model = renderer.GetTransform().LocalToWorld();
    item.mirrored = IsMirrored(item.model);
    item.receive = renderer.receiveShadows;
    item.distance = distance;
    // Parts beyond the last material share it: with 2 materials, 4 parts take 0, 1, 1, 1. Without
    // materials the index stays 0 rather than -1.
    const int last = std::max(static_cast<int>(renderer.materials.size()), 1) - 1;
    for (std::size_t part = 0; part < buffers.subMeshes.size(); ++part) {
        item.first = buffers.subMeshes[part].first;
        item.count = buffers.subMeshes[part].count;
        if (item.count == 0) continue;
        const auto& material = renderer.GetMaterial(std::min(static_cast<int>(part), last));
        AddMaterialItem(item, material ? *material : *state.defaultMaterial);
    }
}

void GatherSprite(const View& view, const SpriteRenderer& sprite) {
    float distance = 0;
    if (Culled(view, sprite.WorldBounds(), sprite.detail, sprite.minimumQuality, distance)) return;
    const Transform& transform = sprite.GetTransform();
    // The pivot is taken off first, in the quad's own units, then the size is applied: with pivot
    // (0.5, 0.5) and size (2, 4), the vertex (0, 0) lands at (-1, -2).
    const Mat4 placeQuad = glm::scale(Mat4(1), Vec3(sprite.size, 1)) * glm::translate(Mat4(1), Vec3(-sprite.pivot, 0));
    DrawItem item;
    if (sprite.billboard) {
        // A billboard takes its rotation from the view and only its position and scale from the
        // transform. The absolute value keeps a negative scale from flipping it.
        const Vec3 scale = glm::abs(transform.WorldScale());
        item.model = ComposeMatrix(transform.Position(), view.rotation, Vec3(scale.x, scale.y, 1)) * placeQuad;
    } else {
        item.model = transform.LocalToWorld() * placeQuad;
    }
    item.buffers = state.quad.get();
    item.count = 6;
    item.twoSided = true;
    item.receive = sprite.receiveShadows;
    // Replaces the distance to the bounds, so that sprites are sorted by their position and those
    // at one place fall back on their sorting order.
    item.distance = glm::distance(view.position, transform.Position());
    item.order = sprite.sortingOrder;
    item.color = Vec4(sprite.color.r, sprite.color.g, sprite.color.b, sprite.color.a);
    item.texture = sprite.sprite.get();
    const auto& material = sprite.GetMaterial(0);
    DrawItem& added = AddMaterialItem(item, material ? *material : *state.defaultSprite);
    Vec4 uv = sprite.uvRect;
    // Starts at the right edge and runs backwards: (0.25, 0, 0.5, 1) becomes (0.75, 0, -0.5, 1),
    // so u = 0 reads 0.75 and u = 1 reads 0.25.
    if (sprite.flipX) uv = {uv.x + uv.z, uv.y, -uv.z, uv.w};
    // Has to follow AddMaterialItem, which fills in the material's own transform.
    added.textureTransform = uv;
}

void GatherParticles(const View& view, const ParticleSystem& system) {
    if (system.ParticleCount() == 0) return;
    float distance = 0;
    if (Culled(view, system.WorldBounds(), false, 0, distance)) return;
    DrawItem item;
    item.buffers = state.particles.get();
    // All systems share one index buffer, so this is read before the system adds its own indices:
    // after a system of 10 particles, the next starts at 60.
    item.first = static_cast<std::uint32_t>(state.particleIndices.size());
    item.count = static_cast<std::uint32_t>(system.ParticleCount() * 6);
    item.texture = system.texture ? system.texture.get() : state.puff.get();
    item.blend = system.additive ? BlendMode::Additive : BlendMode::Alpha;
    item.lit = false;
    item.twoSided = true;
    item.distance = distance;
    state.transparent.push_back(item);
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        const Color color = system.ColorOf(particle);
        const std::uint8_t rgba[4] = {
            static_cast<std::uint8_t>(Clamp01(color.r) * 255), static_cast<std::uint8_t>(Clamp01(color.g) * 255),
            static_cast<std::uint8_t>(Clamp01(color.b) * 255), static_cast<std::uint8_t>(Clamp01(color.a) * 255)};
        const Vec3 centre = system.WorldPosition(particle);
        // Half the size to either side along the view's own axes keeps each quad facing the
        // camera.
        const Vec3 across = view.right * (particle.size * 0.5f), along = view.up * (particle.size * 0.5f);
        const auto base = static_cast<std::uint32_t>(state.particleVertices.size());
        for (int corner = 0; corner < 4; ++corner) {
            const Vec2 at(corner & 1, corner >> 1);
            Gpu::Vertex vertex{centre + across * (at.x * 2 - 1) + along * (at.y * 2 - 1),
                               -view.up,
                               at,
                               {rgba[0], rgba[1], rgba[2], rgba[3]}};
            state.particleVertices.push_back(vertex);
        }
        // Two triangles share the diagonal from corner 1 to corner 2. For the second particle,
        // base is 4 and the indices are 4, 6, 5, 5, 6, 7.
        for (const std::uint32_t index : {0u, 2u, 1u, 1u, 2u, 3u}) state.particleIndices.push_back(base + index);
    }
}

}  // namespace

void Gather(const View& view) {
    state.opaque.clear();
    state.transparent.clear();
    state.particleVertices.clear();
    state.particleIndices.clear();
    for (const StaticBatch& batch : state.batches) {
        if (!view.mask.Has(batch.layer)) continue;
        float distance = 0;
        if (Culled(view, batch.bounds, batch.detail, batch.minimumQuality, distance)) continue;
        // A batch is shown only within its own range of distances, both ends included.
        if (distance < batch.shownFrom || distance > batch.shownUpTo) continue;
        DrawItem item;
        item.buffers = batch.buffers.get();
        item.bounds = batch.bounds;
        item.count = batch.count;
        item.receive = batch.receiveShadows;
        item.distance = distance;
        AddMaterialItem(item, *batch.material);
    }
    const RenderLists::Lists& lists = RenderLists::Get();
    for (const Renderer* renderer : lists.renderers) {
        if (!view.mask.Has(renderer->Owner().Layer())) continue;
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer)) {
            // Meshes that StaticMeshRenderer accepts add no items here.
            if (mesh->mesh && !StaticMeshRenderer(mesh)) GatherMesh(view, *mesh);
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
            GatherSprite(view, *sprite);
        }
    }
    for (const ParticleSystem* system : lists.particles) {
        if (view.mask.Has(system->Owner().Layer())) GatherParticles(view, *system);
    }
    // One upload serves all systems, so it waits until the last has added its quads.
    if (!state.particleIndices.empty()) state.particles->Upload(state.particleVertices, state.particleIndices, true);

    // Near to far, so that the depth test spares the rasteriser the surfaces hidden behind nearer ones. By the
    // middle of each surface's bounds: by their nearest point, a large batch or shape that reaches close to the
    // camera but lies mostly far off would come first and be drawn over, which cost half as many pixels again.
    for (DrawItem& item : state.opaque)
        item.nearToFar = item.bounds.Empty() ? item.distance : glm::distance(view.position, item.bounds.Center());
    // Equal distances fall back on lighting, picture and buffers, which puts surfaces that share
    // them side by side.
    std::sort(state.opaque.begin(), state.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tie(a.nearToFar, a.lit, a.texture, a.buffers) < std::tie(b.nearToFar, b.lit, b.texture, b.buffers);
    });
    // Blending needs the far surfaces first. At equal distance the lower order comes first, so the
    // higher one ends up on top.
    std::sort(state.transparent.begin(), state.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
}

}  // namespace dustline::Render::Detail
