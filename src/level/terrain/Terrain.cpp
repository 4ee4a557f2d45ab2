/*
 * Keeps two flat arrays, heights and paint weights, and turns them into one mesh with a vertex for
 * each height sample. Both arrays run z fastest within x, and the vertices follow the same order
 * as the heights. `Fit` has to size the arrays before anything indexes them, so `Rebuild` calls it
 * ahead of each new mesh. The setters copy a block in and rebuild at once. Queries for height,
 * normal and slope go through `Sample`, which reads the heights and not the mesh.
 */
#include "level/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"

namespace dustline {
namespace {

const Registered<Terrain> kTerrain;

// Beyond this many samples a side the grid would be too heavy to draw.
constexpr int kMaxSamples = 1025;

}  // namespace

void Terrain::OnCreate() {
    Fit();
    Rebuild();
}

void Terrain::Fit() {
    // Two samples at least: the mesh and the queries divide by the count less one.
    heightmapWidth = std::clamp(heightmapWidth, 2, kMaxSamples);
    heightmapHeight = std::clamp(heightmapHeight, 2, kMaxSamples);
    alphamapWidth = std::clamp(alphamapWidth, 1, kMaxSamples);
    alphamapHeight = std::clamp(alphamapHeight, 1, kMaxSamples);
    heights_.resize(std::size_t(heightmapWidth) * std::size_t(heightmapHeight), 0.0f);
    const std::size_t cells = std::size_t(alphamapWidth) * std::size_t(alphamapHeight);
    // A changed number of weights drops all the paint and gives layer 0 the full weight in each
    // cell; the same number keeps the paint.
    if (alphas_.size() != cells * kLayers) {
        alphas_.assign(cells * kLayers, 0.0f);
        for (std::size_t cell = 0; cell < cells; ++cell) alphas_[cell * kLayers] = 1;
    }
}

// Positions beyond the grid take the nearest edge sample. With 65 samples along z, (2, 3) lies at
// 2 * 65 + 3 = 133.
float Terrain::Height(int x, int z) const {
    x = std::clamp(x, 0, heightmapWidth - 1);
    z = std::clamp(z, 0, heightmapHeight - 1);
    return heights_[std::size_t(x) * std::size_t(heightmapHeight) + std::size_t(z)];
}

void Terrain::SetHeights(int x0, int z0, int width, int height, const std::vector<float>& values) {
    // A negative side counts as 0 here, and the loops below then copy nothing. A block of 2 by 3
    // needs 6 values; spare ones are ignored.
    if (values.size() < std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)))
        throw Error("{} heights are too few for a block of {} by {}", values.size(), width, height);
    for (int x = 0; x < width; ++x) {
        for (int z = 0; z < height; ++z) {
            const int gx = x0 + x, gz = z0 + z;
            if (gx < 0 || gz < 0 || gx >= heightmapWidth || gz >= heightmapHeight) continue;
            // The grid steps by its own height and the block by the block's, so the two indices
            // differ even when x0 and z0 are 0.
            heights_[std::size_t(gx) * std::size_t(heightmapHeight) + std::size_t(gz)] =
                values[std::size_t(x) * std::size_t(height) + std::size_t(z)];
        }
    }
    Rebuild();
}

float Terrain::Alpha(int x, int z, int layer) const {
    x = std::clamp(x, 0, alphamapWidth - 1);
    z = std::clamp(z, 0, alphamapHeight - 1);
    layer = std::clamp(layer, 0, kLayers - 1);
    return alphas_[(std::size_t(x) * std::size_t(alphamapHeight) + std::size_t(z)) * kLayers + std::size_t(layer)];
}

void Terrain::SetAlphamaps(int x0, int z0, int width, int height, int layers, const std::vector<float>& values) {
    if (layers < 1 ||
        values.size() < std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * std::size_t(layers))
        throw Error("{} weights are too few for a block of {} by {} in {} layers", values.size(), width, height,
                    layers);
    for (int x = 0; x < width; ++x) {
        for (int z = 0; z < height; ++z) {
            const int gx = x0 + x, gz = z0 + z;
            if (gx < 0 || gz < 0 || gx >= alphamapWidth || gz >= alphamapHeight) continue;
            for (int layer = 0; layer < std::min(layers, kLayers); ++layer) {
                // A stored cell has `kLayers` weights, a given one `layers`. With 64 cells along
                // z, cell (1, 2) keeps layer 3 at (1 * 64 + 2) * 4 + 3 = 267. If only two layers
                // are given, the weights of the other two stay as they were.
                alphas_[(std::size_t(gx) * std::size_t(alphamapHeight) + std::size_t(gz)) * kLayers +
                        std::size_t(layer)] =
                    values[(std::size_t(x) * std::size_t(height) + std::size_t(z)) * std::size_t(layers) +
                           std::size_t(layer)];
            }
        }
    }
    Rebuild();
}

