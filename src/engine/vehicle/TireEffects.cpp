/*
 * Sets each dust emitter's rate and place on every update from the ground contact of the wheel at
 * the same index. The contacts are those the vehicle controller stored in its latest physics step.
 */
#include "engine/vehicle/TireEffects.h"

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"

namespace dustline {
namespace {

const Registered<TireEffects> kTireEffects;

}  // namespace

void TireEffects::OnCreate() {
    vehicle_ = Owner().GetInParents<VehicleController>();
    // The list is copied once, so the vehicle must have gathered its wheels by now; with an empty
    // list every emitter stays at zero.
    if (wheels.empty() && vehicle_) wheels = vehicle_->Wheels();
}

void TireEffects::OnDisable() {
    for (const Ref<ParticleSystem>& emitter : dust) {
        if (emitter) emitter->emissionRate = 0;
    }
}

void TireEffects::OnUpdate() {
    const float speed = vehicle_ ? std::abs(vehicle_->Speed()) : 0;
    for (std::size_t i = 0; i < dust.size(); ++i) {
        if (!dust[i]) continue;
        ParticleSystem& emitter = *dust[i];
        WheelHit hit;
        if (i >= wheels.size() || !wheels[i] || !wheels[i]->GetGroundHit(hit)) {
            emitter.emissionRate = 0;
            continue;
        }
        const float slide = std::abs(hit.sidewaysSlip) + std::abs(hit.forwardSlip);
        // With the defaults, 10 m/s gives 10 * 1.5 = 15 and a slide of 2 m/s adds 2 * 8 = 16, so
        // 31 in all.
        const float rolling = speed > minSpeed ? speed * particlesPerMetre : 0;
        const float sliding = slide > 1 ? slide * slipParticles : 0;
        emitter.emissionRate = rolling + sliding;
        emitter.GetTransform().SetPosition(hit.point);
    }
}

void TireEffects::Describe(Members& members) {
    members.Field("dust", dust);
    members.Field("wheels", wheels);
    members.Field("minSpeed", minSpeed);
    members.Field("particlesPerMetre", particlesPerMetre);
    members.Field("slipParticles", slipParticles);
}

}  // namespace dustline
