#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

/// The turntable under the garage's car: it turns by itself about its local z axis, which the stage points upward,
/// follows a horizontal drag, and after a drag spins on in its direction and slows to its idle speed.
class GarageCarController : public Component {
public:
    float MinSpeed = 0.5f;   // degrees a frame at time scale 1, the idle turn
    float MaxSpeed = 10;     // degrees a frame, after a fast drag
    float Friction = 0.08f;  // degrees a frame lost each frame
    bool AutoRotate = true;

    void Describe(Members& members) override;

    float Speed() const { return speed_; }
    int Direction() const { return direction_; }
    bool Rotating() const { return rotate_; }

protected:
    void OnFirstFrame() override { speed_ = MinSpeed; }
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void Turn(float degrees);

    float speed_ = 0.5f;
    int direction_ = 1;
    bool rotate_ = true;
    Vec2 downPoint_;
};

/// True when the primary pointer lies over any UI element.
bool PrimaryPointerOverUi();

}  // namespace dustline
