// Placing pieces on the tip of the previous one, the start and finish lines, deleting, selecting and coins.
#include <algorithm>
#include <limits>

#include "editor/EditorCamView.h"
#include "editor/EditorTestDulk.h"
#include "editor/ItemOriginComponent.h"
#include "editor/PresetObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"
#include "level/road_pieces/IntersectionRoads.h"

namespace dustline {

// Builds the road piece by piece, and selects and deletes items by mouse and keys. A new piece is
// copied onto tipPoint, moved under the road's parent and passed to AfterPlacing, which marks it,
// lists it and makes it the inspected item. levelRoadsForDelete keeps the order of placing, from
// which a deletion picks the neighbour to go on from. Names steer much of this: "(PivotFix)" in a
// template's name and children called "Tip" or "OldTip" decide how pieces join, so renaming them
// changes the result.
bool TypingInUi();
void MarkItem(SceneObject& piece, bool road);

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Wider than TypingInUi: a focused button counts too, so Space pressed on a button does not also
// place a piece.
bool ButtonSelected() {
    Ref<SceneObject> selected = Ui::Selected();
    return selected && (selected->Get<Button>() || selected->Get<InputField>());
}

/// From the main camera through the mouse, against every layer but the one that rays pass through.
bool CastFromMouse(RaycastHit& hit) {
    Ref<Camera> camera = Camera::Main();
    if (!camera) return false;
    return Physics::Raycast(camera->ScreenPointToRay(Input::PointerPosition()), std::numeric_limits<float>::infinity(),
                            ~LayerMask::Of(LayerNamed("IgnoreRaycast")), hit);
}

}  // namespace

// Null without a main camera or when it carries no EditorCamView, so callers test the result
// before moving the camera.
Ref<EditorCamView> EditorTestDulk::editorCameraView() const {
    Ref<Camera> camera = Camera::Main();
    return camera ? camera->Owner().Get<EditorCamView>() : nullptr;
}

// Finds the line by name, which is why PlaceStartLine names its copy. An inactive line counts as
// missing.
bool EditorTestDulk::IsStartLineExist() const {
    Ref<SceneObject> start = Scenes::Find("StartLine");
    return start && start->Active();
}

// Moves the marker to the point under the mouse and, on a click outside the UI, stores that point
// for PlaceStartLine. When the ray hits nothing, marker and stored point stay as they were.
void EditorTestDulk::SetStartLinePosition() {
    RaycastHit hit;
    if (!CastFromMouse(hit)) return;
    if (startLinePositionHighlighter) {
        startLinePositionHighlighter->SetActive(true);
        startLinePositionHighlighter->GetTransform().SetPosition(hit.point);
    }
    if (Input::PointerPressed() && !Ui::PointerOverUi()) startLinePosition_ = hit.point;
}

// Copies a template under a parent, with position and angles relative to that parent; at zero for
// both, the copy sits exactly on it. Returns null when the template or the parent is missing.
Ref<SceneObject> EditorTestDulk::MakeCopy(const TemplatePtr& original, Ref<SceneObject> under, Vec3 localPosition,
                                          Vec3 localAngles) {
    if (!original || !under) return nullptr;
    SceneObject& copy = Instantiate(*original, under->GetTransform(), [&](SceneObject& object) {
        // The copy takes the template's name because later steps look for "(PivotFix)" and
        // "StartLine" in the names of placed items.
        object.SetName(original->Name());
        object.GetTransform().SetLocalPosition(localPosition);
        object.GetTransform().SetLocalEulerAngles(localAngles);
    });
    copy.SetLayerOfTree(0);
    copy.SetStatic(false);
    return copy;
}

// Space continues the road and Left Shift with Space starts a branch. Home places the start line
// at the last clicked point, or at the origin with Left Shift, and End places the finish line.
void EditorTestDulk::AddRoads() {
    if (ButtonSelected()) return;
    if (Input::KeyPressed(Key::Space)) {
        if (Input::KeyHeld(Key::LeftShift)) {
            PlaceBranchPiece();
        } else {
            PlacePiece();
        }
    }
    if (Input::KeyPressed(Key::Home)) PlaceStartLine(Input::KeyHeld(Key::LeftShift));
    if (Input::KeyPressed(Key::End)) PlaceFinishLine();
}

