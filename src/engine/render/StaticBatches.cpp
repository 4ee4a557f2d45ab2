/*
 * Merges the meshes of static objects into shared vertex and index buffers. `UpdateStaticBatches`
 * first compares the renderers with what the last build recorded in `state`: one revision for the
 * lists and, for each member, its transform revision, layer and look. On a difference the build
 * starts from nothing, groups sub-meshes by material, place and drawing settings, and uploads one
 * set of buffers per group. It also fills `lists.batched`, which `Renderer::OnDisable` searches.
 */
#include "engine/render/RenderState.h"

#include <map>
#include <tuple>

#include "engine/scene/SceneObject.h"

namespace dustline::Render::Detail {
namespace {

// Folds the meshes, materials and shadow flags into one number to compare with the last build.
// Multiplying by 31 before each addition makes the order of the materials count; the flags add 2
// for casting and 1 for receiving.
std::uintptr_t LookOf(const MeshRenderer& renderer) {
    std::uintptr_t sum = reinterpret_cast<std::uintptr_t>(renderer.mesh.get()) * 7 +
                         reinterpret_cast<std::uintptr_t>(renderer.distantMesh.get());
    for (const auto& material : renderer.materials) sum = sum * 31 + reinterpret_cast<std::uintptr_t>(material.get());
    return sum + static_cast<std::uintptr_t>(renderer.castShadows) * 2 + renderer.receiveShadows;
}

}  // namespace

// Accepts null. Sprites, renderers without a mesh and objects that are not static give null, and
// the check and the build both use this one test, so their counts agree.
const MeshRenderer* StaticMeshRenderer(const Renderer* renderer) {
    const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer);
    return mesh && mesh->mesh && mesh->Owner().IsStatic() ? mesh : nullptr;
}

namespace {

bool StaticBatchesCurrent(const RenderLists::Lists& lists) {
    // Must come first: the members hold raw pointers, and disabling a batched renderer raises the
    // revision, so the check ends here before the loop below follows them.
    if (lists.staticRevision != state.batchedRevision) return false;
    std::size_t statics = 0;
    for (const Renderer* renderer : lists.renderers) statics += StaticMeshRenderer(renderer) != nullptr;
    // Catches an object that became static, or a static one that was given a mesh, without being
    // enabled again.
    if (statics != state.members.size()) return false;
    for (const StaticMember& member : state.members) {
        const Transform& transform = member.renderer->GetTransform();
        if (member.revision != transform.Revision() || member.layer != member.renderer->Owner().Layer() ||
            member.look != LookOf(*member.renderer))
            return false;
    }
    return true;
}

void BuildStaticBatches(RenderLists::Lists& lists) {
    // The shape is 0 for one drawn at every distance, 1 for a near one and 2 for a distant one.
    using Key = std::tuple<const Material*, int, int, int, int, bool, bool, bool, int, float>;
    struct Group {
        StaticBatch batch;
        std::vector<Gpu::Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    std::map<Key, Group> groups;
    state.batches.clear();
    state.members.clear();
    lists.batched.clear();
    for (const Renderer* renderer : lists.renderers) {
        const MeshRenderer* meshRenderer = StaticMeshRenderer(renderer);
        if (!meshRenderer) continue;
        state.members.push_back({meshRenderer, meshRenderer->GetTransform().Revision(), meshRenderer->Owner().Layer(),
                                 LookOf(*meshRenderer)});
        lists.batched.push_back(meshRenderer);
        const Mat4& matrix = meshRenderer->GetTransform().LocalToWorld();
        const Bounds bounds = meshRenderer->WorldBounds();
        const Vec3 centre = bounds.Center();
        // Rounds down rather than towards zero: a centre half a cell below zero falls in cell -1,
        // where a plain cast would put it in cell 0 with its neighbours across the origin.
        const int cellX = static_cast<int>(std::floor(centre.x / kStaticCell));
        const int cellZ = static_cast<int>(std::floor(centre.z / kStaticCell));
        const bool distant = meshRenderer->distantMesh != nullptr;
        // Runs once with shape 0 when there is no distant mesh, otherwise for shapes 1 and 2. With
        // a `distantFrom` of 150 the near batch is shown up to 150 and the distant one from 150.
        for (int shape = distant ? 1 : 0; shape <= (distant ? 2 : 0); ++shape) {
            const MeshData& data = (shape == 2 ? meshRenderer->distantMesh : meshRenderer->mesh)->Data();
            const float change = distant ? meshRenderer->distantFrom : 0;
            for (std::size_t part = 0; part < data.subMeshes.size(); ++part) {
                // The last material serves the remaining parts: two materials and four parts give
                // 0, 1, 1, 1. With no materials the `max` keeps the subtraction from wrapping,
                // index 0 finds null, and the default material steps in.
                const auto& chosen = meshRenderer->GetMaterial(
                    static_cast<int>(std::min(part, std::max<std::size_t>(meshRenderer->materials.size(), 1) - 1)));
                const std::shared_ptr<Material>& material = chosen ? chosen : state.defaultMaterial;
                const Key key{material.get(),
                              meshRenderer->Owner().Layer(),
                              meshRenderer->minimumQuality,
                              cellX,
                              cellZ,
                              meshRenderer->castShadows,
                              meshRenderer->receiveShadows,
                              meshRenderer->detail,
                              shape,
                              change};
                Group& group = groups[key];
                // Only a new group lacks a material. Later members share its key and so these same
                // settings, and add just their bounds and geometry.
                if (!group.batch.material) {
                    group.batch.material = material;
                    group.batch.layer = meshRenderer->Owner().Layer();
                    group.batch.minimumQuality = meshRenderer->minimumQuality;
                    group.batch.castShadows = meshRenderer->castShadows;
                    group.batch.receiveShadows = meshRenderer->receiveShadows;
                    group.batch.detail = meshRenderer->detail;
                    if (shape == 1) group.batch.shownUpTo = change;
                    if (shape == 2) group.batch.shownFrom = change;
                }
                group.batch.bounds.Add(bounds);
                Gpu::AppendMesh(data, data.subMeshes[part], matrix, group.vertices, group.indices);
            }
        }
    }
    // `Renderer::OnDisable` looks itself up here with a binary search.
    std::sort(lists.batched.begin(), lists.batched.end());
    for (auto& [key, group] : groups) {
        if (group.indices.empty()) continue;
        group.batch.buffers = std::make_unique<Gpu::Buffers>();
        group.batch.buffers->Upload(group.vertices, group.indices);
        group.batch.count = static_cast<std::uint32_t>(group.indices.size());
        state.batches.push_back(std::move(group.batch));
    }
    state.batchedRevision = lists.staticRevision;
    state.buffers = nullptr;
}

}  // namespace

void UpdateStaticBatches() {
    RenderLists::Lists& lists = RenderLists::Get();
    if (!StaticBatchesCurrent(lists)) BuildStaticBatches(lists);
}

}  // namespace dustline::Render::Detail
