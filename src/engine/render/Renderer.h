#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace dustline {

/// Something that draws itself in the world with materials.
class Renderer : public Component {
public:
    /// One a sub-mesh; the last one serves the sub-meshes beyond the list.
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;
    /// A detail (a small prop) is drawn only within the quality level's detail distance.
    bool detail = false;
    /// Not drawn below this quality level.
    int minimumQuality = 0;

    void Describe(Members& members) override;

    /// Null when it has none.
    const std::shared_ptr<Material>& GetMaterial(int index = 0) const;
    /// This renderer's own copy of a material, made on first use, so that changing it changes no other object.
    Material& OwnMaterial(int index = 0);
    /// In world space, from its transform; empty when it draws nothing.
    virtual Bounds WorldBounds() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<const Material*> owned_;  // the copies that this renderer made for itself
};

/// Draws a mesh where its transform says, mirrored or not.
class MeshRenderer final : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    /// A simpler shape drawn instead of `mesh` beyond `distantFrom`, where its detail would not show.
    std::shared_ptr<Mesh> distantMesh;
    float distantFrom = 150;  // m

    /// What is drawn at that distance from the camera.
    const std::shared_ptr<Mesh>& MeshAt(float distance) const {
        return distantMesh && distance > distantFrom ? distantMesh : mesh;
    }

    void Describe(Members& members) override;
    Bounds WorldBounds() const override;
};

/// A picture on a flat quad in the world, facing its forward axis or, as a billboard, the camera.
class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<Texture> sprite;
    Vec4 uvRect{0, 0, 1, 1};  // x, y, width, height of the part of the picture shown
    Color color;
    Vec2 size{1, 1};         // m
    Vec2 pivot{0.5f, 0.5f};  // in the quad, from its lower left
    bool billboard = false;
    bool flipX = false;
    /// Among transparent things at the same distance, higher orders are drawn later.
    int sortingOrder = 0;

    void Describe(Members& members) override;
    Bounds WorldBounds() const override;
};

}  // namespace dustline
