/*
 * Turns meshes and pictures into OpenGL objects when they are first asked for, and parks each one
 * in its asset's renderCache. Mesh data passes through NormalsOf and Convert into interleaved
 * vertices, which MeshBuffers uploads and AppendMesh adds to the caller's arrays. BindTexture
 * sends a whole picture once and afterwards the block that changed. A shared generation number,
 * raised by BeginContext, tells objects of the present context from stale ones, so BeginContext
 * has to run before an object is made or bound here.
 */
#include "engine/render/GpuResources.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

namespace dustline::Gpu {
namespace {

int generation = 0;
bool live = false;
int liveObjects = 0;  // of this generation

struct TextureObject {
    GLuint id = 0;
    int generation = 0;
    std::uint32_t revision = 0;
    bool repeats = true;
    // OpenGL reuses names, so an id from an ended context could belong to a different texture in
    // the next one. Deletion therefore needs a live context of the same generation. Gpu:: is
    // needed because the member hides the shared counter.
    ~TextureObject() {
        if (!live || generation != Gpu::generation || !id) return;
        glDeleteTextures(1, &id);
        --liveObjects;
    }
};

// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5, stored as 128. The clamp
// keeps the result within a byte.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255.0f)); }

// Per vertex: the faces around it, weighted by their area.
std::vector<Vec3> FaceNormals(const MeshData& mesh) {
    std::vector<Vec3> normals(mesh.positions.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // The cross product is twice as long as the triangle's area, so adding it without
        // normalising gives the weighting.
        const Vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& normal : normals) {
        normal = Normalized(normal);
        // A vertex that no triangle uses, or whose faces cancel out, has no direction of its own
        // and gets a usable one here.
        if (normal == Vec3(0)) normal = kUp;
    }
    return normals;
}

// Expects one normal per position. Coordinates and colours may be absent as a whole, but when
// present they are read at each position's index and must be as many.
void Convert(const MeshData& mesh, const std::vector<Vec3>& normals, std::vector<Vertex>& vertices) {
    vertices.resize(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vertex& vertex = vertices[i];
        vertex.position = mesh.positions[i];
        vertex.normal = normals[i];
        vertex.uv = mesh.uvs.empty() ? Vec2(0) : mesh.uvs[i];
        const Color color = mesh.colors.empty() ? kWhite : mesh.colors[i];
        vertex.color[0] = Channel(color.r);
        vertex.color[1] = Channel(color.g);
        vertex.color[2] = Channel(color.b);
        vertex.color[3] = Channel(color.a);
    }
}

// Returns either the mesh's own normals or `made`, so both must outlive the reference. A normal
// count that differs from the position count, zero included, has them computed from the faces.
const std::vector<Vec3>& NormalsOf(const MeshData& mesh, std::vector<Vec3>& made) {
    if (mesh.normals.size() == mesh.positions.size()) return mesh.normals;
    made = FaceNormals(mesh);
    return made;
}

}  // namespace

// Raising the generation makes everything from earlier contexts stale at once, without visiting
// the caches. The count restarts because those objects went with their context.
void BeginContext() {
    ++generation;
    live = true;
    liveObjects = 0;
}

// From here on the destructors make no OpenGL calls, so assets may drop their caches after the
// context is gone.
void EndContext() { live = false; }

bool ContextLive() { return live; }

int LiveObjects() { return live ? liveObjects : 0; }

Buffers::Buffers() : generation_(generation) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    liveObjects += 3;
    // The vertex array records the index buffer binding and, at each glVertexAttribPointer, the
    // array buffer bound at that moment. Both buffers must therefore be bound first; afterwards
    // Bind needs the vertex array alone.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE maps the bytes 0 to 255 onto 0 to 1 for the shader.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

Buffers::~Buffers() {
    if (!Current()) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    liveObjects -= 3;
}

bool Buffers::Current() const { return live && generation_ == generation; }

void Buffers::Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, bool stream) {
    // The index buffer binding belongs to the bound vertex array. Without this, the bind below
    // could replace the index buffer of whichever array was bound last.
    glBindVertexArray(0);
    const std::size_t vertexBytes = vertices.size() * sizeof(Vertex);
    const std::size_t indexBytes = indices.size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Static data gets new storage of its exact size each time. Streamed data reuses its storage
    // until it outgrows it, then takes half as much again: 1000 bytes reserve 1500, so a following
    // 1400 fit without a new allocation.
    if (!stream || vertexBytes > vertexCapacity_) {
        vertexCapacity_ = stream ? vertexBytes * 3 / 2 : vertexBytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), stream ? nullptr : vertices.data(),
                     stream ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    }
    if (stream) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (!stream || indexBytes > indexCapacity_) {
        indexCapacity_ = stream ? indexBytes * 3 / 2 : indexBytes;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_),
                     stream ? nullptr : indices.data(), stream ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    }
    if (stream) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());
}

