#pragma once

#include "engine/scene/Transform.h"
#include "engine/ui/PointerEvents.h"
#include "frame/events/GameEvent.h"
#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/scenes/ISceneModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

// The on-screen driving controls of the HUD, with keyboard equivalents: pedals (W, S and Space), the steering wheel
// and tilt steering (A and D). The views follow the pointer; the mediators drive the car while the run is on.
namespace dustline {

class RectLayout;
class VehicleController;

/// A pedal: pressed while a finger holds it, tipping its graphic; it raises its event with true and false.
class PedalView : public View, public PointerDownReceiver, public PointerUpReceiver, public PointerExitReceiver {
public:
    Ref<Transform> Pedal;
    bool State = false;

    virtual GameEvent Event() const = 0;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void Describe(Members& members) override;

protected:
    void OnCreate() override;

private:
    void OnUpdate() override;
    Vec3 rotateVector_{0};
};

class ThrottleView final : public PedalView {
public:
    GameEvent Event() const override { return GameEvent::Forward; }
};
class BrakeView final : public PedalView {
public:
    GameEvent Event() const override { return GameEvent::Brake; }
};
class ReverseView final : public PedalView {
public:
    GameEvent Event() const override { return GameEvent::Reverse; }
};

/// The steering wheel: turned by a finger dragged about its centre, back to the middle once let go.
class SteerView final : public View, public PointerDownReceiver, public PointerUpReceiver, public DragReceiver {
public:
    static constexpr float CenterDeadZoneRadius = 5;  // pixels

    /// The wheel's position, -1 (left) to 1 (right).
    float Value() const { return maxAngle_ != 0 ? wheelAngle_ / maxAngle_ : 0; }
    /// Degrees; positive turns right.
    float Angle() const { return wheelAngle_; }
    bool IsHeld() const { return isHold_; }

    void OnPointerDown(PointerEvent& event) override;
    /// Lifting the finger lets the wheel go, with or without a drag.
    void OnPointerUp(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

protected:
    void OnFirstFrame() override;

private:
    void OnUpdate() override;
    Vec2 WheelCenter() const;

    float maxAngle_ = 120;
    float wheelFreeSpeed_ = 20;
    Ref<RectLayout> wheelRect_;
    float wheelAngle_ = 0;
    float wheelTempAngle_ = 0;
    float wheelNewAngle_ = 0;
    bool isHold_ = false;
    Vec2 touchPos_{0};
};

/// Marks where tilt steering is part of a scheme.
class AccSteerView final : public View {};

/// What the controls' mediators share: the car's controller, cached when a car arrives.
template <class ViewType>
class ControlMediator : public Mediator<ViewType> {
protected:
    Inject<IVehicleModel> vehicleModel{this};
    Inject<ISceneModel> sceneModel{this};
    Inject<IGameModel> gameModel{this};
    Ref<VehicleController> controller_;

    void CacheCar();
    bool Playing() const { return gameModel->State() == GameState::Playing && controller_; }
};

class PedalMediator : public ControlMediator<PedalView> {
protected:
    void OnRegister() override;
    void OnRemove() override { controller_ = nullptr; }
    void OnStartLevel() { CacheCar(); }
    void OnPedal(bool pressed) { Dispatch(view->Event(), pressed); }
};

class ThrottleMediator final : public PedalMediator {
protected:
    void OnRegister() override;

private:
    void OnUpdate() override;
    void OnReverse(bool on) { reverse_ = on; }
    bool reverse_ = false;
};

class ReverseMediator final : public PedalMediator {
protected:
    void OnRegister() override;

private:
    void OnUpdate() override;
    void OnForward(bool on) { forward_ = on; }
    bool forward_ = false;
};

class BrakeMediator final : public PedalMediator {
private:
    void OnUpdate() override;
};

class SteerMediator final : public ControlMediator<SteerView> {
protected:
    void OnRegister() override;
    void OnRemove() override { controller_ = nullptr; }

private:
    void OnUpdate() override;
    void OnStartLevel() { CacheCar(); }
    Inject<IPlayerModel> playerModel{this};
};

class AccSteerMediator final : public ControlMediator<AccSteerView> {
protected:
    void OnRegister() override;
    void OnRemove() override { controller_ = nullptr; }

private:
    void OnPhysicsStep() override;
    void OnStartLevel() { CacheCar(); }
    Inject<IPlayerModel> playerModel{this};
};

/// Whether the A and D keys steer now, and which way: -1, 1, or 0 when neither is held.
float KeyboardSteering(bool& held);

}  // namespace dustline
