#include "engine/render/RenderState.h"

#include <map>
#include <tuple>

#include "engine/scene/SceneObject.h"

namespace dustline::Render::Detail {
namespace {

std::uintptr_t LookOf(const MeshRenderer& renderer) {
    std::uintptr_t sum = reinterpret_cast<std::uintptr_t>(renderer.mesh.get());
    for (const auto& material : renderer.materials) sum = sum * 31 + reinterpret_cast<std::uintptr_t>(material.get());
    return sum + static_cast<std::uintptr_t>(renderer.castShadows) * 2 + renderer.receiveShadows;
}

}  // namespace

const MeshRenderer* StaticMeshRenderer(const Renderer* renderer) {
    const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer);
    return mesh && mesh->mesh && mesh->Owner().IsStatic() ? mesh : nullptr;
}

namespace {

bool StaticBatchesCurrent(const RenderLists::Lists& lists) {
    if (lists.staticRevision != state.batchedRevision) return false;
    std::size_t statics = 0;
    for (const Renderer* renderer : lists.renderers) statics += StaticMeshRenderer(renderer) != nullptr;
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
    using Key = std::tuple<const Material*, int, int, int, int, bool, bool, bool>;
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
        const MeshData& data = meshRenderer->mesh->Data();
        const Bounds bounds = meshRenderer->WorldBounds();
        const Vec3 centre = bounds.Center();
        const int cellX = static_cast<int>(std::floor(centre.x / kStaticCell));
        const int cellZ = static_cast<int>(std::floor(centre.z / kStaticCell));
        for (std::size_t part = 0; part < data.subMeshes.size(); ++part) {
            const auto& chosen = meshRenderer->GetMaterial(
                static_cast<int>(std::min(part, std::max<std::size_t>(meshRenderer->materials.size(), 1) - 1)));
            const std::shared_ptr<Material>& material = chosen ? chosen : state.defaultMaterial;
            const Key key{
                material.get(), meshRenderer->Owner().Layer(), meshRenderer->minimumQuality, cellX,
                cellZ,          meshRenderer->castShadows,     meshRenderer->receiveShadows, meshRenderer->detail};
            Group& group = groups[key];
            if (!group.batch.material) {
                group.batch.material = material;
                group.batch.layer = meshRenderer->Owner().Layer();
                group.batch.minimumQuality = meshRenderer->minimumQuality;
                group.batch.castShadows = meshRenderer->castShadows;
                group.batch.receiveShadows = meshRenderer->receiveShadows;
                group.batch.detail = meshRenderer->detail;
            }
            group.batch.bounds.Add(bounds);
            Gpu::AppendMesh(data, data.subMeshes[part], matrix, group.vertices, group.indices);
        }
    }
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
