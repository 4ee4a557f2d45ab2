#include "level/road_pieces/CurvedRoads.h"

#include "engine/scene/Members.h"
#include "level/road_pieces/Mirror.h"

namespace dustline {
namespace {
const Registered<CurvedRoads> kCurvedRoads;
}

void CurvedRoads::OnFirstFrame() {
    if (!isNewPivot) tipPoint = Owner().FindChild("Tip");
}

void CurvedRoads::Mirror() {
    if (isNewPivot) return MirrorPieceRoot(Owner());
    if (!turnedObject || !tipPoint) throw Error("{} has no part to turn or no \"Tip\"", Owner().Name());
    // The tip goes with the mirrored part, and comes back where the part puts it, facing out of the new bend.
    Transform& tip = tipPoint->GetTransform();
    Transform& turned = turnedObject->GetTransform();
    tip.SetParent(turned, Keep::WorldPose);
    const Vec3 scale = turned.LocalScale();
    turned.SetLocalScale(Vec3(-scale.x, scale.y, scale.z));
    tip.SetParent(GetTransform(), Keep::WorldPose);
    tip.SetLocalScale(Vec3(-1, 1, 1));
}

void CurvedRoads::Describe(Members& members) {
    members.Field("isNewPivot", isNewPivot);
    members.Field("turnedObject", turnedObject);
    members.Field("tipPoint", tipPoint);
    members.Handler("TurnLeft", &CurvedRoads::TurnLeft);
    members.Handler("TurnRight", &CurvedRoads::TurnRight);
}

}  // namespace dustline
