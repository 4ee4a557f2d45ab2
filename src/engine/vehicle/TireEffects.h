#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace dustline {

class ParticleSystem;
class VehicleController;
class WheelCollider;

/// Dust behind the wheels that touch the ground, thicker as they go faster or slide. Disabled, it emits none.
class TireEffects final : public Component {
public:
    /// One dust emitter for each wheel, in the order of `wheels`; kept at the wheel's contact point.
    std::vector<Ref<ParticleSystem>> dust;
    std::vector<Ref<WheelCollider>> wheels;
    float minSpeed = 3;  // m/s below which no dust rises
    float particlesPerMetre = 1.5f;
    float slipParticles = 8;  // a second for each m/s of slide

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void OnUpdate() override;

    Ref<VehicleController> vehicle_;
};

}  // namespace dustline
