// The per-frame dispatcher, the keyboard's steps on the inspected item, the status texts and test play.
#include <fmt/format.h>

#include "editor/DulkEditorPopupManager.h"
#include "editor/EditorTestDulk.h"
#include "editor/EnvironmentEditor.h"
#include "editor/ItemOriginComponent.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "level/record/CurrentLevelSaver.h"
#include "level/road_pieces/CurvedRoads.h"
#include "level/road_pieces/IntersectionRoads.h"
#include "level/test_play/LevelEditorCommand.h"

namespace dustline {
namespace {

// Runs the level editor frame by frame, maps keys to edits of the inspected item and hands the
// level over to test play. OnUpdate is the entry: it checks whether a focused text field, an open
// popup or the environment design mode takes the keys, and otherwise calls the editing steps in a
// fixed order. The steps share inspectedObject, tipPoint (where the next piece attaches) and the
// cached movePosition, rotateValue and scaleSize that the arrow keys edit. Test play goes through
// HandOff, which stores the level as a record and fills the level command before it loads the Main
// scene.
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool Held(Key key) { return Input::KeyHeld(key); }
bool Pressed(Key key) { return Input::KeyPressed(key); }

// Drops the first five characters, so "Level12" gives "12". A name of five characters or fewer
// gives an empty string; the size test also keeps substr from throwing on a shorter one.
std::string LevelId(const std::string& levelName) { return levelName.size() > 5 ? levelName.substr(5) : ""; }

std::string Numbers(Vec3 value) { return fmt::format("[{:.7g}][{:.7g}][{:.7g}]", value.x, value.y, value.z); }

// The labels are optional: an unset one is skipped, so callers need no check of their own.
void SetText(const Ref<Label>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

// True while the UI's selected object carries an InputField, so that typed characters are not
// taken as editor shortcuts.
bool TypingInUi() {
    Ref<SceneObject> selected = Ui::Selected();
    return selected && selected->Get<InputField>();
}

void EditorTestDulk::OnUpdate() {
    StepPreviewCamera(Time::Delta());
    // Done before the early returns below, so the saver's id follows levelName even while the name
    // is being typed.
    if (Ref<CurrentLevelSaver> saver = CurrentLevelSaver::Instance()) saver->levelIDFromButton = LevelId(levelName);
    // While a field takes the keys, or a popup is open, no key edits the level.
    if (TypingInUi() || (editorPopupManager && editorPopupManager->Open() != DulkEditorPopupManager::Popup::None)) {
        // Even with the keys blocked, destroyed objects are dropped and the status texts kept up
        // to date.
        ClearDeletedObjects();
        CurrentPieceInfo();
        return;
    }
    if (EnvironmentEditor::IsEnvironmentDesign()) {
        // The design mode has the keys to itself, but for leaving it and test play.
        if (Pressed(Key::Alpha9) && environmentEditor) environmentEditor->ChangeMode();
        // Test play has to be reachable from here too, because the return below skips the call
        // further down.
        EnterTestMode();
        return;
    }
    if (Held(Key::LeftShift) && Pressed(Key::T)) SaveTestLevelForPhone();
    SetLightParameters();
    EditorInputs();
    // Without an active start line the mouse position is tracked as the place for a new one; once
    // the line exists the marker is hidden.
    if (IsStartLineExist()) {
        if (startLinePositionHighlighter) startLinePositionHighlighter->SetActive(false);
    } else {
        SetStartLinePosition();
    }
    ClearDeletedObjects();
    // Deleting comes before adding, so a piece placed in the same frame follows the neighbour that
    // the deletion chose.
    DeleteRoads();
    AddRoads();
    // SelectObjects has to run before MultipleSelections: it reads isMultipleSelection as the last
    // frame left it, and it switches off highlights that MultipleSelections then switches on again
    // for its members.
    SelectObjects();
    MultipleSelections();
    CurrentPieceInfo();
    FilterRoadsWithAlphaKeys();
    AddCoins();
    AddColumns();
    EnterTestMode();
    ArrangeGridSnap();
    // Tested this late because the steps above can clear inspectedObject, by a deletion or by
    // breaking up a preset.
    if (inspectedObject) ItemKeys();
}

void EditorTestDulk::EditorInputs() {
    if (Held(Key::LeftControl) && Pressed(Key::Z)) OnUndo();
    if (Held(Key::LeftControl) && Pressed(Key::Y)) OnRedo();
    // With Left Shift the same keypad keys scale the inspected item in ItemKeys, so stepping
    // through the pieces asks for no modifier.
    const bool modifier = Held(Key::LeftShift) || Held(Key::LeftAlt) || Held(Key::LeftControl);
    if (Pressed(Key::KeypadMinus) && !modifier) DecrasePieces();
    if (Pressed(Key::KeypadPlus) && !modifier) IncreasePieces();
    if (Held(Key::LeftAlt) && Pressed(Key::X)) AddCheckPointToPiece();
    // The valley set moves in the world's axes while F1 is held; F2 as well moves it up and down.
    if (instantiatedValleySet && Held(Key::F1)) {
        inspectedObject = instantiatedValleySet;
        Transform& valley = instantiatedValleySet->GetTransform();
        // Collects the presses of this frame into one move. With a snap value of 5, Right and Up
        // together give (5, 0, 5): left and right run along z, up and down along x.
        Vec3 step(0);
        if (Held(Key::F2)) {
            if (Pressed(Key::UpArrow)) step.y += gridSnapValue;
            if (Pressed(Key::DownArrow)) step.y -= gridSnapValue;
        } else {
            if (Pressed(Key::RightArrow)) step.z += gridSnapValue;
            if (Pressed(Key::LeftArrow)) step.z -= gridSnapValue;
            if (Pressed(Key::UpArrow)) step.x += gridSnapValue;
            if (Pressed(Key::DownArrow)) step.x -= gridSnapValue;
        }
        if (step != Vec3(0)) valley.SetPosition(valley.Position() + step);
    }
    if (Pressed(Key::F10)) SetHelpPanel();
}

// Changes one cached value by a step and writes the whole vector back to the inspected item. The
// value is a reference to movePosition, rotateValue or scaleSize, so cache and transform stay in
// step and the next press builds on this one. The caller must make sure that inspectedObject is
// set.
void EditorTestDulk::Nudge(Vec3& value, int axis, float step, bool rotation, bool scale) {
    // The undo state has to be taken before the value changes, or undo would restore the moved
    // item.
    SaveForUndo();
    Transform& transform = inspectedObject->GetTransform();
    // Scaling ignores the axis and adds the step to x, y and z alike: (1, 1, 1) with 0.1 becomes
    // (1.1, 1.1, 1.1).
    if (scale) {
        value += Vec3(step);
        transform.SetLocalScale(value);
        return;
    }
    value[axis] += step;
    if (rotation) {
        transform.SetLocalEulerAngles(value);
    } else {
        transform.SetLocalPosition(value);
    }
}

void EditorTestDulk::ItemKeys() {
    Ref<ItemOriginComponent> origin = inspectedObject->GetInParents<ItemOriginComponent>();
    if (origin) {
        const bool inMulti = std::find(multipleSelections.begin(), multipleSelections.end(), inspectedObject) !=
                             multipleSelections.end();
        // Highlights the item when both flags agree. While Left Control or Left Shift is held,
        // that means a member of the multiple selection; with neither held, an item outside it.
        if (isMultipleSelection == inMulti) origin->SelectObject();
    }
    // Right Control with left or right bends a curve. The turning and moving blocks below rule out
    // Right Control, so the same press does not shift the item as well.
    if (Ref<CurvedRoads> curve = inspectedObject->GetInChildren<CurvedRoads>(); curve && Held(Key::RightControl)) {
        if (Pressed(Key::LeftArrow)) curve->TurnLeft();
        if (Pressed(Key::RightArrow)) curve->TurnRight();
    }
    if (origin) {
        Ref<ItemOriginComponent> own = inspectedObject->Get<ItemOriginComponent>();
        // Looks at the item's own component, not at a parent's. Road pieces take their pose from
        // the tip they were placed on, so the arrow keys below move and turn other items alone.
        const bool road = own && own->isRoadObject;
        const bool control = Held(Key::LeftControl) || Held(Key::RightControl);
        const float step = gridSnapValue;
        // The grid snap value serves as the angle here: with 5, Right turns the item by 5 about x
        // and Up by 5 about z.
        if (!road && Held(Key::LeftControl) && !Held(Key::RightControl)) {
            if (Pressed(Key::RightArrow)) Nudge(rotateValue, 0, step, true, false);
            if (Pressed(Key::LeftArrow)) Nudge(rotateValue, 0, -step, true, false);
            if (Pressed(Key::UpArrow)) Nudge(rotateValue, 2, step, true, false);
            if (Pressed(Key::DownArrow)) Nudge(rotateValue, 2, -step, true, false);
        }
        if (!road && !control && !Held(Key::LeftAlt)) {
            if (Pressed(Key::RightArrow)) Nudge(movePosition, 0, step, false, false);
            if (Pressed(Key::LeftArrow)) Nudge(movePosition, 0, -step, false, false);
            if (Pressed(Key::UpArrow)) Nudge(movePosition, 2, step, false, false);
            if (Pressed(Key::DownArrow)) Nudge(movePosition, 2, -step, false, false);
        }
        // Scaling is open to road pieces too, unlike moving and turning.
        if (Held(Key::LeftShift)) {
            if (Pressed(Key::KeypadPlus)) Nudge(scaleSize, 0, 0.1f, false, true);
            if (Pressed(Key::KeypadMinus)) Nudge(scaleSize, 0, -0.1f, false, true);
        }
        // Left Alt turns up and down into height, axis 1; the block above excludes Left Alt, so
        // one press does not move the item along z as well.
        if (!road && Held(Key::LeftAlt)) {
            if (Pressed(Key::UpArrow)) Nudge(movePosition, 1, step, false, false);
            if (Pressed(Key::DownArrow)) Nudge(movePosition, 1, -step, false, false);
        }
    }
    // On an intersection the arrows choose the exit on which the road goes on.
    if (inspectedObject && inspectedObject->Get<IntersectionRoads>()) {
        if (!Held(Key::LeftShift)) {
            if (Pressed(Key::RightArrow)) ChooseTip("TipRight");
            if (Pressed(Key::LeftArrow)) ChooseTip("TipLeft");
            if (Pressed(Key::UpArrow)) ChooseTip("TipFront");
        } else if (Pressed(Key::RightArrow) || Pressed(Key::LeftArrow)) {
            Transform& transform = inspectedObject->GetTransform();
            Vec3 scale = transform.LocalScale();
            // Flipping the sign of x mirrors the intersection: 0.1 becomes -0.1, and a second
            // press turns it back.
            scale.x = -scale.x;
            transform.SetLocalScale(scale);
        }
    }
}

// Makes one exit of an intersection the place for the next piece. The choice is also kept in the
// flags of IntersectionRoads, from which DeleteInspected finds the tip again when it returns to
// this piece.
void EditorTestDulk::ChooseTip(std::string_view tipName) {
    if (!inspectedObject) return;
    Ref<IntersectionRoads> roads = inspectedObject->Get<IntersectionRoads>();
    if (!roads) return;
    tipPoint = inspectedObject->FindChild(tipName);
    roads->SetAllFalse();
    roads->isRightTip = tipName == "TipRight";
    roads->isLeftTip = tipName == "TipLeft";
    roads->isForwardTip = tipName == "TipFront";
}

void EditorTestDulk::CurrentPieceInfo() {
    if (instantiatedPiece) {
        if (pieceRenderCamera) pieceRenderCamera->GetTransform().Rotate(Vec3(0, 0, 1));
        SetText(currentPieceNameText, instantiatedPiece->Name());
    }
    SetText(currentLevelText, "Level: " + LevelId(levelName));
    SetText(currentGoldText, fmt::format("Coin: {}", currentGoldObjects.size()));
    // pieceIndex counts from zero and the text from one: index 0 of 12 reads "(1/12)". An empty
    // list reads "(0/0)".
    SetText(currentPieceInfoText, fmt::format("Piece Set: {} ({}/{})", isLegacyPieces ? "OLD" : "NEW",
                                              selectedList.empty() ? 0 : pieceIndex + 1, selectedList.size()));
    SetText(selectedObjectNameText, inspectedObject ? "Selected: " + inspectedObject->Name() : "Selected:");
    // The start line's pose, whichever item is selected: the selected start line, else the level's.
    Ref<SceneObject> start = inspectedObject;
    if (!start || !Contains(start->Name(), "StartLine")) start = Scenes::Find("StartLine");
    if (start && start->Active()) {
        SetText(currentRotationValueInfo, "Rotation: " + Numbers(start->GetTransform().EulerAngles()));
        SetText(currentPositionValueInfo, "Position: " + Numbers(start->GetTransform().LocalPosition()));
    } else {
        SetText(currentRotationValueInfo, "Rotation: no start line");
        SetText(currentPositionValueInfo, "Position: no start line");
    }
}

// Gathers the templates from which test play can build the level. The older set adds its pieces
// without its start and finish lines, and empty entries of that set are skipped.
std::vector<TemplatePtr> EditorTestDulk::TestPlayTemplates() const {
    std::vector<TemplatePtr> templates = sceneObjects;
    for (const TemplatePtr& piece : oldSceneObjects) {
        if (piece && !Contains(piece->Name(), "StartLine") && !Contains(piece->Name(), "FinishLine"))
            templates.push_back(piece);
    }
    return templates;
}

// Passes the level to test play in two forms: as JSON under "WorkingData" in the preferences and
// as the record in TestPlayRecord. With emptyFirst the command's templates are replaced; otherwise
// they are added behind those it holds.
void EditorTestDulk::HandOff(bool emptyFirst) {
    // A record of its own each time, so that a second hand-over holds every object once.
    workingData = LevelData();
    workingData.GetPieces();
    workingData.levelName = levelName;
    Preferences::SetString("WorkingData", ToJson(workingData));
    TestPlayRecord() = workingData;
    // The command set on this component goes first, then the shared instance. With neither, the
    // record is still handed over and the scene still loads.
    Ref<LevelEditorCommand> command = levelEditorCommand ? levelEditorCommand : LevelEditorCommand::Instance();
    if (command) {
        command->coinCount = int(currentGoldObjects.size());
        command->loadingLevel = levelName;
        if (emptyFirst) command->sceneObjects.clear();
        for (const TemplatePtr& piece : TestPlayTemplates()) command->sceneObjects.push_back(piece);
        command->environmentObjects = environmentObjects;
    }
    // Comes last, so that the record and the command are filled before the scene changes.
    Scenes::Load("Main");
}

// Left Shift with Return starts test play directly. Without an active start line it logs a warning
// and the editor stays open.
void EditorTestDulk::EnterTestMode() {
    if (!Held(Key::LeftShift) || !Pressed(Key::Return)) return;
    if (!IsStartLineExist()) {
        Log::Warning("<color=red>[ERROR] There is no StartLine Prefab In The Scene!</color>");
        return;
    }
    // This is the static HandOff of LevelEditorCommand, not the member function called next; the
    // flag has to be set before that call loads the scene.
    LevelEditorCommand::HandOff().isDirect = true;
    HandOff(true);
}

// The way into test play with isDirect off. It reads no keys, so it has to be called from
// elsewhere, and it needs a start line just as EnterTestMode does.
void EditorTestDulk::EnterTestModeSelectCar() {
    if (!IsStartLineExist()) {
        Log::Warning("StartLine yok oyun başlayamaz.");
        return;
    }
    LevelEditorCommand::HandOff().isDirect = false;
    HandOff(false);
}

// Writes the level as JSON to "_TestLevel.json" in the data folder. It fills a record of its own
// and leaves workingData alone, but it does replace the "WorkingData" preference that HandOff
// writes too.
void EditorTestDulk::SaveTestLevelForPhone() {
    LevelData record;
    record.GetPieces();
    record.levelName = levelName;
    const std::string text = ToJson(record);
    Preferences::SetString("WorkingData", text);
    Files::Replace(Application::DataFolder() + "/_TestLevel.json", text);
    Log::Info("[INFO]: Level Saved For Phone.");
}

}  // namespace dustline