void EditorTestDulk::PlacePiece() {
    if (!inspectedObject) {
        Log::Warning("there is no selected | inspectedObject!");
        return;
    }
    // Without a tip this press merely looks one up; the next press places the piece.
    if (!tipPoint) {
        tipPoint = inspectedObject->FindChild("Tip");
        Log::Warning("there is no TipPoint");
        return;
    }
    const TemplatePtr original = PreviewedTemplate();
    if (!original) return;
    // A start line has two joints: pieces without "(PivotFix)" go on its "OldTip" if there is one,
    // the others on the tip already chosen.
    if (Contains(inspectedObject->Name(), "StartLine") && !Contains(original->Name(), "(PivotFix)")) {
        if (Ref<SceneObject> oldTip = inspectedObject->FindChild("OldTip")) tipPoint = oldTip;
    }
    // Made under the tip with no offset, so that the tip gives the place and direction, then moved
    // to the road's parent.
    Ref<SceneObject> piece = MakeCopy(original, tipPoint, Vec3(0), Vec3(0));
    if (!piece) return;
    piece->GetTransform().SetParent(roadParent ? roadParent->GetTransform() : levelRootObject->GetTransform());
    if (Contains(original->Name(), "(PivotFix)")) {
        piece->GetTransform().SetLocalScale(Vec3(1));
    } else {
        // Older pieces stand at a tenth of their size and take the tip's sign on x. A tip with x
        // at -1 gives the piece a scale of (-0.1, 0.1, 0.1), and copying the tip's scale to the
        // piece's own tip carries the mirroring on to the next piece.
        const Vec3 tipScale = tipPoint->GetTransform().LocalScale();
        piece->GetTransform().SetLocalScale(Vec3(tipScale.x * 0.1f, 0.1f, 0.1f));
        if (Ref<SceneObject> ownTip = piece->FindChild("Tip")) ownTip->GetTransform().SetLocalScale(tipScale);
    }
    if (Ref<IntersectionRoads> roads = piece->Get<IntersectionRoads>()) roads->SetAllFalse();
    // Has to come before AfterPlacing, which destroys a preset and clears tipPoint; looking for
    // the tip afterwards would search a destroyed object.
    tipPoint = piece->FindChild("Tip");
    AfterPlacing(piece);
}

// Starts a side road at the inspected piece's own origin, turned by -50 about y, instead of at its
// tip.
void EditorTestDulk::PlaceBranchPiece() {
    if (!inspectedObject) return;
    if (!tipPoint) {
        // With no tip chosen, this press takes the inspected piece itself as the tip; the next one
        // places the branch.
        tipPoint = inspectedObject;
        return;
    }
    const TemplatePtr original = PreviewedTemplate();
    if (!original) return;
    Ref<SceneObject> piece = MakeCopy(original, inspectedObject, Vec3(0), Vec3(0, -50, 0));
    if (!piece) return;
    piece->GetTransform().SetParent(roadParent ? roadParent->GetTransform() : levelRootObject->GetTransform());
    // An older piece is mirrored by the negative x, while a "(PivotFix)" piece keeps full size.
    piece->GetTransform().SetLocalScale(Contains(original->Name(), "(PivotFix)") ? Vec3(1) : Vec3(-0.1f, 0.1f, 0.1f));
    // Asked before AfterPlacing, since the piece may no longer exist after it.
    const bool intersection = bool(piece->Get<IntersectionRoads>());
    AfterPlacing(piece);
    // A preset is gone by now, broken into its pieces; what goes on from it is chosen by a click.
    if (piece && !intersection) tipPoint = piece;
}

// Makes an object selectable: clicks look for an ItemOriginComponent on the hit object or its
// parents. An existing component is reused, so marking twice does no more than set the road flag
// again. The environment code calls this too, so it stays outside the unnamed namespace.
void MarkItem(SceneObject& piece, bool road) {
    Ref<ItemOriginComponent> origin = piece.Get<ItemOriginComponent>();
    if (!origin) origin = piece.Add<ItemOriginComponent>();
    origin->isRoadObject = road;
}

