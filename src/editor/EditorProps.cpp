// Coins above road pieces, support columns beneath them and checkpoints on them.
#include <limits>

#include "editor/EditorTestDulk.h"
#include "editor/ItemOriginComponent.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

namespace dustline {

bool TypingInUi();
void MarkItem(SceneObject& piece, bool road);

namespace {

/// The centre of the world box of the first renderer on the object or below it.
std::optional<Vec3> ReferenceCentre(SceneObject& object) {
    Ref<Renderer> renderer = object.GetInChildren<Renderer>();
    if (!renderer) return std::nullopt;
    const Bounds bounds = renderer->WorldBounds();
    if (bounds.Empty()) return object.GetTransform().Position();
    return bounds.Center();
}

bool IsRoad(const SceneObject& object, bool orAncestors) {
    Ref<ItemOriginComponent> origin =
        orAncestors ? object.GetInParents<ItemOriginComponent>() : object.Get<ItemOriginComponent>();
    return origin && origin->isRoadObject;
}

/// A copy named like its template, placed in the world and then put under `parent` where it stands.
SceneObject& PlaceCopy(const Template& original, Vec3 position, const Ref<SceneObject>& parent) {
    SceneObject& copy = Instantiate(original, nullptr, [&](SceneObject& object) {
        object.SetName(original.Name());
        object.GetTransform().SetPosition(position);
    });
    if (parent) copy.GetTransform().SetParent(parent->GetTransform());
    copy.SetStatic(false);
    return copy;
}

}  // namespace

void EditorTestDulk::AddCoins() {
    if (TypingInUi() || !Input::KeyPressed(Key::C) || !coinObject) return;
    auto coinAbove = [&](SceneObject& piece) {
        SaveForUndo();
        const Vec3 centre = ReferenceCentre(piece).value_or(piece.GetTransform().Position());
        SceneObject& coin = PlaceCopy(*coinObject, centre + Vec3(0, 1.5f, 0), coinParent);
        MarkItem(coin, false);
        currentGoldObjects.emplace_back(coin);
    };
    if (multipleSelections.empty()) {
        if (inspectedObject && IsRoad(*inspectedObject, true)) coinAbove(*inspectedObject);
        return;
    }
    for (const Ref<SceneObject>& member : std::vector(multipleSelections)) {
        if (member && IsRoad(*member, false)) coinAbove(*member);
    }
}

void EditorTestDulk::AddColumns() {
    if (TypingInUi() || !Input::KeyHeld(Key::LeftShift) || !Input::KeyPressed(Key::U)) return;
    SaveForUndo();
    if (!columnObject) return;
    auto columnUnder = [&](SceneObject& piece, float drop, float divisor, bool tell) {
        const Transform& transform = piece.GetTransform();
        RaycastHit hit;
        const Ray down{transform.Position(), glm::normalize(-transform.Up())};
        if (!Physics::Raycast(down, std::numeric_limits<float>::infinity(), columnMask, hit)) return;
        if (tell && hit.collider) Log::Info("The column stands on {}", hit.collider->Owner().Name());
        const Vec3 centre = ReferenceCentre(piece).value_or(transform.Position());
        SceneObject& column = PlaceCopy(*columnObject, centre - Vec3(0, drop, 0), environmentRoot);
        Vec3 scale = column.GetTransform().LocalScale();
        scale.z = hit.distance / divisor;
        column.GetTransform().SetLocalScale(scale);
    };
    if (multipleSelections.empty()) {
        if (inspectedObject && IsRoad(*inspectedObject, true)) columnUnder(*inspectedObject, 0.5f, -10, true);
        return;
    }
    for (const Ref<SceneObject>& member : std::vector(multipleSelections)) {
        if (member && IsRoad(*member, false)) columnUnder(*member, 0.2f, -9, false);
    }
}

void EditorTestDulk::AddCheckPointToPiece() {
    if (!inspectedObject || !checkPointObject) return;
    Ref<Renderer> renderer = inspectedObject->GetInChildren<Renderer>();
    if (!renderer) return;
    const Vec3 centre = renderer->WorldBounds().Center();
    SceneObject& checkPoint = Instantiate(*checkPointObject, renderer->GetTransform(), [&](SceneObject& object) {
        object.SetName(checkPointObject->Name());
        object.GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
    });
    checkPoint.GetTransform().SetPosition(centre + Vec3(0, 0.2f, 0));
    if (checkPointParent) checkPoint.GetTransform().SetParent(checkPointParent->GetTransform());
    checkPoint.SetStatic(false);
    MarkItem(checkPoint, false);
    currentLevelObjects.emplace_back(checkPoint);
}

}  // namespace dustline
