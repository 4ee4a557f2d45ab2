// Drives the proving ground's car from the keyboard.

#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/vehicle/VehicleController.h"

namespace dustline {
namespace {

/// W and S (or the up and down arrows) drive and brake, reversing from a stop; A and D steer; Space pulls the
/// handbrake.
class KeyboardDriver final : public Component {
public:
    float reverseBelow = 1;  // m/s: slower than this, holding S reverses instead of braking

    void Describe(Members& members) override { members.Field("reverseBelow", reverseBelow); }

private:
    static float Held(Key a, Key b) { return Input::KeyHeld(a) || Input::KeyHeld(b) ? 1.0f : 0.0f; }

    void OnUpdate() override {
        Ref<VehicleController> car = Owner().Get<VehicleController>();
        if (!car) return;
        const float forward = Held(Key::W, Key::UpArrow), back = Held(Key::S, Key::DownArrow);
        const bool reversing = car->Speed() < reverseBelow;
        car->throttle = forward - (reversing ? back : 0);
        car->brake = reversing ? 0 : back;
        car->steering = Held(Key::D, Key::RightArrow) - Held(Key::A, Key::LeftArrow);
        car->handbrake = Held(Key::Space, Key::Space);
    }
};

const Registered<KeyboardDriver> kKeyboardDriver;

}  // namespace
}  // namespace dustline
