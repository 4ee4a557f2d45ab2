/*
 * Small scene components that paint the car, scroll a texture, turn objects with the camera, play
 * effects and show a camera hint. Painting runs on StartLevel: the mediator takes the car from the
 * vehicle model, picks a colour from the preferences or the view's list, and hands it to CarPaint.
 * The particle, star and hand components offer handlers by name through Describe, while the
 * scrolling, the turning and the hint's fade run in OnUpdate. The hint remembers in the
 * preferences that it has been closed.
 */
#include "driving/effects/SceneEffects.h"

#include "driving/camera/VehicleCameraController.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/events/GameEvent.h"
#include "screens/garage/CarPaint.h"

namespace dustline {
namespace {

const Registered<VehiclePaintView> kVehiclePaintView;
const Registered<FinishMountainFountainEffect> kFinishMountainFountainEffect;
const Registered<Billboard> kBillboard;
const Registered<PlayParticleAnimation> kPlayParticleAnimation;
const Registered<SuccessStarEffects> kSuccessStarEffects;
const Registered<CameraHandAnimationHandler> kCameraHandAnimationHandler;

constexpr float kHandFadeSpeed = 0.4f;

// Which entry of the colour list each car takes when no colour was bought for it.
int DefaultColourIndex(const std::string& name) {
    if (name == "Wrangler" || name == "Armored") return 6;
    if (name == "Merdeces" || name == "Evo") return 11;
    if (name == "RamFD") return 4;
    return -1;
}

}  // namespace

// The car "Evo" reads the keys "Evor", "Evog" and "Evob"; if one of them is absent, the others are
// ignored and the default applies. Alpha is set to 1 for a stored colour.
std::optional<Color> BodyColour(const std::string& carName, const std::vector<Color>& colours) {
    const std::string r = carName + "r", g = carName + "g", b = carName + "b";
    if (Preferences::HasKey(r) && Preferences::HasKey(g) && Preferences::HasKey(b)) {
        return Color{Preferences::GetFloat(r), Preferences::GetFloat(g), Preferences::GetFloat(b), 1};
    }
    const int index = DefaultColourIndex(carName);
    if (index < 0) return std::nullopt;
    // The indices are fixed in code but the list is filled in the scene, so a list that is too
    // short throws here instead of being read past its end. "Evo" has index 11 and needs at least
    // 12 colours.
    if (index >= static_cast<int>(colours.size())) {
        throw Error("The car {} needs body colour {} of {}", carName, index, colours.size());
    }
    return colours[static_cast<std::size_t>(index)];
}

void VehiclePaintView::Describe(Members& members) { members.Field("colorList", colorList); }

void VehiclePaintMediator::OnRegister() { Listen(GameEvent::StartLevel, &VehiclePaintMediator::OnStartLevel); }

void VehiclePaintMediator::OnStartLevel() {
    Ref<SceneObject> car = vehicleModel->Vehicle();
    if (!car || !vehicleModel->CurrentVehicle()) return;
    // This check comes before the colour lookup, so a car that would get no colour must have its
    // Body too. Without a colour the car keeps the paint it has.
    if (!CarPaint::BodyRenderer(*car)) throw Error("The car {} has no child Body with a mesh renderer", car->Name());
    if (const std::optional<Color> colour = BodyColour(vehicleModel->CurrentVehicle()->Name, view->colorList)) {
        CarPaint::Apply(*car, *colour);
    }
}

void FinishMountainFountainEffect::Describe(Members& members) { members.Field("fountainSpeed", fountainSpeed); }

void FinishMountainFountainEffect::OnUpdate() {
    Ref<Renderer> renderer = Owner().Get<Renderer>();
    if (!renderer || renderer->materials.size() < 3) return;
    // The offset comes from the absolute time and is not summed per frame: at 3 s and speed 2 it
    // is 6. Changing the speed while running therefore makes the picture jump.
    renderer->OwnMaterial(2).SetTextureOffset("_MainTex", Vec2(0, Time::Now() * fountainSpeed));
}

void Billboard::OnFirstFrame() {
    if (Ref<SceneObject> camera = Scenes::FindWithTag("MainCamera")) camera_ = camera->GetTransform();
}

void Billboard::OnUpdate() {
    if (!camera_) return;
    // The camera's direction counts, not its position, so all billboards stand parallel to one
    // another.
    GetTransform().SetRotation(LookRotation(-camera_->Forward()));
}

void PlayParticleAnimation::Describe(Members& members) {
    members.Field("Particles", Particles);
    members.Handler("PlayParticles", &PlayParticleAnimation::PlayParticles);
}

void PlayParticleAnimation::PlayParticles() {
    if (Particles) Particles->Play();
}

void SuccessStarEffects::Describe(Members& members) {
    members.Field("HitSFX", HitSFX);
    members.Handler("PlayRestOfFXs", &SuccessStarEffects::PlayRestOfFXs);
}

void SuccessStarEffects::PlayRestOfFXs() {
    if (HitSFX) HitSFX->Play();
}

void CameraHandAnimationHandler::Describe(Members& members) {
    members.Field("handAnimator", handAnimator);
    members.Field("canvasGroup", canvasGroup);
    members.Handler("CloseAnimationAndObject", &CameraHandAnimationHandler::CloseAnimationAndObject);
}

void CameraHandAnimationHandler::OnFirstFrame() {
    if (Ref<SceneObject> camera = Scenes::FindWithTag("MainCamera")) {
        vehicleCamera_ = camera->Get<VehicleCameraController>();
    }
}

void CameraHandAnimationHandler::SetAnimation() {
    // Once the hand is closed this must do nothing, or the alpha of 1 would undo the fade that
    // OnUpdate has begun.
    if (isCompleted_) return;
    if (canvasGroup) canvasGroup->alpha = 1;
    if (handAnimator && !handAnimator->IsPlaying()) handAnimator->Play();
}

void CameraHandAnimationHandler::OnUpdate() {
    // Until the key is stored, this runs in each frame of the orbit mode and keeps the hand
    // visible and its animation going.
    if (!Preferences::HasKey(kPreferenceKey) && vehicleCamera_ &&
        vehicleCamera_->mode == VehicleCameraController::Mode::MouseOrbit) {
        SetAnimation();
    }
    if (isCompleted_) {
        // At 0.4 per second, a fully visible hand is gone after 2.5 s.
        if (canvasGroup) canvasGroup->alpha -= kHandFadeSpeed * Time::Delta();
        if (handAnimator) handAnimator->Stop();
        Preferences::SetInt(kPreferenceKey, 1);
    }
}

}  // namespace dustline
