#include "app/launcher/driver/TestDriver.h"

#include <cmath>

#include "app/launcher/GameModels.h"
#include "driving/controls/Controls.h"
#include "driving/level/LevelView.h"
#include "engine/core/Log.h"
#include "engine/input/VirtualDevice.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Ui.h"
#include "engine/vehicle/VehicleController.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/level/ILevelModel.h"
#include "frame/run/IGameModel.h"
#include "frame/vehicle/IVehicleModel.h"

namespace dustline {
namespace {

constexpr int kWheelFinger = 1;
constexpr float kTop = 0.25f;        // degrees beside straight up, on the side the finger is on
constexpr float kFingerLimit = 170;  // degrees each way; the wheel stops well before
constexpr float kGrabSlide = 14;     // pixels, more than a drag needs to begin
constexpr float kWheelBase = 2.7f;   // m, near enough for any car
constexpr float kOffRoadSide = 15;   // m beside the road where the driver aims when told to leave it

/// The first shown one of those controls.
template <class T>
Ref<T> Shown() {
    for (const Ref<T>& view : Scenes::FindComponents<T>()) {
        if (view->Owner().Active() && view->Enabled()) return view;
    }
    return nullptr;
}

Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
    return centre + Vec2(std::sin(Radians(degrees)), std::cos(Radians(degrees))) * radius;
}

}  // namespace

void DriverHands::Press(Pedal& pedal, Ref<PedalView> view, bool pressed) {
    if (pedal.at && (!pressed || pedal.view != view)) {
        VirtualDevice::PointerUp(pedal.finger, *pedal.at);
        pedal.at.reset();
    }
    if (pedal.key && (!pressed || view)) {
        VirtualDevice::SetKey(pedal.keyName, false);
        pedal.key = false;
    }
    if (!pressed) return;
    pedal.view = view;
    if (view && !pedal.at) {
        Ui::Layout();
        if (std::optional<Vec2> point = Ui::TapPoint(view->Owner())) {
            VirtualDevice::PointerDown(pedal.finger, *point);
            pedal.at = point;
            return;
        }
    }
    if (!pedal.at && !pedal.key) {
        VirtualDevice::SetKey(pedal.keyName, true);
        pedal.key = true;
    }
}

void DriverHands::Throttle(bool pressed) { Press(throttle_, Shown<ThrottleView>(), pressed); }
void DriverHands::Brake(bool pressed) { Press(brake_, Shown<BrakeView>(), pressed); }

void DriverHands::Steer(float value) {
    value = Clamp(value, -1, 1);
    const Ref<SteerView> wheel = Shown<SteerView>();
    if (wheel_ && wheel_ != wheel) {
        if (wheelCentre_) VirtualDevice::PointerUp(kWheelFinger, OnCircle(*wheelCentre_, radius_, fingerAngle_));
        wheelCentre_.reset();
    }
    wheel_ = wheel;
    if (wheel) return TurnWheel(*wheel, value);
    if (Shown<AccSteerView>()) {
        VirtualDevice::Tilt(value * GameConfig::Get().AccelerometerSensitivity);
        tilted_ = true;
        return;
    }
    SteerByKeys(value);
}

void DriverHands::TurnWheel(SteerView& wheel, float value) {
    if (!wheelCentre_) {
        const Ref<RectLayout> rect = wheel.Owner().Get<RectLayout>();
        if (!rect) return SteerByKeys(value);
        Ui::Layout();
        const Rect area = rect->ScreenRect();
        wheelCentre_ = area.Center();
        radius_ = 0.35f * std::min(area.Size().x, area.Size().y);
        fingerAngle_ = kTop;
        // Pressed a little inside, then moved straight out: the drag begins without turning the wheel.
        VirtualDevice::PointerDown(kWheelFinger, OnCircle(*wheelCentre_, radius_ - kGrabSlide, fingerAngle_));
        grabbing_ = true;
        return;
    }
    if (grabbing_) {
        grabbing_ = false;
        VirtualDevice::PointerMove(kWheelFinger, OnCircle(*wheelCentre_, radius_, fingerAngle_));
        return;
    }
    // The wheel turns as far as the finger goes round it, while the finger stays on one side of the top; it
    // crosses the top in two moves, the first to the top on its own side.
    const float maxAngle = GameConfig::Get().SteerMaxAngle;
    const float side = fingerAngle_ < 0 ? -1.0f : 1.0f;
    float wanted = Clamp(fingerAngle_ + value * maxAngle - wheel.Angle(), -kFingerLimit, kFingerLimit);
    if (std::abs(wanted) < kTop) wanted = side * kTop;
    if ((wanted < 0) != (side < 0) && std::abs(fingerAngle_) > kTop) wanted = side * kTop;
    fingerAngle_ = wanted;
    VirtualDevice::PointerMove(kWheelFinger, OnCircle(*wheelCentre_, radius_, fingerAngle_));
}

