/*
 * Keeps the shared lists of running renderers and works out what each kind covers in world space.
 * Enabling a renderer adds it to the lists and disabling takes it out; for a static object both
 * also raise `staticRevision`, which makes the static batches rebuild. The two registrations run
 * while the program starts, so that templates can name the concrete classes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/PerRun.h"
#include "engine/render/RenderLists.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"

namespace dustline {
namespace {

PerRun<RenderLists::Lists> lists;

const Registered<MeshRenderer> kMeshRenderer;
const Registered<SpriteRenderer> kSpriteRenderer;

}  // namespace

RenderLists::Lists& RenderLists::Get() { return *lists; }
RenderLists::Lists* RenderLists::IfAlive() { return lists.IfCreated(); }

void Renderer::Describe(Members& members) {
    members.Field("materials", materials);
    members.Field("castShadows", castShadows);
    members.Field("receiveShadows", receiveShadows);
    members.Field("detail", detail);
    members.Field("minimumQuality", minimumQuality);
}

const std::shared_ptr<Material>& Renderer::GetMaterial(int index) const {
    // The result is a reference, so an index out of range needs a lasting null to refer to.
    static const std::shared_ptr<Material> none;
    return index >= 0 && index < static_cast<int>(materials.size()) ? materials[std::size_t(index)] : none;
}

Material& Renderer::OwnMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(materials.size()))
        throw Error("the renderer of {} has no material {}", Name(), index);
    auto& material = materials[std::size_t(index)];
    owned_.resize(materials.size());
    // A slot counts as owned only while it holds the very copy made here: assigning another
    // material changes the pointer, and the next call copies again. An empty slot gets a fresh
    // default material.
    if (!material || owned_[std::size_t(index)] != material.get()) {
        material = material ? material->Copy() : std::make_shared<Material>();
        owned_[std::size_t(index)] = material.get();
    }
    return *material;
}

void Renderer::OnEnable() {
    RenderLists::Add(&RenderLists::Lists::renderers, this);
    if (Owner().IsStatic()) ++RenderLists::Get().staticRevision;
}

void Renderer::OnDisable() {
    RenderLists::Lists* alive = RenderLists::IfAlive();
    if (!alive) return;
    std::erase(alive->renderers, this);
    // A batched renderer counts even if its object is no longer static, because
    // `StaticBatchesCurrent` follows raw pointers to it unless the revision differs. The search
    // needs `batched` sorted, as `BuildStaticBatches` leaves it.
    if (Owner().IsStatic() || std::binary_search(alive->batched.begin(), alive->batched.end(), this))
        ++alive->staticRevision;
}

void MeshRenderer::Describe(Members& members) {
    members.Field("mesh", mesh);
    members.Field("distantMesh", distantMesh);
    members.Field("distantFrom", distantFrom);
    Renderer::Describe(members);
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return {};
    return mesh->GetBounds().Transformed(GetTransform().LocalToWorld());
}

void SpriteRenderer::Describe(Members& members) {
    members.Field("sprite", sprite);
    members.Field("uvRect", uvRect);
    members.Field("color", color);
    members.Field("size", size);
    members.Field("pivot", pivot);
    members.Field("billboard", billboard);
    members.Field("flipX", flipX);
    members.Field("sortingOrder", sortingOrder);
    Renderer::Describe(members);
}

Bounds SpriteRenderer::WorldBounds() const {
    const Mat4& matrix = GetTransform().LocalToWorld();
    Bounds bounds;
    if (billboard) {
        // With a centred pivot, a size of 1×1 and scale 1, `reach` is half the diagonal, about
        // 0.71, which holds the quad whichever way it turns.
        const Vec3 scale = glm::abs(GetTransform().WorldScale());
        const float reach =
            glm::length(size * Vec2(scale)) * 0.5f + glm::length(pivot - Vec2(0.5f)) * glm::length(size);
        const Vec3 centre = Vec3(matrix[3]);
        bounds.Add(centre - Vec3(reach));
        bounds.Add(centre + Vec3(reach));
        return bounds;
    }
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        // With a centred pivot and a size of 2×1, corner (0, 0) becomes (-1, -0.5).
        const Vec2 local = (corner - pivot) * size;
        bounds.Add(TransformPoint(matrix, Vec3(local, 0)));
    }
    return bounds;
}

}  // namespace dustline
