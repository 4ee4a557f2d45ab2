/*
 * Spins the turntable by itself and lets a horizontal drag take it over. The late update turns it
 * with the pointer, notes direction and speed, and clears `rotate_`; once the pointer is released,
 * `OnUpdate` carries on from those values.
 */
#include "screens/garage/GarageCarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Ui.h"
#include "frame/config/GameConfig.h"

namespace dustline {
namespace {

const Registered<GarageCarController> kGarageCarController;

constexpr float kDragPixelsPerSpeed = 5;  // a drag of 5 pixels in a frame spins on at 1 degree a frame

}  // namespace

bool PrimaryPointerOverUi() { return Ui::PointerOverUi(0); }

void GarageCarController::Describe(Members& members) {
    members.Field("MinSpeed", MinSpeed);
    members.Field("MaxSpeed", MaxSpeed);
    members.Field("Friction", Friction);
    members.Field("AutoRotate", AutoRotate);
}

void GarageCarController::Turn(float degrees) { GetTransform().Rotate({0, 0, degrees}); }

void GarageCarController::OnUpdate() {
    if (!AutoRotate || !rotate_) return;
    // Friction is taken per frame, not per second: slowing from 10 to 0.5 at 0.08 takes 119
    // frames.
    if (speed_ > MinSpeed) speed_ = std::max(speed_ - Friction, MinSpeed);
    // A time scale of 0 stops the turning, although the speed still falls.
    Turn(Time::Scale() * speed_ * static_cast<float>(direction_));
}

void GarageCarController::OnLateUpdate() {
    if (PrimaryPointerOverUi()) {
        rotate_ = true;
        return;
    }
    const Vec2 pointer = Input::PointerPosition();
    if (Input::PointerPressed()) downPoint_ = pointer;
    if (Input::PointerHeld()) {
        const float dx = downPoint_.x - pointer.x;
        direction_ = dx > 0 ? 1 : -1;
        Turn(dx / GameConfig::Get().CameraOrbitSpeed);
        // `dx` covers one frame only, so the speed at release counts, not the drag's length: 20
        // pixels give 4 degrees a frame, and 60 are cut to 10.
        speed_ = std::clamp(std::abs(dx) / kDragPixelsPerSpeed, MinSpeed, MaxSpeed);
        downPoint_ = pointer;
        rotate_ = false;
        return;
    }
    rotate_ = true;
}

}  // namespace dustline
