#include "editor/EnvironmentEditor.h"

#include <cmath>
#include <limits>

#include "editor/DulkEditorPopupManager.h"
#include "editor/EditorTestDulk.h"
#include "editor/ItemOriginComponent.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"

namespace dustline {
namespace {

const Registered<EnvironmentEditor> kEnvironmentEditor;
PerRun<bool> gIsEnvironmentDesign;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

bool EnvironmentEditor::KeysTaken() const {
    if (Ref<SceneObject> selected = Ui::Selected(); selected && selected->Get<InputField>()) return true;
    return editorDulk && editorDulk->editorPopupManager &&
           editorDulk->editorPopupManager->Open() != DulkEditorPopupManager::Popup::None;
}

bool& EnvironmentEditor::IsEnvironmentDesign() { return *gIsEnvironmentDesign; }

void EnvironmentEditor::OnCreate() { IsEnvironmentDesign() = false; }

void EnvironmentEditor::OnFirstFrame() {
    if (!editorDulk) {
        if (Ref<SceneObject> editor = Scenes::Find("LevelEditor")) editorDulk = editor->Get<EditorTestDulk>();
    }
    auto label = [](std::string_view name) -> Ref<Label> {
        Ref<SceneObject> object = Scenes::Find(name);
        return object ? object->Get<Label>() : nullptr;
    };
    if (!placementModeInfoText) placementModeInfoText = label("PlacementModeInfo");
    if (!rotationInfoText) rotationInfoText = label("RotationInfoText");
    if (!environmentRoot) environmentRoot = Scenes::Find("EnvironmentRoot");
}

void EnvironmentEditor::ChangeMode() {
    IsEnvironmentDesign() = !IsEnvironmentDesign();
    if (IsEnvironmentDesign()) IncreasePieces();
}

void EnvironmentEditor::Step(int by) {
    const int count = int(newEnvironmentObjects.size());
    if (count == 0) return;
    if (by > 0) {
        if (pieceIndex < count - 1) {
            ++pieceIndex;
        } else if (pieceIndex == count - 1) {
            pieceIndex = 0;
        }
    } else {
        if (pieceIndex > 0) {
            --pieceIndex;
        } else if (pieceIndex == 0) {
            pieceIndex = count - 1;
        }
    }
    if (pieceIndex < 0 || pieceIndex >= count) return;
    const TemplatePtr& piece = newEnvironmentObjects[std::size_t(pieceIndex)];
    InstantiatePiece(piece);
    MiniObject(piece);
}

void EnvironmentEditor::IncreasePieces() { Step(1); }
void EnvironmentEditor::DecreasePieces() { Step(-1); }

void EnvironmentEditor::InstantiatePiece(const TemplatePtr& piece) {
    if (inspectedObject) DestroyNow(inspectedObject);
    inspectedObject = nullptr;
    if (!piece) return;
    // The follower hangs at the top of the scene, not under the environment root, so that neither an undo snapshot
    // nor a saved level holds it.
    SceneObject& follower = Instantiate(*piece, nullptr, [&](SceneObject& object) { object.SetName(piece->Name()); });
    currentZeroRotation = piece->Root().GetTransform().LocalEulerAngles();
    follower.SetLayerOfTree(LayerNamed("IgnoreRaycast"));
    inspectedObject = follower;
}

void EnvironmentEditor::MiniObject(const TemplatePtr& piece) {
    if (!piece || Contains(piece->Name(), "GroundNew")) return;
    if (editorDulk && editorDulk->instantiatedPiece) {
        DestroyNow(editorDulk->instantiatedPiece);
        editorDulk->instantiatedPiece = nullptr;
    }
    if (instantiatedObject) DestroyNow(instantiatedObject);
    Ref<ItemOriginComponent> origin = piece->Root().Get<ItemOriginComponent>();
    const float scale = origin && origin->isDecorationRock ? 0.05f : 1.0f;
    SceneObject& mini = Instantiate(*piece, nullptr, [&](SceneObject& object) {
        object.SetName(piece->Name());
        object.GetTransform().SetLocalScale(Vec3(scale));
        object.GetTransform().SetPosition(miniPreviewPosition);
    });
    const int layer = LayerNamed("LevelEditorPiece");
    mini.SetLayer(layer);
    for (Transform* child : mini.GetTransform().Children()) child->Owner().SetLayerOfTree(layer);
    instantiatedObject = mini;
}

void EnvironmentEditor::MoveRotateScaleObject() {
    if (!inspectedObject) return;
    Transform& follower = inspectedObject->GetTransform();
    RaycastHit hit;
    Ref<Camera> camera = Camera::Main();
    if (camera && Physics::Raycast(camera->ScreenPointToRay(Input::PointerPosition()),
                                   std::numeric_limits<float>::infinity(), controlMask, hit)) {
        follower.SetPosition(hit.point);
        if (!keysStill_ && Input::KeyPressed(Key::Return)) {
            if (editorDulk) editorDulk->SaveForUndo();
            PlaceEnvironment(*inspectedObject, hit.point, follower.Rotation());
        }
    } else if (camera && Contains(inspectedObject->Name(), "GroundNew")) {
        follower.SetPosition(camera->ScreenToWorldPoint(Vec3(Input::PointerPosition().x, 0, 10)));
    }
    if (keysStill_) return;
    Vec3 turn(0);
    turn[int(rotAxis)] = 2;
    if (Input::KeyHeld(Key::R)) follower.Rotate(turn);
    if (Input::KeyHeld(Key::F)) follower.Rotate(-turn);
    if (Input::KeyHeld(Key::LeftShift) && Input::KeyPressed(Key::T))
        follower.SetLocalScale(follower.LocalScale() + Vec3(0.1f));
    if (Input::KeyHeld(Key::LeftShift) && Input::KeyPressed(Key::G))
        follower.SetLocalScale(follower.LocalScale() - Vec3(0.1f));
}

void EnvironmentEditor::PlaceGround() {
    if (keysStill_ || !Input::KeyPressed(Key::Home) || !placingGroundObject) return;
    const float height = planeObjectForRaycast ? planeObjectForRaycast->GetTransform().Position().y : 0;
    PlaceEnvironment(placingGroundObject->Root(), Vec3(0, height, 0),
                     placingGroundObject->Root().GetTransform().LocalRotation());
}

Ref<SceneObject> EnvironmentEditor::PlaceEnvironment(const SceneObject& environmentToPlace, Vec3 position,
                                                     Quat rotation) {
    SceneObject& copy = Instantiate(environmentToPlace, nullptr, [&](SceneObject& object) {
        object.SetName(environmentToPlace.Name());
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(rotation);
    });
    if (environmentRoot) copy.GetTransform().SetParent(environmentRoot->GetTransform());
    // The follower's copy takes back the layers of its template.
    const std::string& name = environmentToPlace.Name();
    for (const TemplatePtr& original : newEnvironmentObjects) {
        if (!original || original->Name() != name) continue;
        std::vector<SceneObject*> from = const_cast<SceneObject&>(original->Root()).Tree(Search::All);
        std::vector<SceneObject*> to = copy.Tree(Search::All);
        for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) to[i]->SetLayer(from[i]->Layer());
        break;
    }
    copy.SetLayer(0);
    copy.SetStatic(false);
    return copy;
}

void EnvironmentEditor::ChangeRotationAxis() {
    rotAxis = RotationAxis(std::clamp(rotationAxisIndex, 0, 2));
    static constexpr const char* kNames[] = {"X", "Y", "Z"};
    if (rotationInfoText) rotationInfoText->text = fmt::format("Rotation Axis: {}", kNames[int(rotAxis)]);
}

void EnvironmentEditor::SetZeroRotation() {
    if (inspectedObject) inspectedObject->GetTransform().SetLocalEulerAngles(currentZeroRotation);
}

void EnvironmentEditor::OnUpdate() {
    time_ += Time::Delta();
    if (!IsEnvironmentDesign()) {
        if (planeObjectForRaycast) planeObjectForRaycast->SetActive(false);
        if (placementModeInfoText) {
            placementModeInfoText->text = "ENVIRONMENT DESIGN MODE CLOSED";
            placementModeInfoText->color = Color(1, 1, 1, 1);
        }
        if (instantiatedObject) DestroyNow(instantiatedObject);
        if (inspectedObject) DestroyNow(inspectedObject);
        instantiatedObject = inspectedObject = nullptr;
        if (rotationInfoText) rotationInfoText->Owner().SetActive(false);
        return;
    }
    if (planeObjectForRaycast) planeObjectForRaycast->SetActive(true);
    // While a popup or a field takes the keys, and in the frame after it closes (Escape closes it and would drop the
    // follower too), the mode's keys are still.
    const bool popupNow = KeysTaken();
    keysStill_ = popupNow || popupLastFrame_;
    popupLastFrame_ = popupNow;
    MoveRotateScaleObject();
    PlaceGround();
    if (placementModeInfoText) {
        const float t = std::clamp(PingPong(10 * time_, 1.0f), 0.0f, 1.0f);
        placementModeInfoText->text = "ENVIRONMENT DESIGN MODE OPENED";
        placementModeInfoText->color = Color(1, 1 - t, 1 - t, 1);
    }
    if (!keysStill_) {
        if (Input::KeyPressed(Key::KeypadPlus)) IncreasePieces();
        if (Input::KeyPressed(Key::KeypadMinus)) DecreasePieces();
        const Key axes[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3};
        for (int i = 0; i < 3; ++i) {
            if (Input::KeyPressed(axes[i])) {
                rotationAxisIndex = i;
                ChangeRotationAxis();
            }
        }
        if (Input::KeyPressed(Key::Z)) SetZeroRotation();
        if (Input::KeyPressed(Key::Escape) && inspectedObject) {
            DestroyNow(inspectedObject);
            inspectedObject = nullptr;
        }
    }
    if (rotationInfoText) rotationInfoText->Owner().SetActive(true);
    if (editorDulk && editorDulk->instantiatedPiece) {
        DestroyNow(editorDulk->instantiatedPiece);
        editorDulk->instantiatedPiece = nullptr;
    }
    if (instantiatedObject && !instantiatedObject->GetTransform().Children().empty())
        instantiatedObject->GetTransform().Children().front()->Rotate(Vec3(2, 0.01f, 1));
}

void EnvironmentEditor::Describe(Members& members) {
    members.Field("placementModeInfoText", placementModeInfoText);
    members.Field("rotationInfoText", rotationInfoText);
    members.Field("environmentRoot", environmentRoot);
    members.Field("newEnvironmentObjects", newEnvironmentObjects);
    members.Field("placingGroundObject", placingGroundObject);
    members.Field("planeObjectForRaycast", planeObjectForRaycast);
    members.Field("controlMask", controlMask);
    members.Field("miniPreviewPosition", miniPreviewPosition);
    members.Handler("ChangeMode", &EnvironmentEditor::ChangeMode);
}

}  // namespace dustline
