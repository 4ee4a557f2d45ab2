// Drives the proving ground's car from the keyboard.

#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/vehicle/VehicleController.h"

namespace dustline {
namespace {

/// W and S (or the up and down arrows) drive and brake, reversing from a stop; A and D steer; Space pulls the
/// handbrake. While no key is held it leaves the car's inputs alone, so that another driver can take over.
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
        const float right = Held(Key::D, Key::RightArrow), left = Held(Key::A, Key::LeftArrow);
        const float handbrake = Held(Key::Space, Key::Space);
        const bool anyHeld = forward + back + right + left + handbrake > 0;
        if (!anyHeld && !driving_) return;
        driving_ = anyHeld;
        const bool reversing = car->Speed() < reverseBelow;
        car->throttle = forward - (reversing ? back : 0);
        car->brake = reversing ? 0 : back;
        car->steering = right - left;
        car->handbrake = handbrake;
    }

    bool driving_ = false;  // a key was held in the last update
};

const Registered<KeyboardDriver> kKeyboardDriver;

}  // namespace
}  // namespace dustline
