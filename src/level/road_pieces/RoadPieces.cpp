/*
 * Links a road piece to the one that follows it when their colliders overlap, and clears away a
 * set of listed environment parts. The two components are independent of each other.
 */
#include "level/road_pieces/RoadPieces.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

const Registered<RoadPieces> kRoadPieces;
const Registered<SeperatedEnviroments> kSeperatedEnviroments;

// A gap on a single axis is enough to separate the boxes. Touching counts as overlap: one ending
// at 2 meets one starting at 2.
bool Overlap(const Bounds& a, const Bounds& b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (a.max[axis] < b.min[axis] || b.max[axis] < a.min[axis]) return false;
    }
    return true;
}

}  // namespace

// The centre is updated on each call, but without an overlap `nextPiece` keeps its earlier value.
void RoadPieces::DetectRoads(Ref<SceneObject> go) {
    childRenderer = Owner().GetInChildren<Renderer>();
    if (!childRenderer) throw Error("{} has no renderer", Owner().Name());
    const Bounds bounds = childRenderer->WorldBounds();
    centerPos = (bounds.min + bounds.max) * 0.5f;
    // This collider must sit on the very object that draws, whereas the other piece's may be
    // deeper down.
    Ref<Collider> own = childRenderer->Owner().Get<Collider>();
    Ref<Collider> other = go ? go->GetInChildren<Collider>() : nullptr;
    if (own && other && Overlap(own->WorldBounds(), other->WorldBounds())) nextPiece = go;
}

void RoadPieces::Describe(Members& members) {
    members.Field("previousPiece", previousPiece);
    members.Field("nextPiece", nextPiece);
}

void SeperatedEnviroments::OnCreate() {
    if (Scenes::Active().Name() == "Main") DeleteInComeEnv();
}

void SeperatedEnviroments::DeleteInComeEnv() {
    for (const Ref<SceneObject>& part : currentEnvironmentParts) Destroy(part);
}

void SeperatedEnviroments::Describe(Members& members) {
    members.Field("currentEnvironmentParts", currentEnvironmentParts);
    members.Handler("DeleteInComeEnv", &SeperatedEnviroments::DeleteInComeEnv);
}

}  // namespace dustline
