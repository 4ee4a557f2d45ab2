#pragma once

#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace dustline {

/// Moves each vertex onto an earlier one that lies nearer than `threshold` (m), in index order: vertex j ends on
/// the last earlier vertex i that reaches its current place, measured from i's own unmoved place. No vertex is
/// removed and no triangle changes, so seams between pieces close. Looks only at nearby vertices, through a grid of
/// the threshold's size.
void AutoWeld(std::vector<Vec3>& positions, float threshold);
/// The same on a mesh, whose normals are then worked out again.
void AutoWeld(MeshData& mesh, float threshold);

/// An authoring tool on a road's parent: merges its pieces into one welded mesh.
class FixGapBetweenRoadPieces final : public Component {
public:
    static constexpr float kWeldThreshold = 0.3f;  // m

    std::vector<Ref<SceneObject>> sortedPieceList;  // the direct children that draw anything
    Ref<SceneObject> startLineTip;

    /// Makes "_Mesh" at the top of the scene: every active mesh on and below this object, in world space, as one
    /// welded mesh with the first piece's material. Warns and makes nothing with fewer than two pieces or meshes.
    void StartR();
    /// Moves the mesh's vertices so that the corner of its bounds with the largest x and y and the smallest z lies
    /// on its origin. Changes the mesh for everything that shares it.
    static void UpdatePivot(MeshRenderer& renderer);

    void Describe(Members& members) override;
};

}  // namespace dustline
