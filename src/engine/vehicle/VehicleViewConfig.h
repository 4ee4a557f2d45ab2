#pragma once

#include "engine/scene/Component.h"

namespace dustline {

/// How a camera rig should frame this car, on the car's object.
class VehicleViewConfig final : public Component {
public:
    /// Where a driver's-eye camera sits.
    Ref<Transform> driverView;
    float viewDistance = 8;  // m behind the car
    float viewHeight = 3;    // m above it
    /// How quickly a chasing camera turns after the car, per second.
    float viewDamping = 3;

    void Describe(Members& members) override;
};

}  // namespace dustline