float Terrain::Sample(float u, float v) const {
    const float fx = std::clamp(u, 0.0f, 1.0f) * float(heightmapWidth - 1);
    const float fz = std::clamp(v, 0.0f, 1.0f) * float(heightmapHeight - 1);
    // The cell's lower corner stops one short of the last sample, so that x + 1 and z + 1 exist.
    // With 65 samples, u = 1 gives fx = 64, x = 63 and tx = 1, which is exactly the last sample.
    const int x = std::min(int(fx), heightmapWidth - 2), z = std::min(int(fz), heightmapHeight - 2);
    const float tx = fx - float(x), tz = fz - float(z);
    const float near = Height(x, z) + (Height(x + 1, z) - Height(x, z)) * tx;
    const float far = Height(x, z + 1) + (Height(x + 1, z + 1) - Height(x, z + 1)) * tx;
    return (near + (far - near) * tz) * size.y;
}

Vec3 Terrain::GetInterpolatedNormal(float u, float v) const {
    // One sample step to each side. With 65 samples over 500 m the two points are 2 / 64 * 500 =
    // 15.625 m apart, so a rise of 15.625 m between them is a slope of 1 and, if z is level, 45
    // degrees of steepness.
    const float du = 1.0f / float(heightmapWidth - 1), dv = 1.0f / float(heightmapHeight - 1);
    const float dx = (Sample(u + du, v) - Sample(u - du, v)) / (2 * du * size.x);
    const float dz = (Sample(u, v + dv) - Sample(u, v - dv)) / (2 * dv * size.z);
    return glm::normalize(Vec3(-dx, 1, -dz));
}

float Terrain::GetSteepness(float u, float v) const {
    const Vec3 normal = GetInterpolatedNormal(u, v);
    // Rounding can leave y of a unit vector just above 1, where acos would give NaN.
    return float(std::acos(std::clamp(double(normal.y), -1.0, 1.0)) * 180.0 / 3.14159265358979323846);
}

float Terrain::SampleHeight(Vec3 world) const {
    const Mat4& matrix = GetTransform().LocalToWorld();
    const Vec3 local = TransformPoint(glm::inverse(matrix), world);
    // The point's own height is dropped for the surface's, in local space, and the result goes
    // back through the same matrix. Points off the terrain get the height of its nearest edge.
    const Vec3 surface(local.x, Sample(local.x / size.x, local.z / size.z), local.z);
    return TransformPoint(matrix, surface).y;
}

void Terrain::Rebuild() {
    // The sizes are public fields and may have changed since the last mesh, so the arrays are
    // fitted before they are read.
    Fit();
    MeshData data;
    const int w = heightmapWidth, h = heightmapHeight;
    data.positions.reserve(std::size_t(w) * std::size_t(h));
    data.colors.reserve(data.positions.capacity());
    data.uvs.reserve(data.positions.capacity());
    for (int x = 0; x < w; ++x) {
        for (int z = 0; z < h; ++z) {
            const float u = float(x) / float(w - 1), v = float(z) / float(h - 1);
            data.positions.emplace_back(u * size.x, Height(x, z) * size.y, v * size.z);
            data.uvs.emplace_back(u, v);
            // The last sample has u = 1, which would land on cell 64 of 64; it is held to 63.
            const int ax = std::min(int(u * float(alphamapWidth)), alphamapWidth - 1);
            const int az = std::min(int(v * float(alphamapHeight)), alphamapHeight - 1);
            Color color{0, 0, 0, 1};
            float total = 0;
            for (int layer = 0; layer < kLayers; ++layer) {
                const float weight = std::max(0.0f, Alpha(ax, az, layer));
                // A layer without a colour paints white.
                const Color& paint =
                    std::size_t(layer) < layerColors.size() ? layerColors[std::size_t(layer)] : Color{1, 1, 1, 1};
                color.r += paint.r * weight;
                color.g += paint.g * weight;
                color.b += paint.b * weight;
                total += weight;
            }
            // Weights need not add up to 1: 1 and 3 blend as a quarter and three quarters. Where
            // all are 0 the vertex stays black.
            if (total > 0) {
                color.r /= total;
                color.g /= total;
                color.b /= total;
            }
            data.colors.push_back(color);
        }
    }
    // Facing up: clockwise as a camera above sees them, as the engine draws front faces.
    for (int x = 0; x + 1 < w; ++x) {
        for (int z = 0; z + 1 < h; ++z) {
            // Matches the order in which the vertices were added. With h = 65 the first square has
            // corners 0, 1, 66 and 65, and becomes the triangles 0, 1, 66 and 0, 66, 65.
            const auto at = [h](int i, int j) { return std::uint32_t(i * h + j); };
            data.indices.insert(data.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            data.indices.insert(data.indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    }
    data.RecomputeNormals();
    mesh_ = std::make_shared<Mesh>(std::move(data));
    // Renderer and collider are both optional, and share the one mesh so that what is seen and
    // what is hit agree.
    if (Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>()) renderer->mesh = mesh_;
    if (Ref<MeshCollider> collider = Owner().Get<MeshCollider>()) collider->SetMesh(mesh_);
}

void Terrain::Describe(Members& members) {
    members.Field("heightmapWidth", heightmapWidth);
    members.Field("heightmapHeight", heightmapHeight);
    members.Field("alphamapWidth", alphamapWidth);
    members.Field("alphamapHeight", alphamapHeight);
    members.Field("size", size);
    members.Field("layerColors", layerColors);
}

}  // namespace dustline
