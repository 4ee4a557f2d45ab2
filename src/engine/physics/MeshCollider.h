#pragma once

#include <memory>

#include "engine/geometry/Mesh.h"
#include "engine/physics/Collider.h"

namespace dustline {

/// The triangles of a mesh, both sides solid. On a moving body it is its convex hull.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh);
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

    ColliderShape Shape() const override;
    void Describe(Members& members) override;

private:
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace dustline
