/*
 * Merges the meshes under a road's parent into one and closes the seams between them by moving
 * vertices together. StartR collects the pieces, bakes their meshes into world space, welds the
 * result and puts it on a new object. The weld files the vertices in a hash grid, so that each one
 * is compared with its neighbourhood instead of with all earlier vertices. UpdatePivot is a
 * separate step that StartR does not run.
 */
#include "level/road_pieces/FixGapBetweenRoadPieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

const Registered<FixGapBetweenRoadPieces> kFixGapBetweenRoadPieces;

struct Cell {
    std::int64_t x, y, z;
    bool operator==(const Cell&) const = default;
};

// Different cells may share a hash; the map then tells them apart by equality, so a collision
// costs only time.
struct CellHash {
    std::size_t operator()(const Cell& c) const {
        return std::size_t(c.x * 73856093) ^ std::size_t(c.y * 19349663) ^ std::size_t(c.z * 83492791);
    }
};

}  // namespace

// With threshold 0.3 and vertices at x = 0, 0.2 and 0.4, vertex 1 moves to 0. Vertex 2 is too far
// from vertex 0 but reaches vertex 1's unmoved place, so it ends at 0.2.
void AutoWeld(std::vector<Vec3>& positions, float threshold) {
    // Written as a negation so that NaN is turned away along with zero and negative thresholds;
    // the cell size divides by it.
    if (!(threshold > 0)) return;
    const std::vector<Vec3> unmoved = positions;
    auto cellOf = [&](Vec3 p) {
        return Cell{std::int64_t(std::floor(p.x / threshold)), std::int64_t(std::floor(p.y / threshold)),
                    std::int64_t(std::floor(p.z / threshold))};
    };
    // Unmoved places by cell, each cell's vertices in ascending order. Places that are not finite reach nothing.
    std::unordered_map<Cell, std::vector<std::uint32_t>, CellHash> grid;
    for (std::uint32_t i = 0; i < unmoved.size(); ++i) {
        if (IsFinite(unmoved[i])) grid[cellOf(unmoved[i])].push_back(i);
    }
    // A vertex's moves depend on its own path alone: from where it stands, the next earlier vertex that reaches it.
    for (std::uint32_t j = 1; j < positions.size(); ++j) {
        Vec3 current = unmoved[j];
        std::int64_t after = -1;
        while (IsFinite(current)) {
            const Cell centre = cellOf(current);
            std::uint32_t best = j;
            // A cell's edge equals the threshold, so anything nearer than that lies at most one
            // cell away on each axis.
            for (std::int64_t dx = -1; dx <= 1; ++dx) {
                for (std::int64_t dy = -1; dy <= 1; ++dy) {
                    for (std::int64_t dz = -1; dz <= 1; ++dz) {
                        const auto found = grid.find(Cell{centre.x + dx, centre.y + dy, centre.z + dz});
                        if (found == grid.end()) continue;
                        const std::vector<std::uint32_t>& cell = found->second;
                        // Resumes behind the last vertex joined. The binary search relies on the
                        // ascending order in which the grid was filled, and the signed start value
                        // of -1 lets index 0 qualify.
                        auto it = std::upper_bound(cell.begin(), cell.end(), after,
                                                   [](std::int64_t value, std::uint32_t i) { return value < i; });
                        // Stopping at `best` leaves the lowest matching index over all 27 cells,
                        // whatever order they are visited in.
                        for (; it != cell.end() && *it < best; ++it) {
                            if (glm::distance(unmoved[*it], current) < threshold) {
                                best = *it;
                                break;
                            }
                        }
                    }
                }
            }
            // No earlier vertex was found. The loop must get here, because `after` rises with each
            // move and stays below j.
            if (best == j) break;
            current = unmoved[best];
            after = best;
        }
        positions[j] = current;
    }
}

void AutoWeld(MeshData& mesh, float threshold) {
    AutoWeld(mesh.positions, threshold);
    mesh.RecomputeNormals();
}

void FixGapBetweenRoadPieces::StartR() {
    startLineTip = Scenes::Find("StartLineTip");
    sortedPieceList.clear();
    for (Transform* child : GetTransform().Children()) {
        if (child->Owner().GetInChildren<Renderer>()) sortedPieceList.emplace_back(child->Owner());
    }
    // Counts direct children whether they draw or not. The tip and the piece list are already
    // refreshed when this refuses the merge.
    if (GetTransform().ChildCount() < 2) return Log::Warning("No child objects merge.");
    const std::vector<Ref<MeshRenderer>> meshes = Owner().GetAllInChildren<MeshRenderer>();
    std::vector<Ref<MeshRenderer>> drawn;
    for (const Ref<MeshRenderer>& each : meshes) {
        if (each->mesh) drawn.push_back(each);
    }
    if (drawn.size() < 2) return Log::Warning("No child meshes merge.");

    Ref<Renderer> first = GetTransform().Child(0).Owner().GetInChildren<Renderer>();
    std::shared_ptr<Material> material = first ? first->GetMaterial() : nullptr;
    MeshData merged;
    // The new object has no parent, so the vertices carry the pieces' placement themselves.
    for (const Ref<MeshRenderer>& each : drawn) merged.Append(each->mesh->Data(), each->GetTransform().LocalToWorld());
    AutoWeld(merged, kWeldThreshold);

    SceneObject& result = SceneObject::Create("_Mesh");
    MeshRenderer& renderer = result.Add<MeshRenderer>();
    renderer.mesh = std::make_shared<Mesh>(std::move(merged));
    renderer.mesh->SetAssetId(Owner().Name());
    renderer.materials = {material};
}

// Bounds from (0, 0, 0) to (2, 1, 4) give the corner (2, 1, 0), and the mesh then spans (-2, -1,
// 0) to (0, 0, 4).
void FixGapBetweenRoadPieces::UpdatePivot(MeshRenderer& renderer) {
    if (!renderer.mesh) return;
    MeshData data = renderer.mesh->Data();
    const Bounds bounds = data.ComputeBounds();
    const Vec3 corner(bounds.max.x, bounds.max.y, bounds.min.z);
    for (Vec3& position : data.positions) position -= corner;
    renderer.mesh->SetData(std::move(data));
}

void FixGapBetweenRoadPieces::Describe(Members& members) {
    members.Handler("StartR", &FixGapBetweenRoadPieces::StartR);
}

}  // namespace dustline
