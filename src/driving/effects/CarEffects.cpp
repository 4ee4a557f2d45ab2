/*
 * Runs the visual and sound extras around the car: lamps, hazard blinking, a projected shadow,
 * tyre smoke, coin bursts and the fade when a level opens. The classes work independently of one
 * another. The mediators wait for game events, while the hazard lights, smoke and fade poll the
 * clock, the controller or the canvas in their updates. Scene references may be empty, and the
 * effect concerned is then skipped. The only state shared across instances is gShadow, which holds
 * the current shadow component.
 */
#include "driving/effects/CarEffects.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "frame/events/GameEvent.h"

namespace dustline {
namespace {

const Registered<CarLights> kCarLights;
const Registered<HazardLightSystem> kHazardLightSystem;
const Registered<ShadowCast> kShadowCast;
const Registered<CarParticleManager> kCarParticleManager;
const Registered<CoinParticlesControllerView> kCoinParticlesControllerView;
const Registered<OpeningEffect> kOpeningEffect;

constexpr int kTopQuality = 2;
constexpr float kSmokeSpeed = 3;  // m/s above which the rear tyres smoke
constexpr float kFadeInSpeed = 0.9f;

Ref<ShadowCast> gShadow;

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void CarLights::Describe(Members& members) {
    members.Field("RedLightModel", RedLightModel);
    members.Field("WhiteLightModel", WhiteLightModel);
}

// The colour must match exactly; any other word changes nothing.
void CarLights::Switch(std::string_view colour, bool on) {
    if (colour == "Red") {
        Show(RedLightModel, on);
    } else if (colour == "White") {
        Show(WhiteLightModel, on);
    }
}

void CarLightsMediator::OnRegister() {
    // Both lamps are put out first, so that the car starts dark however the scene left them.
    view->Switch("Red", false);
    view->Switch("White", false);
    Listen(GameEvent::Brake, &CarLightsMediator::OnBrake);
    Listen(GameEvent::Reverse, &CarLightsMediator::OnReverse);
}

void HazardLightSystem::Describe(Members& members) {
    members.Field("durationBetweenSwitch", durationBetweenSwitch);
    members.Field("leftHazardLight", leftHazardLight);
    members.Field("rightHazardLight", rightHazardLight);
    members.Field("otherLights", otherLights);
    members.Field("carHazardAudioSource", carHazardAudioSource);
}

void HazardLightSystem::OnFirstFrame() {
    Show(leftHazardLight, false);
    Show(rightHazardLight, false);
}

void HazardLightSystem::OnUpdate() {
    // Applied on every update while the hazards are off, so a flare that something else has
    // switched on goes out again.
    if (!isTurnedOn_) {
        if (carHazardAudioSource && carHazardAudioSource->IsPlaying()) carHazardAudioSource->Stop();
        Show(leftHazardLight, false);
        Show(rightHazardLight, false);
        return;
    }
    if (carHazardAudioSource && !carHazardAudioSource->IsPlaying()) carHazardAudioSource->Play();
    // Repeated while the hazards run, which overrules anything that lights these in between.
    for (const Ref<SceneObject>& light : otherLights) Show(light, false);
    // A triangle wave: with the default, one blink a second. The flares show on its upper half.
    brightness_ = PingPong(Time::Now() * durationBetweenSwitch, 1);
    // The wave runs 0 to 1 and back over 2 units: 0.25 is dark, 0.75 and 1.25 are lit, 1.75 is
    // dark again. It comes from the clock and not from the moment of switching on, so the first
    // blink may be cut short. durationBetweenSwitch multiplies the time, so a larger value blinks
    // faster.
    Show(leftHazardLight, brightness_ >= 0.5f);
    Show(rightHazardLight, brightness_ >= 0.5f);
}

ShadowCast* ShadowCast::Instance() { return gShadow.Get(); }

void ShadowCast::Describe(Members& members) { members.Field("projector", projector); }

void ShadowCast::OnCreate() {
    // The newcomer wins: an earlier instance is destroyed and this one takes its place.
    if (gShadow && gShadow.Get() != this) Destroy(Ref<Component>(gShadow));
    gShadow = Ref<ShadowCast>(this, *this);
}

void ShadowCast::OnDestroy() {
    // The replaced instance may be torn down after its successor has registered, so it clears the
    // reference only if that is still its own.
    if (gShadow.Get() == this) gShadow = nullptr;
}

void ShadowCast::SetShadow() {
    currentQuality_ = Quality::Level();
    // Levels 0 and 1 use the projector; from 2 up it is switched off. The level is read at the
    // call, so a later change needs another call.
    if (projector) projector->Owner().SetActive(currentQuality_ < kTopQuality);
}

void CarParticleManager::Describe(Members& members) {
    members.Field("leftRearTireSmoke", leftRearTireSmoke);
    members.Field("rightRearTireSmoke", rightRearTireSmoke);
    members.Field("wheelColliders", wheelColliders);
}

void CarParticleManager::OnFirstFrame() { controller_ = Owner().Get<VehicleController>(); }

void CarParticleManager::OnUpdate() {
    if (!controller_ || !leftRearTireSmoke || !rightRearTireSmoke) return;
    // Without the sign, so that reversing makes smoke as well.
    const float speed = std::abs(controller_->Speed());
    for (const Ref<WheelCollider>& wheel : wheelColliders) {
        if (!wheel) continue;
        // Wheels are handled in list order, and a later one can change what an earlier one set. A
        // grounded wheel acts on both smokes, whichever wheel it is.
        if (wheel->IsGrounded()) {
            if (speed > kSmokeSpeed) {
                for (ParticleSystem* smoke : {leftRearTireSmoke.Get(), rightRearTireSmoke.Get()}) {
                    if (!smoke->IsPlaying()) smoke->Play();
                    smoke->SetEmitting(true);
                }
            }
            // Set below the smoke speed too, so that smoke already running thins out as the car
            // slows: a rate of 2 at 2 m/s, and none at a standstill.
            leftRearTireSmoke->emissionRate = speed;
            rightRearTireSmoke->emissionRate = speed;
        } else if (wheel->Name().find("WheelRR") != std::string::npos) {
            rightRearTireSmoke->SetEmitting(false);
        } else if (wheel->Name().find("WheelRL") != std::string::npos) {
            leftRearTireSmoke->SetEmitting(false);
        }
    }
}

void CoinParticlesControllerView::Emit() {
    // One particle for a call, whatever the number of coins gained or spent.
    if (Ref<ParticleSystem> particles = Owner().Get<ParticleSystem>()) particles->Emit(1);
}

void CoinParticlesControllerMediator::OnRegister() {
    Listen(GameEvent::CoinChanged, &CoinParticlesControllerMediator::OnCoinChanged);
}

void CoinParticlesControllerMediator::OnCoinChanged() {
    // The burst rises where the car stands as the coins change: where the coin was taken, or on the garage's stage.
    constexpr float kAboveTheCar = 1.2f;  // m
    if (const Ref<SceneObject> car = vehicleModel->Vehicle())
        view->GetTransform().SetPosition(car->GetTransform().Position() + kUp * kAboveTheCar);
    // With no car the view is not moved, and the particle comes out where it stands.
    view->Emit();
}

void OpeningEffect::Describe(Members& members) { members.Field("canvasGroup", canvasGroup); }

void OpeningEffect::OnEnable() {
    // Connected on enabling and disconnected on disabling, so that switching the component off and
    // on does not leave two handlers.
    Scenes::Loaded().Connect(*this, [this](const Scene& scene, LoadMode) {
        // Part of the name is enough, so "NewLevel2" would start the fade too.
        if (!Running() || scene.Name().find("NewLevel") == std::string::npos) return;
        if (canvasGroup) canvasGroup->alpha = 1;
        isOpened_ = true;
    });
}

void OpeningEffect::OnDisable() { Scenes::Loaded().Disconnect(*this); }

void OpeningEffect::OnUpdate() {
    if (!isOpened_) return;
    if (canvasGroup) {
        // From 1 at 0.9 a second, the fade takes about 1.1 seconds. isOpened_ marks a fade in
        // progress and is cleared once the alpha reaches 0, which ends the work until the next
        // level load.
        canvasGroup->alpha -= kFadeInSpeed * Time::Delta();
        if (canvasGroup->alpha <= 0) isOpened_ = false;
    } else {
        isOpened_ = false;
    }
}

}  // namespace dustline
