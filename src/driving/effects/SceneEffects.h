#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

class Animation;
class AudioSource;
class CanvasGroup;
class ParticleSystem;
class VehicleCameraController;

enum class VehiclePaintViewEvent { PaintRequested, UpdateRequested };

/// The default body colours of the cars.
class VehiclePaintView final : public View {
public:
    std::vector<Color> colorList;

    void Describe(Members& members) override;
};

/// Paints the car's body whenever a car or an environment arrives: the colour bought for the car, or else its
/// default.
class VehiclePaintMediator final : public Mediator<VehiclePaintView> {
protected:
    void OnRegister() override;

private:
    void OnStartLevel();
    Inject<IVehicleModel> vehicleModel{this};
};

/// The colour that a car's body takes: the three preference keys of its name, when all are there, else the default
/// of its name from `colours`; none for a car without either.
std::optional<Color> BodyColour(const std::string& carName, const std::vector<Color>& colours);

/// Scrolls the third material's picture upwards, for the water at the finish.
class FinishMountainFountainEffect final : public Component {
public:
    float fountainSpeed = 2;
    void Describe(Members& members) override;

private:
    void OnUpdate() override;
};

/// Faces away from the main camera.
class Billboard final : public Component {
protected:
    void OnFirstFrame() override;

private:
    void OnUpdate() override;
    Ref<Transform> camera_;
};

/// Plays its particles when an animation event asks.
class PlayParticleAnimation final : public Component {
public:
    Ref<ParticleSystem> Particles;
    void PlayParticles();
    void Describe(Members& members) override;
};

/// Plays the sound of a star landing when an animation event asks.
class SuccessStarEffects final : public Component {
public:
    Ref<AudioSource> HitSFX;
    void PlayRestOfFXs();
    void Describe(Members& members) override;
};

/// A hand that shows, once per device, how to turn the top camera.
class CameraHandAnimationHandler final : public Component {
public:
    static constexpr const char* kPreferenceKey = "CamTutorial";
    Ref<Animation> handAnimator;
    Ref<CanvasGroup> canvasGroup;

    void SetAnimation();
    void CloseAnimationAndObject() { isCompleted_ = true; }
    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;

private:
    void OnUpdate() override;
    bool isCompleted_ = false;
    Ref<VehicleCameraController> vehicleCamera_;
};

}  // namespace dustline
