/*
 * Holds one wheel's settings and hands out its contact state, which VehicleController writes
 * directly as a friend during its physics step.
 */
#include "engine/vehicle/WheelCollider.h"

#include "engine/scene/Members.h"

namespace dustline {
namespace {

const Registered<WheelCollider> kWheelCollider;

}  // namespace

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    // Reached only on the ground, since the stored hit outlives the contact; in the air the
    // caller's struct is left untouched.
    hit = hit_;
    return true;
}

void WheelCollider::Describe(Members& members) {
    members.Field("radius", radius);
    members.Field("suspensionRest", suspensionRest);
    members.Field("suspensionStiffness", suspensionStiffness);
    members.Field("dampingCompression", dampingCompression);
    members.Field("dampingRelaxation", dampingRelaxation);
    members.Field("friction", friction);
    members.Field("rollInfluence", rollInfluence);
    members.Field("steers", steers);
    members.Field("driven", driven);
    members.Field("handbrake", handbrake);
    members.Field("tyre", tyre);
}

}  // namespace dustline