// The common end of placing a road piece: it takes over the selection and the camera, and the
// other selected items lose their highlight.
void EditorTestDulk::AfterPlacing(Ref<SceneObject> piece) {
    piece->SetTag("Road");
    MarkItem(*piece, true);
    if (Ref<EditorCamView> camera = editorCameraView()) camera->SetCameraTargetWithAnim(piece);
    // Appended in order of placing; DeleteInspected relies on neighbours in this list being
    // neighbours on the road.
    levelRoadsForDelete.push_back(piece);
    for (const Ref<SceneObject>& other : selectedGameObjects) {
        if (!other || other == piece) continue;
        if (Ref<ItemOriginComponent> origin = other->GetInParents<ItemOriginComponent>()) {
            origin->DeSelectObject();
        } else {
            Log::Warning("[HATA]");
        }
    }
    if (std::find(selectedGameObjects.begin(), selectedGameObjects.end(), piece) == selectedGameObjects.end())
        selectedGameObjects.push_back(piece);
    Inspect(piece);
    // Last, because breaking up a preset destroys the piece that the steps above still use.
    if (Ref<PresetObject> preset = piece->Get<PresetObject>()) BreakPreset(*preset);
}

void EditorTestDulk::BreakPreset(PresetObject& preset) {
    // A preset's pieces become pieces of the road, each of its own, and the preset goes. The road goes on from the
    // last of them, so that the next piece follows the preset as it follows any piece.
    Ref<SceneObject> holder(preset.Owner());
    std::vector<Ref<SceneObject>> pieces;
    preset.BreakAllChilds(roadParent ? roadParent->GetTransform() : levelRootObject->GetTransform(), pieces);
    for (const Ref<SceneObject>& piece : pieces) {
        piece->SetTag("Road");
        piece->SetStatic(false);
        MarkItem(*piece, true);
        levelRoadsForDelete.push_back(piece);
    }
    // The holder is taken out of both lists before it is destroyed, so neither keeps a reference
    // to a dead object.
    std::erase(levelRoadsForDelete, holder);
    std::erase(selectedGameObjects, holder);
    DestroyNow(holder);
    // Nothing is inspected until a piece is picked: the road may go on from any of the preset's pieces.
    inspectedObject = nullptr;
    tipPoint = nullptr;
}

// Puts the start line at the zero point of staticObjects, or above the point last clicked, and
// makes it the inspected item from which the road begins.
void EditorTestDulk::PlaceStartLine(bool atOrigin) {
    if (!startLine || !staticObjects) return;
    Ref<SceneObject> line;
    if (atOrigin) {
        line = MakeCopy(startLine, staticObjects, Vec3(0), startLine->Root().GetTransform().LocalEulerAngles());
        GetStartLineRotationY();
        GetStartLinePositionY();
    } else {
        line = MakeCopy(startLine, staticObjects, Vec3(0), startLine->Root().GetTransform().LocalEulerAngles());
        // Raised by 15 above the clicked point: a click at (10, 2, 40) puts the line at (10, 17,
        // 40).
        line->GetTransform().SetPosition(startLinePosition_ + Vec3(0, 15, 0));
    }
    // IsStartLineExist and the status texts look for exactly this name, whatever the template is
    // called.
    line->SetName("StartLine");
    // Not a road item, so the arrow keys may move and turn it.
    MarkItem(*line, false);
    if (Ref<EditorCamView> camera = editorCameraView()) camera->SetCameraTargetWithAnim(line);
    currentLevelObjects.push_back(line);
    Inspect(line);
    // The older piece set joins at "OldTip". A line without that child falls back to "Tip".
    tipPoint = line->FindChild(isLegacyPieces ? "OldTip" : "Tip");
    if (!tipPoint) tipPoint = line->FindChild("Tip");
}

void EditorTestDulk::PlaceFinishLine() {
    if (!finishLine || !tipPoint || !staticObjects) return;
    Ref<SceneObject> line;
    if (inspectedObject && Contains(inspectedObject->Name(), "(PivotFix)")) {
        // On a "(PivotFix)" piece the line stands right on the tip, turned half way round about y.
        line = MakeCopy(finishLine, tipPoint, Vec3(0), Vec3(0, 180, 0));
        line->GetTransform().SetParent(staticObjects->GetTransform());
    } else {
        Transform& tip = tipPoint->GetTransform();
        const Vec3 scale = tip.LocalScale();
        // The tip's scale is set to one while the line hangs under it, so that a mirrored or
        // scaled tip does not distort the line's offset of -3. It is put back once the line has
        // its new parent.
        tip.SetLocalScale(Vec3(1));
        line = MakeCopy(finishLine, tipPoint, Vec3(0, -3, 0), Vec3(0, 115, 90));
        line->GetTransform().SetParent(staticObjects->GetTransform());
        tip.SetLocalScale(scale);
        // An older piece stands at a tenth of its size; the line keeps its own.
        line->GetTransform().SetLocalScale(finishLine->Root().GetTransform().LocalScale());
    }
    line->SetName("FinishLine");
    MarkItem(*line, false);
    currentLevelObjects.push_back(line);
    Inspect(line);
}

