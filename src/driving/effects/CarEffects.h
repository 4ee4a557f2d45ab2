#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"
#include "frame/run/IGameModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

class AudioSource;
class BlobShadow;
class CanvasGroup;
class ParticleSystem;
class VehicleController;
class WheelCollider;

/// The car's brake and reversing lights.
class CarLights final : public View {
public:
    Ref<SceneObject> RedLightModel;
    Ref<SceneObject> WhiteLightModel;

    /// "Red" or "White"; any other colour does nothing.
    void Switch(std::string_view colour, bool on);
    void Describe(Members& members) override;
};

/// Brake lights follow `GameEvent::Brake`, reversing lights `GameEvent::Reverse`.
class CarLightsMediator final : public Mediator<CarLights> {
protected:
    void OnRegister() override;

private:
    void OnBrake(bool on) { view->Switch("Red", on); }
    void OnReverse(bool on) { view->Switch("White", on); }
};

/// Blinking hazard lights with their ticking sound, switched on for good at the finish.
class HazardLightSystem final : public Component {
public:
    float durationBetweenSwitch = 2;
    Ref<SceneObject> leftHazardLight;
    Ref<SceneObject> rightHazardLight;
    std::vector<Ref<SceneObject>> otherLights;
    Ref<AudioSource> carHazardAudioSource;

    void OpenHazardLight() { isTurnedOn_ = true; }
    bool IsTurnedOn() const { return isTurnedOn_; }
    /// How bright the flares are now, 0 to 1.
    float Brightness() const { return brightness_; }
    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;

private:
    void OnUpdate() override;

    bool isTurnedOn_ = false;
    float brightness_ = 0;
};

/// The car's blob shadow, shown only below the top quality level; the newest car's is the one that counts.
class ShadowCast final : public Component {
public:
    Ref<BlobShadow> projector;

    static ShadowCast* Instance();
    /// Reads the quality level again.
    void SetShadow();
    void Describe(Members& members) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override { SetShadow(); }
    void OnDestroy() override;

private:
    int currentQuality_ = -1;
};

/// Smoke from the rear tyres while they are on the ground and the car is fast.
class CarParticleManager final : public Component {
public:
    Ref<ParticleSystem> leftRearTireSmoke;
    Ref<ParticleSystem> rightRearTireSmoke;
    std::vector<Ref<WheelCollider>> wheelColliders;

    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;

private:
    void OnUpdate() override;

    Ref<VehicleController> controller_;
};

/// A burst of one particle for every coin change.
class CoinParticlesControllerView final : public View {
public:
    void Emit();
};

class CoinParticlesControllerMediator final : public Mediator<CoinParticlesControllerView> {
protected:
    void OnRegister() override;

private:
    void OnCoinChanged();
    Inject<IVehicleModel> vehicleModel{this};
};

/// Fades the screen in when a level scene has loaded.
class OpeningEffect final : public Component {
public:
    Ref<CanvasGroup> canvasGroup;

    void Describe(Members& members) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdate() override;

    bool isOpened_ = false;
};

}  // namespace dustline
