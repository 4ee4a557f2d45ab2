/*
 * Checks, merges and computes mesh data, and converts it to and from binary glTF. `EncodeGlb`
 * gathers its arrays through `Writer`; `DecodeGlb` lets tinygltf parse the container, then
 * `ReadModel` fetches each array through `Reader`, which checks ranges before it hands out bytes.
 * Both directions apply the same mirroring of x, flip of v and swap of two triangle corners, so a
 * change to one needs the matching change in the other. `Mesh` takes its data only through
 * `SetData`, which validates it, computes the bounds and drops the derived caches.
 */
#include "engine/geometry/Mesh.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"

namespace dustline {

// Counts every position, also those that no triangle uses. Without positions the bounds stay as
// constructed, a case that `EncodeGlb` tests for with `Empty()`.
Bounds MeshData::ComputeBounds() const {
    Bounds bounds;
    for (Vec3 p : positions) bounds.Add(p);
    return bounds;
}

// Sums the face normals at each vertex, then normalises the sums. Faces that share a vertex index
// are smoothed together; vertices that merely lie at the same place keep separate normals. One or
// two indices left over at the end are ignored.
void MeshData::RecomputeNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size())
            throw Error("a triangle refers to vertex {} of {}", std::max({a, b, c}), positions.size());
        // Unnormalised, so that large faces weigh more than slivers.
        Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product's length is twice the triangle's area, which is what gives the
        // weighting.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& n : normals) n = Normalized(n);
}

namespace {

/// Each attribute is empty or has one entry per position.
void CheckAttributes(const MeshData& mesh) {
    const std::size_t count = mesh.positions.size();
    if ((!mesh.normals.empty() && mesh.normals.size() != count) || (!mesh.uvs.empty() && mesh.uvs.size() != count) ||
        (!mesh.colors.empty() && mesh.colors.size() != count))
        throw Error("a mesh of {} positions has {} normals, {} uvs and {} colours", count, mesh.normals.size(),
                    mesh.uvs.size(), mesh.colors.size());
}

// Only ever grows the vector. `Append` calls it before and after inserting: with 4 old and 3 new
// vertices, the first call fills 4 entries if this mesh had none, and the second fills up to 7 if
// the other had none.
template <class T>
void PadTo(std::vector<T>& values, std::size_t size, T fill) {
    if (values.size() < size) values.resize(size, fill);
}

}  // namespace

// An attribute that only one side has is made up for the other, because each array must end up
// empty or as long as `positions`. Normals are computed, uvs become zero and colours white.
void MeshData::Append(const MeshData& other, const Mat4& matrix) {
    CheckAttributes(*this);
    CheckAttributes(other);
    // The number of vertices before the merge: it is the offset for the added indices, so it must
    // be taken before `positions` grows.
    const std::size_t base = positions.size();
    const std::size_t total = base + other.positions.size();
    const bool wantNormals = !normals.empty() || !other.normals.empty();
    const bool wantUvs = !uvs.empty() || !other.uvs.empty();
    const bool wantColors = !colors.empty() || !other.colors.empty();

    // Has to run while `positions` and `indices` still hold this mesh alone. Later, the new
    // vertices would get normals here and then a second set from the source.
    if (wantNormals && normals.empty() && base > 0) RecomputeNormals();
    MeshData derived;
    const MeshData* source = &other;
    if (wantNormals && other.normals.empty() && !other.positions.empty()) {
        // `other` is const, so its normals are computed on a copy, which is made only when they
        // are missing.
        derived = other;
        derived.RecomputeNormals();
        source = &derived;
    }

    positions.reserve(total);
    for (Vec3 p : source->positions) positions.push_back(TransformPoint(matrix, p));
    if (wantNormals) {
        // The inverse transpose keeps normals perpendicular under uneven scaling. With x scaled by
        // 2, the slope along (1, -1, 0) turns to (2, -1, 0) and its normal (1, 1, 0) to (0.5, 1,
        // 0), whose dot product with the slope is still 0.
        const Mat4 normalMatrix = glm::transpose(Inverse(matrix));
        for (Vec3 n : source->normals) normals.push_back(Normalized(TransformVector(normalMatrix, n)));
    }
    if (wantUvs) {
        PadTo(uvs, base, Vec2(0));
        uvs.insert(uvs.end(), source->uvs.begin(), source->uvs.end());
        PadTo(uvs, total, Vec2(0));
    }
    if (wantColors) {
        PadTo(colors, base, kWhite);
        colors.insert(colors.end(), source->colors.begin(), source->colors.end());
        PadTo(colors, total, kWhite);
    }

    // A mirror image would face inwards with its winding kept.
    const bool mirrored = IsMirrored(matrix);
    indices.reserve(indices.size() + source->indices.size());
    for (std::size_t i = 0; i + 2 < source->indices.size(); i += 3) {
        // The other mesh counts its vertices from 0; with 4 vertices here already, its index 2
        // becomes 6.
        auto a = std::uint32_t(base + source->indices[i]);
        auto b = std::uint32_t(base + source->indices[i + 1]);
        auto c = std::uint32_t(base + source->indices[i + 2]);
        indices.push_back(a);
        indices.push_back(mirrored ? c : b);
        indices.push_back(mirrored ? b : c);
    }
    // The old ranges would leave out the added indices, while an empty list stands for all of
    // them.
    subMeshes.clear();
}

