#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/vehicle/VehicleController.h"

// Ground to drive cars on in tests, how upright a car stands, and a driver that keeps to a road.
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

/// A ramp of 25 degrees rising along +z from the origin, of road mesh pieces 15 m long laid end to end, with flat
/// ground before it. Returns its tilt: `tilt * Vec3(0, h, z)` lies h above the ramp, z along it.
inline Quat Ramp25(int pieces) {
    const Quat tilt = AngleAxis(-25, kRight);
    Slab("Ground", {0, -0.5f, -40}, {40, 1, 80});
    for (int piece = 0; piece < pieces; ++piece)
        Road("Ramp" + std::to_string(piece), tilt * Vec3(0, 0, 15 * float(piece)), tilt, 15);
    return tilt;
}

inline float Uprightness(const VehicleController& car) { return glm::dot(car.GetTransform().Up(), kUp); }

/// The proving ground, the car test scene, with its truck but without its on-screen controls, so that the caller
/// drives the truck itself. Runs the frame that builds it.
inline void LoadProvingGround(const std::function<void()>& frame) {
    Scenes::Load("CarTest");
    frame();
    DestroyNow(Scenes::Find("CarTest"));
}

/// The line along the middle of the proving ground's road, 1 m apart (x, z), from the start to the top of the climb:
/// read from the pieces of the road kit, each placed, turned and mirrored as the scene has it.
inline std::vector<Vec2> ProvingRoad() {
    std::vector<Vec2> line;
    for (const Transform* piece : Scenes::Find("Road")->GetTransform().Children()) {
        const std::string_view kind = piece->Owner().Get<MeshRenderer>()->mesh->AssetName();
        std::vector<Vec3> local;
        if (kind == "Straight" || kind == "Climb") {
            const float length = piece->Owner().Get<MeshRenderer>()->mesh->GetBounds().max.z;
            for (float z = 0; z < length; ++z) local.emplace_back(0, 0, z);
        } else if (kind == "CurveRight") {  // a quarter circle of 20 m to the right
            for (float degrees = 180; degrees > 90; degrees -= 2.5f)
                local.emplace_back(20 + 20 * std::cos(Radians(degrees)), 0, 20 * std::sin(Radians(degrees)));
        }
        for (Vec3 point : local) {
            const Vec3 world = TransformPoint(piece->LocalToWorld(), point);
            line.emplace_back(world.x, world.z);
        }
        if (kind == "Climb") break;
    }
    return line;
}

/// How a drive along a line went.
struct RoadDrive {
    std::size_t along = 0;  // the point of the line reached last
    float seconds = 0;
    float worstOffset = 0;  // m from the line
    float lowestUp = 1;     // the least uprightness on the way
};

/// Drives the car along the line as a careful driver would, steering for a point 7 m ahead at `kmh`, until it is
/// near the line's end or `limit` seconds have passed. `frame` runs one frame of 1/30 s.
inline RoadDrive FollowRoad(VehicleController& car, const std::vector<Vec2>& road, float kmh, float limit,
                            const std::function<void()>& frame) {
    RoadDrive drive;
    std::size_t& along = drive.along;
    while (along + 3 < road.size() && drive.seconds < limit) {
        const Vec3 at = car.Owner().Get<Rigidbody>()->Position();
        const Vec2 here(at.x, at.z);
        for (std::size_t i = along; i < std::min(road.size(), along + 20); ++i) {
            if (glm::length(road[i] - here) < glm::length(road[along] - here)) along = i;
        }
        drive.worstOffset = std::max(drive.worstOffset, glm::length(road[along] - here));
        drive.lowestUp = std::min(drive.lowestUp, Uprightness(car));
        const Vec2 ahead = road[std::min(road.size() - 1, along + 7)] - here;
        const Vec3 forward = car.GetTransform().Forward();
        const float turn =
            std::atan2(forward.z * ahead.x - forward.x * ahead.y, forward.x * ahead.x + forward.z * ahead.y);
        car.steering = Clamp(Degrees(turn) / car.SteerLimit() * 1.5f, -1, 1);
        const float slower = kmh - car.SpeedKmh();
        car.throttle = Clamp(slower * 0.2f, 0, 1);
        car.brake = Clamp(-slower * 0.1f, 0, 1);
        frame();
        drive.seconds += 1.0f / 30;
    }
    return drive;
}

}  // namespace dustline
