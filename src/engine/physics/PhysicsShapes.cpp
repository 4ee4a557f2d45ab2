/*
 * Builds Bullet collision shapes from collider descriptions and splits matrices into position,
 * rotation and signed scale. The scale is baked into dimensions or vertices instead of being set
 * on the Bullet shape. Primitives and hulls are built anew on each call, while triangle meshes are
 * shared per mesh and scale through a cache hung on the mesh.
 */
#include "engine/physics/PhysicsShapes.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <vector>

#include "engine/geometry/Mesh.h"

namespace dustline {
namespace {

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }

// A triangle mesh with the mesh that it was made from, kept alive together.
struct TriangleShape {
    btTriangleMesh triangles;
    // Points into `triangles`, so it is declared after it and destroyed first.
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

// The shapes already made from one mesh, by scale.
struct MeshShapes {
    // Weak, so the cache never keeps a shape alive by itself.
    std::vector<std::pair<Vec3, std::weak_ptr<btCollisionShape>>> byScale;
};

std::shared_ptr<btCollisionShape> TriangleMesh(const Mesh& mesh, Vec3 scale) {
    auto cache = std::static_pointer_cast<MeshShapes>(mesh.physicsCache);
    if (!cache) {
        cache = std::make_shared<MeshShapes>();
        mesh.physicsCache = cache;
    }
    for (auto& [key, shape] : cache->byScale) {
        if (key == scale) {
            if (auto alive = shape.lock()) return alive;
        }
    }
    const MeshData& data = mesh.Data();
    auto built = std::make_shared<TriangleShape>();
    // Baking a mirror into the vertices turns the triangles over; swapping two corners turns them back.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    // An incomplete last triangle is dropped: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const Vec3 a = data.positions[data.indices[i]] * scale;
        Vec3 b = data.positions[data.indices[i + 1]] * scale;
        Vec3 c = data.positions[data.indices[i + 2]] * scale;
        // Two mirrored axes cancel out: scale (-1, -1, 1) has product 1 and keeps the order.
        if (mirrored) std::swap(b, c);
        built->triangles.addTriangle(Bt(a), Bt(b), Bt(c), false);
    }
    std::shared_ptr<btCollisionShape> shape;
    if (built->triangles.getNumTriangles() == 0) {
        shape = std::make_shared<btEmptyShape>();
    } else {
        built->shape = std::make_unique<btBvhTriangleMeshShape>(&built->triangles, true);
        // Points at the Bullet shape but owns the whole `TriangleShape`, so the triangles live as
        // long as any user.
        shape = std::shared_ptr<btCollisionShape>(built, built->shape.get());
    }
    // Also drops a dead entry for this same scale, which the lookup above passed over.
    std::erase_if(cache->byScale, [](const auto& entry) { return entry.second.expired(); });
    cache->byScale.emplace_back(scale, shape);
    return shape;
}

std::shared_ptr<btCollisionShape> Hull(const Mesh& mesh, Vec3 scale) {
    auto hull = std::make_shared<btConvexHullShape>();
    for (Vec3 position : mesh.Data().positions) hull->addPoint(Bt(position * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

}  // namespace

Placement Decompose(const Mat4& matrix) {
    glm::mat3 basis(matrix);
    Vec3 scale(glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2]));
    // Lengths lose the sign, so a mirror on any axis is moved to x and the rotation makes up the
    // difference: (1, -1, 1) becomes (-1, 1, 1) with a half turn about z.
    if (glm::determinant(basis) < 0) scale.x = -scale.x;
    for (int axis = 0; axis < 3; ++axis) basis[axis] = scale[axis] != 0 ? basis[axis] / scale[axis] : Vec3();
    Quat rotation = Normalized(glm::quat_cast(basis));
    if (!std::isfinite(rotation.w)) rotation = Quat();
    return {Vec3(matrix[3]), rotation, scale};
}

std::shared_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vec3 scale, bool moving) {
    const Vec3 size = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            // Bullet takes half extents: size 2 at scale 3 gives 3.
            return std::make_shared<btBoxShape>(Bt(glm::max(glm::abs(shape.size) * size / 2.0f, Vec3(1e-3f))));
        case ColliderShape::Kind::Sphere:
            // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
            // gives 1.5.
            return std::make_shared<btSphereShape>(std::max(shape.radius * std::max({size.x, size.y, size.z}), 1e-3f));
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.axis, 0, 2);
            const float across = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
            const float radius = std::max(shape.radius * across, 1e-3f);
            // `height` includes both caps, but Bullet wants the distance between their centres:
            // height 2 with radius 0.5 gives 1. Too short a capsule becomes a sphere.
            const float middle = std::max(shape.height * size[axis] - 2 * radius, 0.0f);
            if (axis == 0) return std::make_shared<btCapsuleShapeX>(radius, middle);
            if (axis == 2) return std::make_shared<btCapsuleShapeZ>(radius, middle);
            return std::make_shared<btCapsuleShape>(radius, middle);
        }
        case ColliderShape::Kind::Mesh:
            if (!shape.mesh || shape.mesh->Data().positions.empty()) return std::make_shared<btEmptyShape>();
            // Bullet's BVH triangle meshes are for static objects, so a moving concave mesh gets
            // its hull, with hollows filled.
            if (shape.convex || moving) return Hull(*shape.mesh, scale);
            return TriangleMesh(*shape.mesh, scale);
    }
    return std::make_shared<btEmptyShape>();
}

}  // namespace dustline