// glTF is right-handed with x to the left and counter-clockwise fronts, its colours are linear and its pictures
// start at the top. Mirroring x and reversing each triangle converts between it and our space.
namespace {

constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;

// The sRGB curve, with its straight piece near black: 0.5 on screen is about 0.214 in linear
// light. `ToScreen` is the inverse. Alpha is passed through neither.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToScreen(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; }

// Builds a model with a single buffer. Each call of `Add` appends one array to it, along with a
// buffer view and an accessor of its own.
class Writer {
public:
    tinygltf::Model model;

    // `Add` writes to `buffers[0]`, so that buffer has to exist from the start.
    Writer() { model.buffers.emplace_back(); }

    /// Returns the accessor's index.
    template <class T>
    int Add(const std::vector<T>& values, int componentType, int type, int target) {
        auto& data = model.buffers[0].data;
        while (data.size() % 4 != 0) data.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(T);
        view.target = target;
        // The values are copied as they lie in memory, so `T` must be tightly packed: a `Vec3` has
        // to be exactly three floats.
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);
        model.bufferViews.push_back(view);

        tinygltf::Accessor accessor;
        accessor.bufferView = int(model.bufferViews.size()) - 1;
        accessor.byteOffset = 0;
        accessor.componentType = componentType;
        accessor.count = values.size();
        accessor.type = type;
        model.accessors.push_back(accessor);
        return int(model.accessors.size()) - 1;
    }
};

}  // namespace

