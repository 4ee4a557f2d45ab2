// The road ordering, which walks the loaded pieces from the start line outwards, and the mesh combiner.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "editor/EditorTestDulk.h"
#include "editor/ItemOriginComponent.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

/// The centre of the first renderer's bounds on the piece or below it; its pivot without one.
Vec3 ReferencePoint(const SceneObject& piece) {
    if (Ref<Renderer> renderer = piece.GetInChildren<Renderer>()) {
        const Bounds bounds = renderer->WorldBounds();
        if (!bounds.Empty()) return bounds.Center();
    }
    return piece.GetTransform().Position();
}

}  // namespace

void EditorTestDulk::ClearIOCFlagsFromAllRoadPieces() {
    for (const Ref<SceneObject>& piece : currentLevelRoadObjects) {
        if (!piece) continue;
        if (Ref<ItemOriginComponent> origin = piece->Get<ItemOriginComponent>()) {
            origin->isSorted = false;
            origin->isReorganized = false;
        }
    }
}

void EditorTestDulk::AnalyzeAndAlignRoads() {
    ClearIOCFlagsFromAllRoadPieces();
    Ref<SceneObject> start = Scenes::Find("StartLine");
    Ref<SceneObject> origin = start ? start->FindChild("Tip") : nullptr;
    if (!origin) return;
    ReorganizeSelectedRoads(currentLevelRoadObjects, origin);
}

std::vector<Ref<SceneObject>> EditorTestDulk::ReorganizeSelectedRoads(
    const std::vector<Ref<SceneObject>>& selectedRoads, Ref<SceneObject> origin) {
    std::vector<Ref<SceneObject>> ordered{origin};
    if (Ref<ItemOriginComponent> marker = origin ? origin->Get<ItemOriginComponent>() : nullptr)
        marker->isSorted = true;
    if (!currentLevelObjects.empty() && origin) {
        Ref<SceneObject> current = origin;
        while (Ref<SceneObject> next = FindNearest(selectedRoads, current->GetTransform())) {
            if (Ref<ItemOriginComponent> marker = next->Get<ItemOriginComponent>()) marker->isSorted = true;
            ordered.push_back(next);
            current = next;
        }
    }
    LinkRoads(ordered);
    return ordered;
}

Ref<SceneObject> EditorTestDulk::FindNearest(const std::vector<Ref<SceneObject>>& candidates, const Transform& origin) {
    Ref<SceneObject> nearest;
    float best = std::numeric_limits<float>::max();
    for (const Ref<SceneObject>& candidate : candidates) {
        if (!candidate) continue;
        Ref<ItemOriginComponent> marker = candidate->Get<ItemOriginComponent>();
        if (marker && marker->isSorted) continue;
        const float distance = glm::length(ReferencePoint(*candidate) - origin.Position());
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    if (nearest) sortedGameObjectList.push_back(nearest);
    for (std::size_t k = 0; k < sortedGameObjectList.size(); ++k) {
        if (const Ref<SceneObject>& piece = sortedGameObjectList[k]) piece->GetTransform().SetSiblingIndex(int(k));
    }
    return nearest;
}

void EditorTestDulk::LinkRoads(const std::vector<Ref<SceneObject>>& list) {
    Ref<SceneObject> previous;
    for (const Ref<SceneObject>& piece : list) {
        if (!piece || piece->Tag() != "Road") continue;
        if (previous) {
            Ref<ItemOriginComponent> before = previous->Get<ItemOriginComponent>();
            Ref<ItemOriginComponent> after = piece->Get<ItemOriginComponent>();
            if (before) {
                before->nextPiece = piece;
                before->isReorganized = true;
            }
            if (after) {
                after->previousPiece = previous;
                after->isReorganized = true;
            }
        }
        previous = piece;
    }
}

void EditorTestDulk::CombineMeshes() {
    if (!roadParent) return;
    std::vector<Ref<MeshRenderer>> renderers;
    for (SceneObject* object : roadParent->Tree()) {
        if (Ref<MeshRenderer> renderer = object->Get<MeshRenderer>(); renderer && renderer->mesh)
            renderers.push_back(renderer);
    }
    if (renderers.empty()) return;
    MeshData combined;
    for (const Ref<MeshRenderer>& renderer : renderers)
        combined.Append(renderer->mesh->Data(), renderer->GetTransform().LocalToWorld());
    auto mesh = std::make_shared<Mesh>(std::move(combined));
    AutoWeld(*mesh);
    SceneObject& object = SceneObject::Create("CombinedMesh");
    MeshRenderer& renderer = object.Add<MeshRenderer>();
    renderer.materials = renderers.front()->materials;
    renderer.mesh = mesh;
}

void EditorTestDulk::AutoWeld(Mesh& mesh) {
    constexpr float kReach = 0.05f;
    MeshData data = mesh.Data();
    const std::vector<Vec3> read = data.positions;
    std::vector<Vec3> result = read;
    const std::size_t count = read.size();
    const bool hasUvs = data.uvs.size() == count;
    // Vertices by cell of the reach's size, each cell's in index order, so that the first later vertex in reach is
    // found among the 27 cells around a vertex rather than among all of them.
    auto cellOf = [&](Vec3 p) {
        return glm::ivec3(int(std::floor(p.x / kReach)), int(std::floor(p.y / kReach)), int(std::floor(p.z / kReach)));
    };
    auto key = [](glm::ivec3 c) {
        return (std::uint64_t(std::uint32_t(c.x)) * 73856093u) ^ (std::uint64_t(std::uint32_t(c.y)) * 19349663u) ^
               (std::uint64_t(std::uint32_t(c.z)) * 83492791u);
    };
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells;
    for (std::size_t i = 0; i < count; ++i) cells[key(cellOf(read[i]))].push_back(std::uint32_t(i));
    std::vector<std::uint32_t> partner(count, std::numeric_limits<std::uint32_t>::max());
    for (std::size_t i = 0; i < count; ++i) {
        const glm::ivec3 centre = cellOf(read[i]);
        std::uint32_t first = std::numeric_limits<std::uint32_t>::max();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    const auto found = cells.find(key(centre + glm::ivec3(dx, dy, dz)));
                    if (found == cells.end()) continue;
                    const std::vector<std::uint32_t>& list = found->second;
                    for (auto j = std::upper_bound(list.begin(), list.end(), std::uint32_t(i)); j != list.end(); ++j) {
                        if (*j >= first) break;
                        if (glm::length(read[*j] - read[i]) < kReach) {
                            first = *j;
                            break;
                        }
                    }
                }
        if (first == std::numeric_limits<std::uint32_t>::max()) continue;
        partner[i] = first;
        result[first] = read[i];
        if (hasUvs) data.uvs[i] = data.uvs[first];
    }
    // Merging j into i points j's corners at i. The first merge of j takes them all, and a vertex that a merge
    // has just created as a corner value (i) was itself merged earlier if at all, so no corner moves twice.
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> mergedInto(count, kNone);
    for (std::size_t i = 0; i < count; ++i) {
        if (partner[i] != kNone && mergedInto[partner[i]] == kNone) mergedInto[partner[i]] = std::uint32_t(i);
    }
    for (std::uint32_t& index : data.indices) {
        if (index < count && mergedInto[index] != kNone) index = mergedInto[index];
    }
    data.positions = std::move(result);
    data.normals.clear();
    data.RecomputeNormals();
    mesh.SetData(std::move(data));
}

}  // namespace dustline