void DriverHands::SetKey(bool& held, const char* name, bool down) {
    if (held == down) return;
    VirtualDevice::SetKey(name, down);
    held = down;
}

void DriverHands::SteerByKeys(float value) {
    // The keys steer fully or not at all: held on as many frames as the value asks, on average.
    keyDebt_ += value;
    const bool right = keyDebt_ > 0.5f;
    const bool left = keyDebt_ < -0.5f;
    if (right) keyDebt_ -= 1;
    if (left) keyDebt_ += 1;
    SetKey(right_, "D", right);
    SetKey(left_, "A", left);
}

void DriverHands::LetGo() {
    Press(throttle_, nullptr, false);
    Press(brake_, nullptr, false);
    if (wheelCentre_) VirtualDevice::PointerUp(kWheelFinger, OnCircle(*wheelCentre_, radius_, fingerAngle_));
    wheelCentre_.reset();
    grabbing_ = false;
    wheel_ = nullptr;
    if (tilted_) VirtualDevice::Tilt(0);
    tilted_ = false;
    SetKey(right_, "D", false);
    SetKey(left_, "A", false);
    keyDebt_ = 0;
}

TestDriver::TestDriver(Goal goal) : goal_(goal) {
    if (Context* main = Context::First()) {
        subscriptions_.Add(main->GetDispatcher(), GameEvent::Success,
                           Listener(this, [this](const Event&) { succeeded_ = true; }));
        subscriptions_.Add(main->GetDispatcher(), GameEvent::Failed,
                           Listener(this, [this](const Event&) { failed_ = true; }));
    }
}

bool TestDriver::Act() {
    IVehicleModel* vehicles = MainModel<IVehicleModel>();
    const Ref<SceneObject> car = vehicles ? vehicles->Vehicle() : nullptr;
    const Ref<VehicleController> controller = car ? car->Get<VehicleController>() : nullptr;
    if (!controller) {
        hands_.LetGo();
        return false;
    }
    const IGameModel* run = MainModel<IGameModel>();
    if (run && run->State() == GameState::Completed) {
        hands_.LetGo();
        return true;
    }
    const Transform& body = car->GetTransform();
    if (controller != car_ || !path_) {
        // From the start of the level, wherever the car is now.
        const ILevelModel* levels = MainModel<ILevelModel>();
        const Ref<LevelView> level = levels ? levels->GetLevelView() : nullptr;
        const Ref<Transform> start = level ? level->StartPoint : nullptr;
        path_ = start ? RoadPath::OfLevel(start->Position(), start->Forward())
                      : RoadPath::OfLevel(body.Position(), body.Forward());
        car_ = controller;
        along_ = -1;
    }
    along_ = path_->Project(body.Position(), along_);
    // Put back somewhere else, as after a continue: find the road again.
    if (glm::length(path_->At(along_) - body.Position()) > 15) along_ = path_->Project(body.Position());

    const float speed = controller->Speed();
    const float lookAhead = Clamp(5 + 0.5f * std::abs(speed), 6, 16);
    Vec3 target = path_->At(along_ + lookAhead);
    if (goal_ == Goal::Off) {
        const Vec3 heading = path_->Heading(along_ + lookAhead);
        target += Vec3(heading.z, 0, -heading.x) * kOffRoadSide;
    }
    const Vec3 local = body.InverseTransformPoint(target);
    const float bearing = std::atan2(local.x, std::max(local.z, 0.1f));
    const float distance = std::max(glm::length(Vec2(local.x, local.z)), 1.0f);
    const float wheelAngle = std::atan(2 * kWheelBase * std::sin(bearing) / distance);
    hands_.Steer(wheelAngle / Radians(std::max(controller->maxSteerAngle, 1.0f)));

    const float safe = goal_ == Goal::Off ? 1e9f : path_->SafeSpeed(along_ + 0.5f * lookAhead);
    if (speed > safe + 1.5f) braking_ = true;
    if (speed < safe + 0.3f) braking_ = false;
    hands_.Brake(braking_);
    hands_.Throttle(!braking_ && speed < safe);
    return true;
}

bool TestDriver::Done() const {
    const bool ended = succeeded_ || failed_;
    switch (goal_) {
        case Goal::Finish: return ended;
        case Goal::Checkpoint: {
            const IGameModel* run = MainModel<IGameModel>();
            if (run && run->IsCheckPointUsed()) return true;
            if (ended) throw Error("the run ended before the checkpoint was taken");
            return false;
        }
        case Goal::Off:
            if (succeeded_) throw Error("the run succeeded although the car was steered off the road");
            return failed_;
    }
    return false;
}

}  // namespace dustline
