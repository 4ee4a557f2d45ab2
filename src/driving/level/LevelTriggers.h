#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"
#include "frame/run/IGameModel.h"
#include "frame/types/GameTypes.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

// What the car meets along a level: the checkpoint, coins, the finish point and props that break.
namespace dustline {

class BoxCollider;
class Material;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class VehicleController;

/// How the run stood at the checkpoint and after it, so that a continue after a reload of the level goes on with the
/// coins the run had and finds gone the coins that it took.
struct CheckPointRun {
    /// Coins of this run so far.
    int collectedCoin = 0;
    /// Where the coins lay that the run had not taken yet, m.
    std::vector<Vec3> coinsLeft;

    /// Called when a coin is taken after the checkpoint.
    void CoinTaken(Vec3 at);
    /// In a newly loaded level: the run's coins back, the coins that it took away, and the torch lit on the
    /// checkpoint at the marker.
    void Restore(IGameModel& gameModel, Vec3 marker) const;
};

/// Rides on the checkpoint's marker, which outlives a reload of the level.
class CheckPointRecord final : public Component {
public:
    CheckPointRun run;
};

/// The checkpoint notes the car's first passing.
class CheckPoint final : public View {
public:
    /// Lit once the checkpoint is taken.
    Ref<SceneObject> Torch;

    void Describe(Members& members) override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool isCollided_ = false;
};

/// While the run is on and no checkpoint has been taken: lights the torch and leaves a marker, outside the level,
/// where the car may continue from, with the run clock's time.
class CheckPointMediator final : public Mediator<CheckPoint> {
protected:
    void OnRegister() override;

private:
    void OnResult();
    Inject<IGameModel> gameModel{this};
};

/// A coin, picked up once.
class CoinView final : public View {
public:
    void OnTriggerEnter(Collider& other) override;
    bool Picked() const { return picked_; }

private:
    bool picked_ = false;
};

/// Counts the coin into the run, with its sound, and takes it away.
class CoinMediator final : public Mediator<CoinView> {
protected:
    void OnRegister() override;

private:
    void OnResult();
    Inject<IGameModel> gameModel{this};
};

/// Where the car comes to a stop at the end of a level.
class FinishPoint final : public View {
public:
    void OnTriggerEnter(Collider& other) override;
};

/// From the car's first touch: the run is over, a second later the car is braked to a stop, and a second after that
/// the finish camera circles it and the run succeeds.
class FinishPointMediator final : public Mediator<FinishPoint> {
protected:
    void OnRegister() override;

private:
    void OnResult();
    void OnPhysicsStep() override;
    Routine StopTheCar();
    Routine End();
    Routine ReleaseBrakes();

    Inject<IVehicleModel> vehicleModel{this};
    Inject<IGameModel> gameModel{this};
    Ref<VehicleController> controller_;
    bool brake_ = false;
    bool isSent_ = false;
};

/// A prop that shatters when the car hits it at `Durability` m/s or more, then fades and goes.
class FragileObject final : public Component {
public:
    Ref<BoxCollider> Shell;
    float Durability = 5;
    AudioClipType ClipType = AudioClipType::Explosion;
    std::shared_ptr<Material> DefaultMat;
    std::shared_ptr<Material> BrokenMat;
    // Kept from the scene but not used: the break pushes its pieces with a fixed force and radius.
    float ExplosionForce = 20;
    float ExplosionRadius = 10;
    std::vector<Ref<ParticleSystem>> ParticleSystems;
    std::vector<Ref<SceneObject>> WillBeHiddenObjects;

    bool IsBroken() const { return isBroken_; }
    float Alpha() const { return alpha_; }
    void Describe(Members& members) override;
    void OnTriggerEnter(Collider& other) override;

protected:
    void OnCreate() override;

private:
    void OnUpdate() override;
    Routine DestroyThyself();

    Ref<BoxCollider> box_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Ref<MeshRenderer>> renderers_;
    std::vector<Ref<Collider>> colliders_;
    Ref<Collider> carCollider_;
    bool isBroken_ = false;
    float alpha_ = 1;
};

}  // namespace dustline
