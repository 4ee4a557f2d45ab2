/*
 * Lists a car's camera settings as named members: the driver's-eye place and the distance, height
 * and damping of a chasing view.
 */
#include "engine/vehicle/VehicleViewConfig.h"

#include "engine/scene/Members.h"

namespace dustline {
namespace {

const Registered<VehicleViewConfig> kVehicleViewConfig;

}  // namespace

void VehicleViewConfig::Describe(Members& members) {
    members.Field("driverView", driverView);
    members.Field("viewDistance", viewDistance);
    members.Field("viewHeight", viewHeight);
    members.Field("viewDamping", viewDamping);
}

}  // namespace dustline
