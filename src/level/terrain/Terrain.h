#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

class Mesh;

/// Ground made from a grid of heights, with up to four paint layers blended across it by an alpha map. Heights are
/// parts of `size.y`, from 0 to 1; sample (0, 0) lies at the object's origin and the grid spreads over `size.x`
/// along x and `size.z` along z. It draws and collides as one mesh, made again whenever heights or paint change.
class Terrain final : public Component {
public:
    static constexpr int kLayers = 4;

    int heightmapWidth = 65, heightmapHeight = 65;  // samples along x and z
    int alphamapWidth = 64, alphamapHeight = 64;    // cells along x and z
    Vec3 size{500, 100, 500};                       // m
    /// The colour of each paint layer.
    std::vector<Color> layerColors{Color{0.62f, 0.45f, 0.32f, 1}, Color{0.86f, 0.70f, 0.50f, 1},
                                   Color{0.55f, 0.60f, 0.35f, 1}, Color{0.95f, 0.95f, 0.92f, 1}};

    /// The sample at x (0 to width - 1) and z (0 to height - 1).
    float Height(int x, int z) const;
    /// A block of `width` by `height` samples, indexed [x * height + z], put in from the sample at (x0, z0); what
    /// falls outside the grid is left out.
    void SetHeights(int x0, int z0, int width, int height, const std::vector<float>& values);
    /// The weight of a layer in a cell.
    float Alpha(int x, int z, int layer) const;
    /// A block of cells, indexed [(x * height + z) * layers + layer], from the cell at (x0, z0). Layers beyond the
    /// terrain's four are left out.
    void SetAlphamaps(int x0, int z0, int width, int height, int layers, const std::vector<float>& values);

    /// The surface's normal at a point given as parts (0 to 1) of the grid along x and z, blended between samples.
    Vec3 GetInterpolatedNormal(float u, float v) const;
    /// The slope there, in degrees from level.
    float GetSteepness(float u, float v) const;
    /// The world height of the surface at a world point's x and z.
    float SampleHeight(Vec3 world) const;

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    /// Makes the mesh afresh; the setters do it themselves.
    void Rebuild();

    void Describe(Members& members) override;

protected:
    void OnCreate() override;

private:
    void Fit();
    float Sample(float u, float v) const;

    std::vector<float> heights_;
    std::vector<float> alphas_;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace dustline
