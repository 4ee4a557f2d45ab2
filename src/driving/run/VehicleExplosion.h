#pragma once

#include <vector>

#include "driving/run/FailData.h"
#include "engine/scene/SceneObject.h"
#include "frame/run/IGameModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

class AudioSource;
class BoxCollider;
class Rigidbody;
class VehicleAudio;
class VehicleController;
class WheelCollider;

/// The car's crash sensor and its explosion. Anything that enters the sensor blows the car up; a second later the
/// view reports "RESULT_EVENT". Tyres fly off loose and go with the car when it is destroyed.
class VehicleExplosionView final : public View {
public:
    Ref<VehicleController> vehicleController;
    Ref<BoxCollider> BodyCollider;
    /// The friction of the body's material while it is a wreck, so that it does not slide.
    float MaxFrictionMaterial = 1;
    Ref<SceneObject> ExplosionParticleRig;
    Ref<Rigidbody> mRigidBody;
    Ref<VehicleAudio> mVehicleAudio;
    Ref<AudioSource> ExplosionSFX;
    std::vector<Ref<SceneObject>> Tyres;
    std::vector<Ref<WheelCollider>> WheelColliders;

    void Explode();
    /// Undoes `Explode`: the car drives again once it is enabled.
    void ResetCar();
    Vec3 GetCarPosition() const;
    bool IsExploded() const { return isExploded_; }
    void MarkExploded() { isExploded_ = true; }

    void Describe(Members& members) override;
    void OnTriggerEnter(Collider& other) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine ExplosionTimer();

    bool isExploded_ = false;
    float defaultFriction_ = 0.6f;
    std::vector<Ref<Transform>> TyresParent;
};

/// Reports the car's explosion as a failure, and blows the car up when the fail plane asks.
class VehicleExplosionMediator final : public Mediator<VehicleExplosionView> {
protected:
    void OnRegister() override;

private:
    void OnResult();
    void OnExplode();
};

/// A kill surface of the environment: a car that touches it explodes and, 0.4 s later, fails.
class FailPlane final : public View {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

class FailPlaneMediator final : public Mediator<FailPlane> {
protected:
    void OnRegister() override;

private:
    void OnResult();
    /// A new run, or the same one going on: a failure still on its way belongs to the run before. The fail plane
    /// stays with its world, which stays loaded for the next level laid in it.
    void OnRunStart() {
        StopRoutines();
        exploded_ = false;
    }
    Routine FailAndExplode();

    Inject<IVehicleModel> vehicleModel{this};
    Inject<IGameModel> gameModel{this};
    bool exploded_ = false;
};

}  // namespace dustline