void Buffers::Bind() const { glBindVertexArray(vao_); }

// Only the generation is compared, so a mesh whose data changed is sent again only after its
// renderCache has been replaced. The cast is unchecked: a mesh's cache must hold Buffers and
// nothing else. The reference lasts as long as the cache keeps the object.
const Buffers& MeshBuffers(const Mesh& mesh) {
    auto* cached = static_cast<Buffers*>(mesh.renderCache.get());
    if (cached && cached->Current()) return *cached;
    auto buffers = std::make_shared<Buffers>();
    const MeshData& data = mesh.Data();
    std::vector<Vec3> made;
    std::vector<Vertex> vertices;
    Convert(data, NormalsOf(data, made), vertices);
    buffers->Upload(vertices, data.indices);
    buffers->subMeshes = data.subMeshes;
    // A mesh without sub-meshes is drawn as one part over all its indices: 36 indices give {0,
    // 36}.
    if (buffers->subMeshes.empty()) buffers->subMeshes.push_back({0, static_cast<std::uint32_t>(data.indices.size())});
    mesh.renderCache = buffers;
    return *buffers;
}

void AppendMesh(const MeshData& mesh, MeshData::SubMesh part, const Mat4& matrix, std::vector<Vertex>& vertices,
                std::vector<std::uint32_t>& indices) {
    std::vector<Vec3> made;
    const std::vector<Vec3>& normals = NormalsOf(mesh, made);
    // Under uneven scaling the matrix itself would tilt normals off their surface. With a scale of
    // (2, 1, 1), the normal direction (1, 1, 0) has to become (0.5, 1, 0), which the inverse
    // transpose yields before normalising.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(matrix));
    const bool mirrored = IsMirrored(matrix);
    // Taken before the insert: the mesh's index 5 becomes 105 when 100 vertices are already there.
    // All the mesh's vertices are added, even if `part` uses few of them, so that this one offset
    // fits every index.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    std::vector<Vertex> converted;
    Convert(mesh, normals, converted);
    for (Vertex& vertex : converted) {
        vertex.position = TransformPoint(matrix, vertex.position);
        vertex.normal = Normalized(normalMatrix * vertex.normal);
    }
    vertices.insert(vertices.end(), converted.begin(), converted.end());
    for (std::uint32_t i = part.first; i + 2 < part.first + part.count; i += 3) {
        indices.push_back(base + mesh.indices[i]);
        // Mirroring reverses the winding, so the last two corners trade places: 0, 1, 2 is written
        // as 0, 2, 1.
        indices.push_back(base + mesh.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + mesh.indices[mirrored ? i + 1 : i + 2]);
    }
}

