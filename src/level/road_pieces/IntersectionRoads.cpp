/*
 * Keeps an arrow at an intersection pointed at the chosen exit. SetAllFalse has to run first,
 * since it makes the arrow; after that, whichever exit flag is set steers it on each update. With
 * no flag set, or when the chosen exit is missing, the arrow keeps its last direction.
 */
#include "level/road_pieces/IntersectionRoads.h"

#include "engine/scene/Members.h"
#include "level/road_pieces/Mirror.h"

namespace dustline {
namespace {
const Registered<IntersectionRoads> kIntersectionRoads;
}

void IntersectionRoads::SetAllFalse() {
    if (!instantiatedArrow) {
        if (!arrowToShowTip) throw Error("{} has no arrow to show its exit", Owner().Name());
        instantiatedArrow = Instantiate(*arrowToShowTip);
    }
    // Without a spawn point the arrow stays where it is.
    if (Ref<SceneObject> spawn = arrowSpawnPoint())
        instantiatedArrow->GetTransform().SetPosition(spawn->GetTransform().Position());
    isRightTip = isLeftTip = isForwardTip = false;
}

void IntersectionRoads::OnUpdate() {
    if (!instantiatedArrow) return;
    // The right exit wins over the left, the left over the one ahead.
    const Ref<SceneObject> target = isRightTip     ? rightTip()
                                    : isLeftTip    ? leftTip()
                                    : isForwardTip ? forwardTip()
                                                   : nullptr;
    if (target) instantiatedArrow->GetTransform().LookAt(target->GetTransform().Position());
}

// The arrow is made without naming a parent, so it is removed explicitly.
void IntersectionRoads::OnDestroy() { Destroy(instantiatedArrow); }

// Either turn negates the same scale, so a second call, left or right, undoes the first.
void IntersectionRoads::TurnLeft() { MirrorPieceRoot(Owner()); }
void IntersectionRoads::TurnRight() { MirrorPieceRoot(Owner()); }

void IntersectionRoads::Describe(Members& members) {
    members.Field("arrowToShowTip", arrowToShowTip);
    members.Field("isRightTip", isRightTip);
    members.Field("isLeftTip", isLeftTip);
    members.Field("isForwardTip", isForwardTip);
    members.Handler("SetAllFalse", &IntersectionRoads::SetAllFalse);
    members.Handler("TurnLeft", &IntersectionRoads::TurnLeft);
    members.Handler("TurnRight", &IntersectionRoads::TurnRight);
}

}  // namespace dustline
