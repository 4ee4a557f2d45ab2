#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

namespace dustline {

class Collider;
class Rigidbody;

/// Wheels that hold a body up on springs and drive it: each casts a ray down from its mount, which sees neither
/// triggers nor the body itself. They step with the physics while they are active and the body is not kinematic.
class RaycastWheels {
public:
    struct Tuning {
        Vec3 mount;  // m, in the body's object, where the spring is fixed
        float radius = 0.42f;
        float restLength = 0.45f;  // m, from the mount down to the wheel's centre
        float stiffness = 30;      // per s², times the body's mass
        float compression = 2.5f;  // damping while the spring shortens, per s, times the mass
        float relaxation = 3.5f;   // damping while it lengthens
        float friction = 2;        // the most grip, as a share of the load
        float rollInfluence = 0.1f;
        float maxSpringForce = 60000;  // N
    };
    struct Drive {
        float force = 0;  // N along the heading
        float brake = 0;  // N
        float steer = 0;  // degrees to the right
    };
    struct Reading {
        bool grounded = false;
        Vec3 point;   // world
        Vec3 normal;  // of the ground
        Ref<Collider> ground;
        float springLength = 0;  // m from the mount to the wheel's centre
        float springForce = 0;   // N
        float spin = 0;          // degrees that the wheel has turned forwards, in all
        float grip = 1;          // 1 while the tyre grips, less while it slides
        Vec3 position;           // of the wheel's centre, world
    };

    RaycastWheels(Rigidbody& body, std::vector<Tuning> wheels);
    ~RaycastWheels();
    RaycastWheels(const RaycastWheels&) = delete;
    RaycastWheels& operator=(const RaycastWheels&) = delete;

    int Count() const { return static_cast<int>(tunings_.size()); }
    void SetTuning(int wheel, const Tuning& tuning);
    void SetDrive(int wheel, const Drive& drive);
    /// As of the last step.
    Reading Read(int wheel) const;
    void SetActive(bool active);
    /// The ground layers that the rays see.
    void SetGroundLayers(LayerMask layers);

    struct Vehicle;

private:
    /// The physics engine's wheels for the body as it is now; null when there are none.
    Vehicle* Current();

    Ref<Rigidbody> body_;
    std::vector<Tuning> tunings_;
    std::vector<Drive> drives_;
    LayerMask groundLayers_;
    bool active_ = true;
    std::unique_ptr<Vehicle> vehicle_;
};

}  // namespace dustline