namespace {

/// Each mipmap below the picture's own, each pixel the mean of the (up to) four beneath it. Made here because the
/// rasteriser compiles code of its own to make them for each new shape of picture, which would stall the first
/// frame that shows one.
void UploadMipmaps(const Texture& texture) {
    // Needs the texture bound and the tight unpacking that BindTexture sets. The chain must go
    // down to 1 × 1, since a mipmap filter treats a texture with levels missing as incomplete; 5 ×
    // 3 gives 2 × 1, then 1 × 1.
    int width = texture.Width(), height = texture.Height();
    const std::uint8_t* above = texture.Pixels().data();
    std::vector<std::uint8_t> below, kept;
    for (int level = 1; width > 1 || height > 1; ++level) {
        const int half = std::max(width / 2, 1), halfHeight = std::max(height / 2, 1);
        below.resize(std::size_t(half) * std::size_t(halfHeight) * 4);
        for (int y = 0; y < halfHeight; ++y) {
            // The clamps matter once a side has shrunk to one pixel: its only row or column is
            // then counted twice, which keeps the mean right.
            const std::uint8_t* rows[2] = {
                &above[std::size_t(std::min(2 * y, height - 1)) * std::size_t(width) * 4],
                &above[std::size_t(std::min(2 * y + 1, height - 1)) * std::size_t(width) * 4]};
            std::uint8_t* out = &below[std::size_t(y) * std::size_t(half) * 4];
            for (int x = 0; x < half; ++x) {
                const std::size_t left = std::size_t(std::min(2 * x, width - 1)) * 4;
                const std::size_t right = std::size_t(std::min(2 * x + 1, width - 1)) * 4;
                for (std::size_t channel = 0; channel < 4; ++channel) {
                    const int sum = rows[0][left + channel] + rows[0][right + channel] + rows[1][left + channel] +
                                    rows[1][right + channel];
                    // Adding 2 rounds to the nearest: a sum of 7, mean 1.75, gives 2.
                    out[std::size_t(x) * 4 + channel] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, half, halfHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
        // The level just made becomes the source of the next. Swapping keeps it in `kept`, so
        // resizing `below` cannot disturb what `above` points to.
        kept.swap(below);
        above = kept.data();
        width = half;
        height = halfHeight;
    }
}

}  // namespace

void BindTexture(const Texture& texture) {
    auto* object = static_cast<TextureObject*>(texture.renderCache.get());
    if (!object || object->generation != generation) {
        auto made = std::make_shared<TextureObject>();
        made->generation = generation;
        glGenTextures(1, &made->id);
        ++liveObjects;
        glBindTexture(GL_TEXTURE_2D, made->id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.Pixels().data());
        // Mipmaps of the nearest level only: the software rasteriser pays for each level it blends.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.Smooth() ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.Smooth() ? GL_LINEAR : GL_NEAREST);
        if (texture.Smooth()) UploadMipmaps(texture);
        // The whole picture has just been sent, so its pending changes are taken and dropped; the
        // revision check below then finds nothing left to do.
        made->revision = texture.Revision();
        made->repeats = !texture.Repeats();  // sets the wrap below
        texture.TakeChanges();
        object = made.get();
        texture.renderCache = made;
    } else {
        glBindTexture(GL_TEXTURE_2D, object->id);
    }
    if (object->revision != texture.Revision()) {
        const Texture::Block block = texture.TakeChanges();
        if (!block.Empty()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Lets OpenGL read the block straight out of the full picture. For a block at (8, 2)
            // in a picture 64 wide, reading starts at pixel 2 × 64 + 8 = 136 and moves on 64
            // pixels a row.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, block.x);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, block.y);
            glTexSubImage2D(GL_TEXTURE_2D, 0, block.x, block.y, block.width, block.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            texture.Pixels().data());
            // This state is shared by all uploads, and UploadMipmaps relies on tightly packed
            // rows.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            if (texture.Smooth()) glGenerateMipmap(GL_TEXTURE_2D);
        }
        object->revision = texture.Revision();
    }
    if (object->repeats != texture.Repeats()) {
        object->repeats = texture.Repeats();
        const GLint wrap = object->repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
}

}  // namespace dustline::Gpu
