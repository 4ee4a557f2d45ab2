#pragma once

#include <memory>
#include <string>

#include "engine/geometry/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/vehicle/VehicleController.h"

// Ground to drive cars on in tests, and how upright a car stands.
namespace dustline {

inline SceneObject& Slab(std::string name, Vec3 position, Vec3 size, Quat rotation = {}) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.GetTransform().SetPose(position, rotation);
    object.Add<BoxCollider>().SetSize(size);
    return object;
}

/// A flat strip of road as a mesh: `width` across x, from z = 0 to `length`, its top at y = 0, in a grid of cells.
inline std::shared_ptr<Mesh> RoadMesh(float width, float length, int cells) {
    MeshData data;
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= 1; ++column)
            data.positions.emplace_back(width * (float(column) - 0.5f), 0, length * float(row) / float(cells));
    }
    for (std::uint32_t row = 0; row < std::uint32_t(cells); ++row) {
        const std::uint32_t at = row * 2;
        data.indices.insert(data.indices.end(), {at, at + 2, at + 3, at, at + 3, at + 1});
    }
    return std::make_shared<Mesh>(std::move(data));
}

inline SceneObject& Road(std::string name, Vec3 start, Quat rotation, float length, int cells = 4) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.GetTransform().SetPose(start, rotation);
    object.Add<MeshCollider>().SetMesh(RoadMesh(12, length, cells));
    return object;
}

inline float Uprightness(const VehicleController& car) { return glm::dot(car.GetTransform().Up(), kUp); }

}  // namespace dustline