// Vertex arrays are written once and shared by all primitives; only the index arrays are separate.
// `ReadModel` recognises the shared position accessor and so does not duplicate the vertices when
// reading back.
std::string EncodeGlb(const MeshData& mesh) {
    const std::size_t count = mesh.positions.size();
    CheckAttributes(mesh);

    Writer writer;
    std::map<std::string, int> attributes;

    std::vector<Vec3> positions(mesh.positions);
    for (Vec3& p : positions) p.x = -p.x;
    const int positionAccessor = writer.Add(positions, kFloat, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
    // glTF requires the extent of the positions. Mirroring swaps the ends of x: a range from 1 to
    // 3 becomes -3 to -1, so the new minimum is the negated old maximum.
    Bounds bounds = mesh.ComputeBounds();
    if (!bounds.Empty()) {
        writer.model.accessors[positionAccessor].minValues = {-bounds.max.x, bounds.min.y, bounds.min.z};
        writer.model.accessors[positionAccessor].maxValues = {-bounds.min.x, bounds.max.y, bounds.max.z};
    }
    attributes["POSITION"] = positionAccessor;
    if (!mesh.normals.empty()) {
        std::vector<Vec3> normals(mesh.normals);
        for (Vec3& n : normals) n.x = -n.x;
        attributes["NORMAL"] = writer.Add(normals, kFloat, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    if (!mesh.uvs.empty()) {
        std::vector<Vec2> uvs(mesh.uvs);
        // Moves the origin from the lower left to the upper left: 0.25 becomes 0.75. The same
        // formula undoes it in `ReadModel`.
        for (Vec2& uv : uvs) uv.y = 1 - uv.y;
        attributes["TEXCOORD_0"] = writer.Add(uvs, kFloat, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    if (!mesh.colors.empty()) {
        std::vector<Vec4> colors;
        colors.reserve(count);
        for (Color c : mesh.colors) colors.emplace_back(ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a);
        attributes["COLOR_0"] = writer.Add(colors, kFloat, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
    }

    std::vector<MeshData::SubMesh> parts = mesh.subMeshes;
    // Filled in on the local copy, so that a mesh without sub-meshes still gets one primitive.
    if (parts.empty()) parts.push_back({0, std::uint32_t(mesh.indices.size())});
    tinygltf::Mesh out;
    for (const MeshData::SubMesh& part : parts) {
        // Widened before adding, since two 32-bit values could wrap around: 4,000,000,000 +
        // 1,000,000,000 would come out as 705,032,704 and might pass the comparison.
        if (std::size_t(part.first) + part.count > mesh.indices.size() || part.count % 3 != 0)
            throw Error("a sub-mesh of {} indices from {} does not fit {} indices", part.count, part.first,
                        mesh.indices.size());
        std::vector<std::uint32_t> indices;
        indices.reserve(part.count);
        for (std::uint32_t i = part.first; i < part.first + part.count; i += 3) {
            // Swaps the last two corners, so the triangle 5, 6, 7 is written as 5, 7, 6. Mirroring
            // x alone would turn its front to the back.
            for (int k : {0, 2, 1}) {
                std::uint32_t index = mesh.indices[i + k];
                if (index >= count) throw Error("a triangle refers to vertex {} of {}", index, count);
                indices.push_back(index);
            }
        }
        tinygltf::Primitive primitive;
        primitive.attributes = attributes;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.indices = writer.Add(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                                       TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        out.primitives.push_back(std::move(primitive));
    }

    tinygltf::Model& model = writer.model;
    model.meshes.push_back(std::move(out));
    tinygltf::Node node;
    // The node and the scene only serve to place the mesh in the file; `ReadModel` goes through
    // the meshes directly.
    node.mesh = 0;
    model.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.nodes.push_back(0);
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    model.asset.version = "2.0";
    model.asset.generator = "dustline-bake";

    std::ostringstream stream;
    tinygltf::TinyGLTF gltf;
    // The last two arguments ask for no pretty-printing and for the binary form.
    if (!gltf.WriteGltfSceneToStream(&model, stream, false, true)) throw Error("could not write a glTF mesh");
    return std::move(stream).str();
}

namespace {

/// The accessor's values as floats (or as integers for indices), after checking that they lie in the file.
class Reader {
public:
    // Keeps a reference, so the model must outlive the reader.
    explicit Reader(const tinygltf::Model& model) : model_(model) {}

    // `T` must consist of exactly `components` floats: the range check in `Locate` uses
    // `components`, whereas the copy uses `sizeof(T)`.
    template <class T>
    std::vector<T> Floats(int index, int type, int components) const {
        const tinygltf::Accessor& accessor = Get(index);
        if (accessor.type != type || accessor.componentType != kFloat)
            throw Error("accessor {} should hold {} floats a vertex", index, components);
        const auto [data, stride] = Locate(accessor, sizeof(float) * components);
        std::vector<T> values(accessor.count);
        // Copied bytewise, because neither the offset nor the stride from the file has to suit the
        // alignment of a float.
        for (std::size_t i = 0; i < accessor.count; ++i)
            std::memcpy(static_cast<void*>(&values[i]), data + i * stride, sizeof(T));
        return values;
    }

    // Widens 8, 16 and 32-bit indices to 32 bits. Whether they refer to existing vertices is for
    // the caller to check, as it knows the vertex count.
    std::vector<std::uint32_t> Indices(int index) const {
        const tinygltf::Accessor& accessor = Get(index);
        if (accessor.type != TINYGLTF_TYPE_SCALAR) throw Error("accessor {} holds no indices", index);
        std::size_t size = 0;
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
            default: throw Error("accessor {} holds indices of an unknown type", index);
        }
        const auto [data, stride] = Locate(accessor, size);
        std::vector<std::uint32_t> values(accessor.count);
        for (std::size_t i = 0; i < accessor.count; ++i) {
            const unsigned char* at = data + i * stride;
            if (size == 1) {
                values[i] = at[0];
            } else if (size == 2) {
                std::uint16_t v;
                std::memcpy(&v, at, 2);
                values[i] = v;
            } else {
                std::memcpy(&values[i], at, 4);
            }
        }
        return values;
    }

private:
    const tinygltf::Accessor& Get(int index) const {
        if (index < 0 || std::size_t(index) >= model_.accessors.size()) throw Error("there is no accessor {}", index);
        return model_.accessors[index];
    }

    // Follows accessor, buffer view and buffer, checking each reference, and returns the address
    // of the first element and the distance between elements. The address points into the model's
    // buffer.
    std::pair<const unsigned char*, std::size_t> Locate(const tinygltf::Accessor& accessor,
                                                        std::size_t elementSize) const {
        if (accessor.sparse.isSparse) throw Error("sparse accessors are not read");
        if (accessor.bufferView < 0 || std::size_t(accessor.bufferView) >= model_.bufferViews.size())
            throw Error("an accessor refers to buffer view {} of {}", accessor.bufferView, model_.bufferViews.size());
        const tinygltf::BufferView& view = model_.bufferViews[accessor.bufferView];
        if (view.buffer < 0 || std::size_t(view.buffer) >= model_.buffers.size())
            throw Error("a buffer view refers to buffer {} of {}", view.buffer, model_.buffers.size());
        const std::vector<unsigned char>& buffer = model_.buffers[view.buffer].data;
        // In glTF a stride of 0 means that the elements follow each other without gaps.
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
        // The second test subtracts rather than adds, so that a huge length cannot wrap around.
        // The first test makes sure that the subtraction cannot either.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
            throw Error("a buffer view runs past the end of its buffer");
        if (accessor.count > 0) {
            // The last element needs only its own size, not a whole stride. Three elements of 12
            // bytes with stride 16 from offset 4 end at 4 + 2 * 16 + 12 = 48.
            const std::size_t end = accessor.byteOffset + (accessor.count - 1) * stride + elementSize;
            if (stride < elementSize || end > view.byteLength || end < accessor.byteOffset)
                throw Error("an accessor of {} values runs past the end of its buffer view", accessor.count);
        }
        return {buffer.data() + view.byteOffset + accessor.byteOffset, stride};
    }

    const tinygltf::Model& model_;
};

// Joins all primitives of all meshes into one mesh with a sub-mesh for each. Nodes are not looked
// at, so their transforms have no effect. The first pass finds which attributes occur anywhere,
// because primitives that lack one must then be filled up to keep the arrays equally long.
MeshData ReadModel(const tinygltf::Model& model) {
    Reader reader(model);
    MeshData mesh;
    bool anyNormals = false, anyUvs = false, anyColors = false;
    for (const tinygltf::Mesh& m : model.meshes) {
        for (const tinygltf::Primitive& p : m.primitives) {
            anyNormals |= p.attributes.contains("NORMAL");
            anyUvs |= p.attributes.contains("TEXCOORD_0");
            anyColors |= p.attributes.contains("COLOR_0");
        }
    }

    // Primitives that share their vertices share them here too.
    std::map<int, std::pair<std::uint32_t, std::uint32_t>> verticesOf;  // first and count, by accessor
    for (const tinygltf::Mesh& m : model.meshes) {
        for (const tinygltf::Primitive& p : m.primitives) {
            // tinygltf uses -1 for a mode that is not set, and glTF's default is triangles.
            if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) throw Error("only triangles are read");
            auto position = p.attributes.find("POSITION");
            if (position == p.attributes.end()) throw Error("a primitive has no positions");
            // The first primitive with a given position accessor adds the vertices and also
            // decides their normals, uvs and colours. If it brings 4 vertices, it is entered as
            // (0, 4), and the next new accessor starts at 4. The count is 0 until the vertices
            // have been read.
            auto [known, added] = verticesOf.try_emplace(position->second, std::uint32_t(mesh.positions.size()), 0);
            if (added) {
                std::vector<Vec3> positions = reader.Floats<Vec3>(position->second, TINYGLTF_TYPE_VEC3, 3);
                const std::size_t count = positions.size();
                for (Vec3& v : positions) mesh.positions.emplace_back(-v.x, v.y, v.z);
                auto attribute = [&](const char* name) {
                    auto found = p.attributes.find(name);
                    return found == p.attributes.end() ? -1 : found->second;
                };
                // A shorter or longer array would shift the attributes of all vertices that
                // follow, so it is refused.
                auto checked = [&](auto values, const char* name) {
                    if (values.size() != count)
                        throw Error("{} has {} values for {} positions", name, values.size(), count);
                    return values;
                };
                if (int a = attribute("NORMAL"); a >= 0) {
                    for (Vec3 n : checked(reader.Floats<Vec3>(a, TINYGLTF_TYPE_VEC3, 3), "NORMAL"))
                        mesh.normals.emplace_back(-n.x, n.y, n.z);
                } else if (anyNormals) {
                    // Earlier vertices have their normals already, so growing to the full size
                    // fills just the ones added now. The uvs and colours below work the same way.
                    mesh.normals.resize(mesh.positions.size(), kUp);
                }
                if (int a = attribute("TEXCOORD_0"); a >= 0) {
                    for (Vec2 uv : checked(reader.Floats<Vec2>(a, TINYGLTF_TYPE_VEC2, 2), "TEXCOORD_0"))
                        mesh.uvs.emplace_back(uv.x, 1 - uv.y);
                } else if (anyUvs) {
                    mesh.uvs.resize(mesh.positions.size(), Vec2(0));
                }
                if (int a = attribute("COLOR_0"); a >= 0) {
                    // The type decides between colours without alpha, which become opaque, and
                    // colours with it. `Floats` raises an error for components that are not
                    // floats.
                    const tinygltf::Accessor& accessor = model.accessors.at(a);
                    if (accessor.type == TINYGLTF_TYPE_VEC3) {
                        for (Vec3 c : checked(reader.Floats<Vec3>(a, TINYGLTF_TYPE_VEC3, 3), "COLOR_0"))
                            mesh.colors.push_back({ToScreen(c.x), ToScreen(c.y), ToScreen(c.z), 1});
                    } else {
                        for (Vec4 c : checked(reader.Floats<Vec4>(a, TINYGLTF_TYPE_VEC4, 4), "COLOR_0"))
                            mesh.colors.push_back({ToScreen(c.x), ToScreen(c.y), ToScreen(c.z), c.w});
                    }
                } else if (anyColors) {
                    mesh.colors.resize(mesh.positions.size(), kWhite);
                }
                known->second.second = std::uint32_t(count);
            }
            // The file counts indices within the primitive's own vertices, so they are compared
            // with `limit` first and moved by `base` afterwards.
            const auto [base, limit] = known->second;

            std::vector<std::uint32_t> indices;
            if (p.indices >= 0) {
                indices = reader.Indices(p.indices);
            } else {
                // Without indices, glTF takes the vertices in their order, three to a triangle.
                for (std::uint32_t i = 0; i < limit; ++i) indices.push_back(i);
            }
            if (indices.size() % 3 != 0) throw Error("a primitive has {} indices, not whole triangles", indices.size());
            // Created before the indices are appended, so that `first` is where they will start.
            MeshData::SubMesh part{std::uint32_t(mesh.indices.size()), std::uint32_t(indices.size())};
            for (std::size_t i = 0; i < indices.size(); i += 3) {
                // The same swap as in `EncodeGlb`; done twice, it restores the original order.
                for (int k : {0, 2, 1}) {
                    if (indices[i + k] >= limit)
                        throw Error("a triangle refers to vertex {} of {}", indices[i + k], limit);
                    mesh.indices.push_back(base + indices[i + k]);
                }
            }
            mesh.subMeshes.push_back(part);
        }
    }
    // A single sub-mesh covers all the indices, which an empty list expresses too. A mesh encoded
    // without sub-meshes thus comes back without them.
    if (mesh.subMeshes.size() == 1) mesh.subMeshes.clear();
    return mesh;
}

}  // namespace

// The upper limit is there because tinygltf takes the length as an unsigned int, to which a larger
// size would be cut down.
MeshData DecodeGlb(std::string_view bytes) {
    tinygltf::Model model;
    tinygltf::TinyGLTF gltf;
    std::string error, warning;
    if (bytes.size() < 20 || bytes.size() > 0xffffffffu ||
        !gltf.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   unsigned(bytes.size())))
        throw Error("not a binary glTF file{}{}", error.empty() ? "" : ": ", error);
    return ReadModel(model);
}

std::shared_ptr<Mesh> Mesh::Decode(const AssetFile& file) {
    try {
        return std::make_shared<Mesh>(DecodeGlb(file.bytes));
    } catch (const std::exception& error) {
        // The decoder does not know which file it reads, so the name is put in front here. This
        // covers errors from `SetData` as well, which the constructor calls.
        throw Error("{}{}: {}", file.id, kExtension, error.what());
    }
}

// Checks everything before it changes any member, so after an error the mesh still has its old
// data, bounds and caches.
void Mesh::SetData(MeshData data) {
    const std::size_t count = data.positions.size();
    CheckAttributes(data);
    for (std::uint32_t index : data.indices) {
        if (index >= count) throw Error("a triangle refers to vertex {} of {}", index, count);
    }
    if (data.indices.size() % 3 != 0) throw Error("a mesh has {} indices, not whole triangles", data.indices.size());
    for (const MeshData::SubMesh& part : data.subMeshes) {
        if (std::size_t(part.first) + part.count > data.indices.size())
            throw Error("a sub-mesh of {} indices from {} does not fit {} indices", part.count, part.first,
                        data.indices.size());
    }
    // Keeps the promise that `Data().subMeshes` is never empty, even for a mesh without indices,
    // which gets a range of 0.
    if (data.subMeshes.empty()) data.subMeshes.push_back({0, std::uint32_t(data.indices.size())});
    data_ = std::move(data);
    // Reads `data_`, not `data`, which has just been moved from.
    bounds_ = data_.ComputeBounds();
    renderCache.reset();
    physicsCache.reset();
}

}  // namespace dustline
