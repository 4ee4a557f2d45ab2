#pragma once

#include <deque>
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

/// The keys worked as a person on a keyboard works them: A, D, W and S only, each pressed and released whole and held
/// for 0.15 s at least. The steering keys are held for a share of the time that follows the steering asked for.
class KeyHands {
public:
    KeyHands() = default;
    KeyHands(const KeyHands&) = delete;
    KeyHands& operator=(const KeyHands&) = delete;
    ~KeyHands() { LetGo(); }

    static constexpr float kLeastHold = 0.15f;  // s

    /// Once a frame: -1 full left to 1 full right; forwards, or slowing with S (never past a stand).
    void Drive(float steer, bool forwards, bool slowing, float speed);
    void LetGo();

private:
    struct Key {
        const char* name;
        bool down = false;
        float since = 0;  // s, when it last went down
    };
    /// Presses or releases it, unless it went down less than the least hold ago.
    void Set(Key& key, bool down, float now);

    Key left_{"A"}, right_{"D"}, forwards_{"W"}, back_{"S"};
    float debt_ = 0;  // frames of full steering asked for and not yet given, to the right
};

/// Drives the level's car along its road with the player's controls, looking at the road ahead; or, by the keys,
/// as a person does: deciding the same way, acting on each decision 0.3 s later, with `KeyHands`.
class TestDriver {
public:
    enum class Goal { Finish, Checkpoint, Off };
    static constexpr float kReaction = 0.3f;  // s, from a decision by the keys to the keys

    /// Hears from the main context how the run ends.
    explicit TestDriver(Goal goal, bool byKeys = false);

    /// Looks at the car and the road and moves the hands for the next frame. False when there is no car to drive.
    bool Act();
    /// The run has reached what the driver drives for. Raises an error when it has ended another way.
    bool Done() const;
    void LetGo() {
        hands_.LetGo();
        keys_.LetGo();
    }

private:
    struct Decision {
        float at = 0;  // s of game time
        float steer = 0;
        bool throttle = false, brake = false;
    };

    Goal goal_;
    bool byKeys_;
    DriverHands hands_;
    KeyHands keys_;
    std::deque<Decision> decisions_;  // made, and not yet acted on
    std::optional<RoadPath> path_;
    Ref<VehicleController> car_;
    float along_ = -1;
    bool braking_ = false;
    bool succeeded_ = false;
    bool failed_ = false;
    Subscriptions subscriptions_;
};

}  // namespace dustline
