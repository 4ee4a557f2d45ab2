#include "editor/ItemOriginComponent.h"

#include "editor/EditorTestDulk.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

const Registered<ItemOriginComponent> kItemOriginComponent;
// The editor's marker that shows the selected item; it lies outside the level, so that no capture records it.
Ref<SceneObject> Marker() {
    Ref<EditorTestDulk> editor = EditorTestDulk::Instance();
    return editor ? editor->selectionMarker : nullptr;
}

}  // namespace

void ItemOriginComponent::OnCreate() {
    // The marker is for the editor alone.
    if (!EditorTestDulk::Instance() && Scenes::Active().Name() != "levelEditor") Destroy(Ref<Component>(*this));
}

void ItemOriginComponent::SelectObject() {
    if (selected_) return;
    selected_ = true;
    phase_ = 0;
}

void ItemOriginComponent::DeSelectObject() {
    if (!selected_) return;
    selected_ = false;
    if (Ref<SceneObject> marker = Marker()) marker->SetActive(false);
}

void ItemOriginComponent::OnUpdate() {
    if (!selected_) return;
    // The item's own pose is left alone, since it is what a save records: the marker bobs above it instead.
    Ref<SceneObject> marker = Marker();
    if (!marker) return;
    phase_ += Time::Delta() * 6.0f;
    marker->SetActive(true);
    marker->GetTransform().SetPosition(GetTransform().Position() + Vec3(0, height + std::sin(phase_) * 0.5f, 0));
}

void ItemOriginComponent::Describe(Members& members) {
    members.Field("isRoadObject", isRoadObject);
    members.Field("isDecorationRock", isDecorationRock);
    members.Field("isGround", isGround);
    members.Field("height", height);
}

}  // namespace dustline
