#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Texture.h"

/// Meshes and pictures as the graphics card holds them. Each is made on first use and kept in the asset's render
/// cache; one left over from an earlier context is made anew.
namespace dustline::Gpu {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    std::uint8_t color[4];
};

/// A vertex array with its buffers.
class Buffers {
public:
    Buffers();
    ~Buffers();
    Buffers(const Buffers&) = delete;
    Buffers& operator=(const Buffers&) = delete;

    /// Replaces the contents; `stream` for data that changes every frame.
    void Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, bool stream = false);
    void Bind() const;
    bool Current() const;

    std::vector<MeshData::SubMesh> subMeshes;

private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int generation_ = 0;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // bytes
};

/// Called as the context starts and before it ends.
void BeginContext();
void EndContext();
bool ContextLive();
/// The vertex arrays, buffers and textures of meshes and pictures that the context holds now.
int LiveObjects();

/// The mesh's buffers, one sub-mesh a material.
const Buffers& MeshBuffers(const Mesh& mesh);
/// Adds the mesh's triangles of one sub-mesh, placed by `matrix`, keeping their front faces when it mirrors.
void AppendMesh(const MeshData& mesh, MeshData::SubMesh part, const Mat4& matrix, std::vector<Vertex>& vertices,
                std::vector<std::uint32_t>& indices);

/// Binds the picture to the active texture unit, sending what changed since it was last sent.
void BindTexture(const Texture& texture);

}  // namespace dustline::Gpu
