#include "editor/ItemOriginComponent.h"

#include <algorithm>
#include <cmath>

#include "editor/EditorTestDulk.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

const Registered<ItemOriginComponent> kItemOriginComponent;
PerRun<std::vector<Ref<ItemOriginComponent>>> gAll;
PerRun<std::vector<Ref<ItemOriginComponent>>> gChosen;
PerRun<std::size_t> gPruneAt;

void Forget(std::vector<Ref<ItemOriginComponent>>& list, const ItemOriginComponent* item) {
    std::erase_if(list, [item](const Ref<ItemOriginComponent>& each) { return !each || each.Get() == item; });
}

}  // namespace

std::vector<Ref<ItemOriginComponent>>& ItemOriginComponent::AllMySelectables() { return *gAll; }
std::vector<Ref<ItemOriginComponent>>& ItemOriginComponent::CurrentlySelected() { return *gChosen; }

void ItemOriginComponent::OnCreate() {
    // The marker is for the editor alone.
    if (!EditorTestDulk::Instance() && Scenes::Active().Name() != "levelEditor") {
        Destroy(Ref<Component>(*this));
        return;
    }
    // Destroyed items leave the list when it has doubled since it was last pruned, so that clearing a level of
    // thousands of pieces costs no more than building it.
    std::vector<Ref<ItemOriginComponent>>& all = *gAll;
    if (all.size() >= *gPruneAt) {
        std::erase_if(all, [](const Ref<ItemOriginComponent>& item) { return !item; });
        *gPruneAt = std::max<std::size_t>(64, all.size() * 2);
    }
    all.emplace_back(*this);
}

void ItemOriginComponent::OnDestroy() {
    if (marker_) Destroy(marker_);
    if (auto* chosen = gChosen.IfCreated()) Forget(*chosen, this);
}

void ItemOriginComponent::SelectObject() {
    if (marker_) return;
    Ref<EditorTestDulk> editor = EditorTestDulk::Instance();
    if (!editor || !editor->selectionMarker) return;
    // A copy of the editor's marker at the top of the scene, outside the level, so that no capture records it.
    SceneObject& marker = Instantiate(*editor->selectionMarker, nullptr, [&](SceneObject& object) {
        object.SetName(editor->selectionMarker->Name());
        object.GetTransform().SetPosition(GetTransform().Position() + Vec3(0, height, 0));
    });
    marker.SetActive(true);
    marker_ = marker;
    phase_ = 0;
}

void ItemOriginComponent::DeSelectObject() {
    if (marker_) Destroy(marker_);
    marker_ = nullptr;
}

void ItemOriginComponent::OnSelect() {
    const Ref<ItemOriginComponent> self(*this);
    std::vector<Ref<ItemOriginComponent>>& chosen = *gChosen;
    if (std::find(chosen.begin(), chosen.end(), self) == chosen.end()) chosen.push_back(self);
    if (Ref<EditorTestDulk> editor = EditorTestDulk::Instance()) editor->multipleSelections.emplace_back(Owner());
}

void ItemOriginComponent::OnDeselect() {
    DeSelectObject();
    Ref<EditorTestDulk> editor = EditorTestDulk::Instance();
    if (!editor) return;
    std::vector<Ref<SceneObject>>& members = editor->multipleSelections;
    const auto found = std::find(members.begin(), members.end(), Ref<SceneObject>(Owner()));
    if (found != members.end()) members.erase(found);
}

void ItemOriginComponent::DeSelectAll() {
    std::vector<Ref<ItemOriginComponent>> chosen = std::move(*gChosen);
    gChosen->clear();
    for (const Ref<ItemOriginComponent>& item : chosen) {
        if (item) item->OnDeselect();
    }
}

void ItemOriginComponent::OnUpdate() {
    if (!marker_) return;
    // The item's own pose is left alone, since it is what a save records: the marker bobs above it instead.
    phase_ += Time::Delta() * 6.0f;
    marker_->GetTransform().SetPosition(GetTransform().Position() + Vec3(0, height + std::sin(phase_) * 0.5f, 0));
}

void ItemOriginComponent::Describe(Members& members) {
    members.Field("isRoadObject", isRoadObject);
    members.Field("isDecorationRock", isDecorationRock);
    members.Field("isGround", isGround);
    members.Field("height", height);
}

}  // namespace dustline