void EditorTestDulk::DeleteRoads() {
    if (TypingInUi()) return;
    // Backspace goes on deleting, a piece a frame, while it is held.
    if (!Input::KeyPressed(Key::Delete) && !Input::KeyHeld(Key::Backspace)) return;
    DeleteInspected();
}

// Destroys the inspected item and the multiple selection, then inspects a neighbouring road piece
// so that building can go on from there.
void EditorTestDulk::DeleteInspected() {
    if (inspectedObject) {
        SaveForUndo();
        std::erase(currentGoldObjects, inspectedObject);
        const auto found = std::find(levelRoadsForDelete.begin(), levelRoadsForDelete.end(), inspectedObject);
        // Of five pieces, deleting index 2 goes on to the old index 3, and deleting the last,
        // index 4, goes back to 3. An item that is no road piece has index -1, which leads to the
        // first road piece.
        const long index = found == levelRoadsForDelete.end() ? -1 : long(found - levelRoadsForDelete.begin());
        const long count = long(levelRoadsForDelete.size());
        DestroyNow(inspectedObject);
        // Picked before ClearDeletedObjects runs, while the index still fits the list.
        Ref<SceneObject> next;
        if (index + 1 < count) {
            next = levelRoadsForDelete[std::size_t(index + 1)];
        } else if (index > 0) {
            next = levelRoadsForDelete[std::size_t(index - 1)];
        }
        ClearDeletedObjects();
        inspectedObject = nullptr;
        tipPoint = nullptr;
        if (next) {
            Inspect(next);
            // An intersection gets back the exit chosen earlier, read from the flags that
            // ChooseTip set. With no flag set, or when that child is missing, the plain "Tip" is
            // used.
            if (Ref<IntersectionRoads> roads = next->Get<IntersectionRoads>()) {
                if (roads->isLeftTip) tipPoint = next->FindChild("TipLeft");
                if (roads->isForwardTip) tipPoint = next->FindChild("TipFront");
                if (roads->isRightTip) tipPoint = next->FindChild("TipRight");
            }
            if (!tipPoint) tipPoint = next->FindChild("Tip");
            if (std::find(selectedGameObjects.begin(), selectedGameObjects.end(), next) == selectedGameObjects.end())
                selectedGameObjects.push_back(next);
        }
    }
    // The multiple selection goes with the same press, even when nothing is inspected.
    for (const Ref<SceneObject>& object : multipleSelections) DestroyNow(object);
    ClearDeletedObjects();
}

// Changes the inspected item and takes the highlight off the former one. Passing the item already
// inspected refreshes the cached values and leaves its highlight alone.
void EditorTestDulk::Inspect(Ref<SceneObject> object) {
    if (inspectedObject && inspectedObject != object) {
        if (Ref<ItemOriginComponent> origin = inspectedObject->GetInParents<ItemOriginComponent>())
            origin->DeSelectObject();
    }
    inspectedObject = object;
    if (!object) return;
    const Transform& transform = object->GetTransform();
    // Nudge adds to these copies and writes them back whole. Were they left from the former item,
    // the first arrow press would throw the new one to the old one's position.
    movePosition = transform.LocalPosition();
    rotateValue = transform.LocalEulerAngles();
    scaleSize = transform.LocalScale();
    iOC = object->GetInParents<ItemOriginComponent>();
}

