#pragma once

#include <optional>
#include <string>

#include "app/launcher/driver/RoadPath.h"
#include "engine/scene/Ref.h"
#include "mvc/Dispatcher.h"

namespace dustline {

class BrakeView;
class SteerView;
class ThrottleView;
class VehicleController;

/// The on-screen controls worked as a player's fingers work them: a finger held on a pedal, a finger turning the
/// wheel about its centre. Without a wheel it tilts the device where tilting steers, else it uses the keys; without
/// pedals, the keys too. Every move is an input event of the next frame.
class DriverHands {
public:
    DriverHands() = default;
    DriverHands(const DriverHands&) = delete;
    DriverHands& operator=(const DriverHands&) = delete;
    ~DriverHands() { LetGo(); }

    void Throttle(bool pressed);
    void Brake(bool pressed);
    /// -1 full left to 1 full right.
    void Steer(float value);
    /// Lifts every finger and key.
    void LetGo();

private:
    struct Pedal {
        int finger = 0;
        Ref<class PedalView> view;
        std::optional<Vec2> at;  // where the finger is down
        bool key = false;
        std::string keyName;
    };
    void Press(Pedal& pedal, Ref<PedalView> view, bool pressed);
    void TurnWheel(SteerView& wheel, float value);
    void SteerByKeys(float value);
    void SetKey(bool& held, const char* name, bool down);

    Pedal throttle_{2, {}, {}, false, "W"};
    Pedal brake_{3, {}, {}, false, "Space"};
    Ref<SteerView> wheel_;
    std::optional<Vec2> wheelCentre_;
    float radius_ = 0;
    float fingerAngle_ = 0;  // degrees clockwise from straight up, where the finger is
    bool grabbing_ = false;
    bool tilted_ = false;
    float keyDebt_ = 0;
    bool left_ = false;
    bool right_ = false;
};

/// Drives the level's car along its road with the player's controls, looking at the road ahead.
class TestDriver {
public:
    enum class Goal { Finish, Checkpoint, Off };

    /// Hears from the main context how the run ends.
    explicit TestDriver(Goal goal);

    /// Looks at the car and the road and moves the hands for the next frame. False when there is no car to drive.
    bool Act();
    /// The run has reached what the driver drives for. Raises an error when it has ended another way.
    bool Done() const;
    void LetGo() { hands_.LetGo(); }

private:
    Goal goal_;
    DriverHands hands_;
    std::optional<RoadPath> path_;
    Ref<VehicleController> car_;
    float along_ = -1;
    bool braking_ = false;
    bool succeeded_ = false;
    bool failed_ = false;
    Subscriptions subscriptions_;
};

}  // namespace dustline
