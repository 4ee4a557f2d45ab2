#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"
#include "frame/run/IGameModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

class WheelCollider;

/// Notices a car that falls: no wheel on the ground while it drops faster than a jump's landing for `maxFallTimer`
/// seconds. Until then it keeps the main camera's pose from the last moment the car was on the ground, and it reports
/// "RESULT_EVENT" once per fall.
class FallController final : public View {
public:
    Vec3 camLastPos{0};
    Quat camLastQuat{};
    /// The car's wheels; empty, the car's own once a level starts.
    std::vector<Ref<WheelCollider>> wheels;
    bool isFall = false;
    float fallTimer = 1.5f;     // s left before a fall counts
    float maxFallTimer = 1.5f;  // s
    float fallingSpeed = 4;     // m/s downwards, faster than the car drops off a bump

    void Describe(Members& members) override;

private:
    void OnUpdate() override;
};

/// A fall fails the run while it is on: the camera stops following and goes back to where it last saw the car on
/// the ground, the run fails as a wreck, and the car is let fall on out of sight.
class FallControllerMediator final : public Mediator<FallController> {
protected:
    void OnRegister() override;

private:
    void OnResult();
    void OnStartLevel();

    Inject<IVehicleModel> vehicleModel{this};
    Inject<IGameModel> gameModel{this};
};

}  // namespace dustline