// Handles a click in the scene. It inspects the clicked item, clears the highlight of the others
// and, outside multi-selecting, empties the multiple selection and moves the camera to the item.
void EditorTestDulk::SelectObjects() {
    if (!Input::PointerPressed() || Ui::PointerOverUi()) return;
    RaycastHit hit;
    const bool hitSomething = CastFromMouse(hit) && hit.collider;
    if (hitSomething) {
        if (Ref<ItemOriginComponent> origin = hit.collider->Owner().GetInParents<ItemOriginComponent>()) {
            Ref<SceneObject> item(origin->Owner());
            Inspect(item);
            if (std::find(selectedGameObjects.begin(), selectedGameObjects.end(), item) == selectedGameObjects.end())
                selectedGameObjects.push_back(item);
        }
        // If the hit object belongs to no item, iOC still names the item inspected before, and
        // that one stays chosen.
        const Ref<SceneObject> chosen = iOC ? Ref<SceneObject>(iOC->Owner()) : nullptr;
        for (const Ref<SceneObject>& other : selectedGameObjects) {
            if (!other || other == chosen) continue;
            if (Ref<ItemOriginComponent> each = other->GetInParents<ItemOriginComponent>()) {
                each->DeSelectObject();
            } else {
                Log::Warning("[ERROR.]");
            }
        }
        // Multi-selecting (as the frame before found it), a click adds nothing here: the toggle below does.
        if (isMultipleSelection) {
            if (iOC &&
                std::find(multipleSelections.begin(), multipleSelections.end(), chosen) == multipleSelections.end())
                iOC->DeSelectObject();
        } else {
            for (const Ref<SceneObject>& member : multipleSelections) {
                if (Ref<ItemOriginComponent> each = member ? member->GetInParents<ItemOriginComponent>() : nullptr)
                    each->DeSelectObject();
            }
            multipleSelections.clear();
            if (chosen) {
                if (Ref<EditorCamView> camera = editorCameraView()) camera->SetCameraTargetWithAnim(chosen);
            }
        }
        if (iOC && adjustPanel) {
            // The adjusting panel is shown for a start line alone; for any other item it is hidden
            // and takes no clicks.
            const bool startLine = Contains(iOC->Owner().Name(), "StartLine");
            adjustPanel->alpha = startLine ? 1.0f : 0.0f;
            adjustPanel->blocksRaycasts = startLine;
            adjustPanel->interactable = startLine;
            if (startLine) {
                GetStartLineRotationY();
                GetStartLinePositionY();
                GetStartLinePositionZ();
            }
        }
    }
    // A click sets the tip back to the item's "Tip". An intersection is left out, so that the exit
    // chosen for it is kept.
    if (inspectedObject && !inspectedObject->Get<IntersectionRoads>()) tipPoint = inspectedObject->FindChild("Tip");
    if (inspectedObject && inspectedObject->Get<IntersectionRoads>()) {
        if (Input::KeyPressed(Key::RightArrow)) ChooseTip("TipRight");
        if (Input::KeyPressed(Key::LeftArrow)) ChooseTip("TipLeft");
        if (Input::KeyPressed(Key::UpArrow)) ChooseTip("TipFront");
    }
}

// Adds the clicked item to the multiple selection while Left Control or Left Shift is held, or
// removes it if it is already a member.
void EditorTestDulk::MultipleSelections() {
    const bool held = Input::KeyHeld(Key::LeftControl) || Input::KeyHeld(Key::LeftShift);
    // Stored on release as well, so that the next plain click in SelectObjects clears the group.
    isMultipleSelection = held;
    if (held && Input::PointerPressed()) {
        RaycastHit hit;
        if (CastFromMouse(hit) && hit.collider) {
            if (Ref<ItemOriginComponent> origin = hit.collider->Owner().GetInParents<ItemOriginComponent>())
                inspectedObject = Ref<SceneObject>(origin->Owner());
            if (inspectedObject) {
                const auto found = std::find(multipleSelections.begin(), multipleSelections.end(), inspectedObject);
                if (found != multipleSelections.end()) {
                    if (Ref<ItemOriginComponent> origin = inspectedObject->GetInParents<ItemOriginComponent>())
                        origin->DeSelectObject();
                    multipleSelections.erase(found);
                } else {
                    multipleSelections.push_back(inspectedObject);
                }
            }
        }
    }
    // Repeated on each call, because SelectObjects switches off the highlight of selected items
    // other than the clicked one, members included.
    for (const Ref<SceneObject>& member : multipleSelections) {
        if (Ref<ItemOriginComponent> origin = member ? member->GetInParents<ItemOriginComponent>() : nullptr)
            origin->SelectObject();
    }
}

}  // namespace dustline
