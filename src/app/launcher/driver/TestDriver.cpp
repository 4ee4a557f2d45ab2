#include "app/launcher/driver/TestDriver.h"

#include <cmath>

#include "app/launcher/GameModels.h"
#include "driving/controls/Controls.h"
#include "driving/level/LevelView.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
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
constexpr float kTop = 0.25f;            // degrees beside straight up, on the side the finger is on
constexpr float kFingerLimit = 170;      // degrees each way; the wheel stops well before
constexpr float kGrabSlide = 14;         // pixels, more than a drag needs to begin
constexpr float kWheelBase = 2.7f;       // m, near enough for any car
constexpr float kOffRoadSide = 15;       // m beside the road where the driver aims when told to leave it
constexpr float kKeySpeedShare = 0.85f;  // of the safe speed, driving by the keys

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

void KeyHands::Set(Key& key, bool down, float now) {
    if (key.down == down || (!down && now - key.since < kLeastHold)) return;
    VirtualDevice::SetKey(key.name, down);
    key.down = down;
    if (down) key.since = now;
}

void KeyHands::Drive(float steer, bool forwards, bool slowing, float speed) {
    const float now = Time::Now();
    // Held as many frames as the steering asks for, on average: a key goes down once enough is owed, and comes up
    // once the debt is paid, though not before the least hold.
    steer = Clamp(steer, -1, 1);
    debt_ = Clamp(debt_ + steer, -6, 6);
    constexpr float kOwed = 2.5f, kPaid = 0.5f;
    if (right_.down) debt_ -= 1;
    if (left_.down) debt_ += 1;
    const bool wantRight = right_.down ? debt_ > -kPaid : debt_ > kOwed && !left_.down;
    const bool wantLeft = left_.down ? debt_ < kPaid : debt_ < -kOwed && !right_.down;
    Set(right_, wantRight, now);
    Set(left_, wantLeft, now);
    // S slows a car that rolls forwards; at a stand it would reverse.
    slowing = slowing && speed > 1;
    Set(forwards_, forwards && !slowing && !back_.down, now);
    Set(back_, slowing && !forwards_.down, now);
}

void KeyHands::LetGo() {
    for (Key* key : {&left_, &right_, &forwards_, &back_}) {
        if (key->down) VirtualDevice::SetKey(key->name, false);
        key->down = false;
    }
    debt_ = 0;
}

TestDriver::TestDriver(Goal goal, bool byKeys) : goal_(goal), byKeys_(byKeys) {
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
        LetGo();
        return false;
    }
    const IGameModel* run = MainModel<IGameModel>();
    if (run && run->State() == GameState::Completed) {
        LetGo();
        decisions_.clear();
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
    // By the keys it looks further on by the way the car goes while a decision reaches them, and goes a little
    // slower, as a person who knows their hands are late.
    const float late = byKeys_ ? kReaction * std::abs(speed) : 0;
    const float lookAhead = Clamp(5 + 0.5f * std::abs(speed), 6, 16) + late;
    Vec3 target = path_->At(along_ + lookAhead);
    if (goal_ == Goal::Off) {
        const Vec3 heading = path_->Heading(along_ + lookAhead);
        target += Vec3(heading.z, 0, -heading.x) * kOffRoadSide;
    }
    const Vec3 local = body.InverseTransformPoint(target);
    const float bearing = std::atan2(local.x, std::max(local.z, 0.1f));
    const float distance = std::max(glm::length(Vec2(local.x, local.z)), 1.0f);
    const float wheelAngle = std::atan(2 * kWheelBase * std::sin(bearing) / distance);
    const float steer = wheelAngle / Radians(std::max(controller->SteerLimit(), 1.0f));

    const float safe =
        goal_ == Goal::Off ? 1e9f : path_->SafeSpeed(along_ + 0.5f * lookAhead) * (byKeys_ ? kKeySpeedShare : 1.0f);
    if (speed > safe + 1.5f) braking_ = true;
    if (speed < safe + 0.3f) braking_ = false;
    const bool throttle = !braking_ && speed < safe;
    if (!byKeys_) {
        hands_.Steer(steer);
        hands_.Brake(braking_);
        hands_.Throttle(throttle);
        return true;
    }
    // Each decision reaches the keys a reaction later.
    const float now = Time::Now();
    decisions_.push_back({now, steer, throttle, braking_});
    while (decisions_.size() > 1 && decisions_[1].at <= now - kReaction) decisions_.pop_front();
    if (decisions_.front().at > now - kReaction) {
        keys_.Drive(0, false, false, speed);
        return true;
    }
    const Decision& acted = decisions_.front();
    keys_.Drive(acted.steer, acted.throttle, acted.brake, speed);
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
