/*
 * Turns fingers, keys and tilt into throttle, brake and steering values on the car's controller.
 * The views hold the state of the finger, a pedal's flag or the wheel's angle; the mediators poll
 * it and let a held key take precedence. A pedal's event goes through its view's dispatcher to the
 * mediator, which raises it again as a game event. Throttle and reverse write the same controller
 * field and use those events to keep out of each other's way. Nothing is written until a
 * controller is cached and the game is in its playing state.
 */
#include "driving/controls/Controls.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Members.h"
#include "engine/ui/RectLayout.h"
#include "engine/vehicle/VehicleController.h"
#include "frame/config/GameConfig.h"

namespace dustline {
namespace {

const Registered<ThrottleView> kThrottleView;
const Registered<BrakeView> kBrakeView;
const Registered<ReverseView> kReverseView;
const Registered<SteerView> kSteerView;
const Registered<AccSteerView> kAccSteerView;

// The unsigned angle, degrees, between straight up and the direction.
float AngleFromUp(Vec2 direction) { return AngleBetween(Vec2(0, 1), direction); }

}  // namespace

// Pedals.

void PedalView::Describe(Members& members) { members.Field("Pedal", Pedal); }

void PedalView::OnCreate() { rotateVector_ = Vec3(GameConfig::Get().PedalAngle, 0, 0); }

void PedalView::OnPointerDown(PointerEvent&) {
    // A second finger on a pedal already down raises no second event.
    if (State) return;
    State = true;
    dispatcher.Dispatch(Event(), true);
}

void PedalView::OnPointerUp(PointerEvent&) {
    if (!State) return;
    State = false;
    dispatcher.Dispatch(Event(), false);
}

void PedalView::OnPointerExit(PointerEvent& event) {
    // Sliding off counts as letting go. A pointer-up that follows finds State false and sends
    // nothing more.
    if (State) OnPointerUp(event);
}

void PedalView::OnUpdate() {
    if (!Pedal) return;
    const Vec3 wanted = State ? rotateVector_ : Vec3(0);
    const float t = Time::Scale() * GameConfig::Get().PedalRotateSpeed;
    // Covers a share of the remaining angle in a frame: with t at 0.2, a gap of 20 degrees shrinks
    // by 4, then by 3.2. The clamp keeps a high speed from overshooting, and time scale 0 freezes
    // the pedal.
    Pedal->SetLocalEulerAngles(LerpUnclamped(Pedal->LocalEulerAngles(), wanted, Clamp01(t)));
}

// The steering wheel.

void SteerView::OnFirstFrame() {
    wheelRect_ = Owner().Get<RectLayout>();
    maxAngle_ = GameConfig::Get().SteerMaxAngle;
    // Degrees a frame: a setting of 0.2 gives 20.
    wheelFreeSpeed_ = GameConfig::Get().SteerRestoreSpeed * 100;
}

Vec2 SteerView::WheelCenter() const { return wheelRect_ ? wheelRect_->ScreenRect().Center() : Vec2(0); }

void SteerView::OnPointerDown(PointerEvent& event) {
    event.used = true;
    isHold_ = true;
    touchPos_ = event.position;
    // The starting angle is noted so that the wheel turns by the finger's movement from here and
    // does not jump to the finger.
    wheelTempAngle_ = AngleFromUp(event.position - WheelCenter());
}

void SteerView::OnPointerUp(PointerEvent& event) {
    event.used = true;
    isHold_ = false;
}

void SteerView::OnDrag(PointerEvent& event) {
    event.used = true;
    touchPos_ = event.position;
}

void SteerView::OnEndDrag(PointerEvent& event) {
    event.used = true;
    isHold_ = false;
}

void SteerView::OnUpdate() {
    if (!wheelRect_) return;
    if (isHold_) {
        const Vec2 centre = WheelCenter();
        wheelNewAngle_ = AngleFromUp(touchPos_ - centre);
        // Close to the centre a few pixels swing the angle widely, so movement there is not
        // applied.
        if (glm::length(touchPos_ - centre) > CenterDeadZoneRadius) {
            const float d = wheelNewAngle_ - wheelTempAngle_;
            // The angle from up has no sign, so the side decides: clockwise from 30 to 40 on the
            // right adds 10, and clockwise from 40 to 30 on the left adds 10 as well.
            wheelAngle_ += touchPos_.x > centre.x ? d : -d;
            wheelAngle_ = Clamp(wheelAngle_, -maxAngle_, maxAngle_);
        }
        // Updated in the dead zone too; otherwise the wheel would leap by the whole missed angle
        // when the finger leaves it.
        wheelTempAngle_ = wheelNewAngle_;
    } else if (!Approximately(wheelAngle_, 0)) {
        // The last step would pass the middle, so it lands on 0: from 50 with a speed of 20 the
        // angle goes 30, 10, 0. The graphic follows on the next frame, when this branch is
        // skipped.
        if (std::abs(wheelFreeSpeed_) > std::abs(wheelAngle_)) {
            wheelAngle_ = 0;
            return;
        }
        wheelAngle_ += wheelAngle_ > 0 ? -wheelFreeSpeed_ : wheelFreeSpeed_;
    }
    const Vec3 euler = GetTransform().LocalEulerAngles();
    // A positive turn about z is anticlockwise on screen, while a positive wheel angle means
    // right.
    GetTransform().SetLocalEulerAngles(Vec3(euler.x, euler.y, -wheelAngle_));
}

// Mediators.

template <class ViewType>
void ControlMediator<ViewType>::CacheCar() {
    Ref<SceneObject> car = vehicleModel->Vehicle();
    // Without a loaded car the controller cached earlier is left as it is.
    if (sceneModel->CarLoaded() && car) controller_ = car->template Get<VehicleController>();
}

float KeyboardSteering(bool& held) {
    const bool left = Input::KeyHeld(Key::A);
    const bool right = Input::KeyHeld(Key::D);
    held = left || right;
    // D wins when both keys are down. When held is false, the caller uses the wheel or the tilt
    // instead.
    return right ? 1.0f : left ? -1.0f : 0.0f;
}

void PedalMediator::OnRegister() {
    Input::SetMultiTouch(true);  // a finger on the wheel, another on a pedal
    Listen(GameEvent::StartLevel, &PedalMediator::OnStartLevel);
    Listen(view->dispatcher, view->Event(), &PedalMediator::OnPedal);
    // A car already present is taken at once; one that comes later is taken at StartLevel.
    if (vehicleModel->Vehicle()) CacheCar();
}

void ThrottleMediator::OnRegister() {
    PedalMediator::OnRegister();
    Listen(GameEvent::Reverse, &ThrottleMediator::OnReverse);
}

void ThrottleMediator::OnUpdate() {
    if (!Playing()) return;
    if (Input::KeyPressed(Key::W)) {
        controller_->throttle = 1;
        Dispatch(GameEvent::Forward, true);
        for (const Ref<ParticleSystem>& particles : controller_->Owner().GetAllInChildren<ParticleSystem>()) {
            particles->Play();
        }
    }
    if (Input::KeyReleased(Key::W)) {
        controller_->throttle = 0;
        Dispatch(GameEvent::Forward, false);
    }
    // Runs every playing frame, so a lifted pedal brings the throttle back to 0. Without the
    // reverse_ test it would write 0 over the -1 that the reverse pedal has set.
    if (!Input::KeyHeld(Key::W) && !Input::KeyHeld(Key::S) && !reverse_) controller_->throttle = view->State ? 1 : 0;
}

void ReverseMediator::OnRegister() {
    PedalMediator::OnRegister();
    Listen(GameEvent::Forward, &ReverseMediator::OnForward);
}

void ReverseMediator::OnUpdate() {
    if (!Playing()) return;
    if (Input::KeyPressed(Key::S)) {
        controller_->throttle = -1;
        Dispatch(GameEvent::Reverse, true);
    }
    if (Input::KeyReleased(Key::S)) {
        controller_->throttle = 0;
        Dispatch(GameEvent::Reverse, false);
    }
    // The mirror of the throttle's rule: while forward_ is set, an idle reverse pedal must not
    // write 0 over the throttle's 1.
    if (!Input::KeyHeld(Key::W) && !Input::KeyHeld(Key::S) && !forward_) controller_->throttle = view->State ? -1 : 0;
}

void BrakeMediator::OnUpdate() {
    if (!Playing()) return;
    if (Input::KeyPressed(Key::Space)) {
        controller_->brake = 1;
        Dispatch(GameEvent::Brake, true);
    }
    if (Input::KeyReleased(Key::Space)) {
        controller_->brake = 0;
        Dispatch(GameEvent::Brake, false);
    }
    // The brake has a field of its own, so only its own key has to be ruled out before the pedal's
    // state is written.
    if (!Input::KeyHeld(Key::Space)) controller_->brake = view->State ? 1 : 0;
}

void SteerMediator::OnRegister() {
    Input::SetMultiTouch(true);
    Listen(GameEvent::StartLevel, &SteerMediator::OnStartLevel);
    if (vehicleModel->Vehicle()) CacheCar();
}

void SteerMediator::OnUpdate() {
    if (!Playing()) return;
    bool held = false;
    const float keys = KeyboardSteering(held);
    controller_->steering = held ? keys : view->Value();
}

void AccSteerMediator::OnRegister() {
    Input::SetMultiTouch(true);
    Listen(GameEvent::StartLevel, &AccSteerMediator::OnStartLevel);
    if (vehicleModel->Vehicle()) CacheCar();
}

void AccSteerMediator::OnPhysicsStep() {
    if (!Playing()) return;
    bool held = false;
    const float keys = KeyboardSteering(held);
    // The setting divides, so a larger one steers more gently: a tilt of 0.25 gives 0.5 at a
    // sensitivity of 0.5, and 0.25 at 1.
    controller_->steering = held ? keys : Input::Acceleration().x / GameConfig::Get().AccelerometerSensitivity;
}

}  // namespace dustline
