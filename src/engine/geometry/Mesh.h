#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace dustline {

/// Triangles, clockwise seen from their front: the face's normal is cross(b - a, c - a).
struct MeshData {
    /// A run of `indices` that is drawn with one material.
    struct SubMesh {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    std::vector<Vec3> positions;
    // Each of these is empty or has one entry per position.
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;  // (0, 0) is the picture's lower left
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty: one, of all the indices

    Bounds ComputeBounds() const;
    /// Averages the faces around each vertex.
    void RecomputeNormals();
    /// Adds the other's triangles, placed by `matrix`, and merges all sub-meshes into one.
    void Append(const MeshData& other, const Mat4& matrix = Mat4(1));
};

/// Stored as binary glTF, with one primitive per sub-mesh.
std::string EncodeGlb(const MeshData& mesh);
MeshData DecodeGlb(std::string_view bytes);

class Mesh final : public Asset {
public:
    static constexpr std::string_view kExtension = ".glb";
    static std::shared_ptr<Mesh> Decode(const AssetFile& file);

    explicit Mesh(MeshData data = {}) { SetData(std::move(data)); }

    /// Its `subMeshes` are never empty.
    const MeshData& Data() const { return data_; }
    /// Raises an error for an index or a sub-mesh out of range.
    void SetData(MeshData data);
    const Bounds& GetBounds() const { return bounds_; }

    // What the renderer and physics have derived from the data; dropped when it changes.
    mutable std::shared_ptr<void> renderCache;
    mutable std::shared_ptr<void> physicsCache;

private:
    MeshData data_;
    Bounds bounds_;
};

}  // namespace dustline
