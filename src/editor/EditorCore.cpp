// The editor's data, its start-up, loading, clearing and the undo history.
#include <algorithm>

#include "editor/DulkEditorPopupManager.h"
#include "editor/EditorTestDulk.h"
#include "editor/EnvironmentEditor.h"
#include "editor/ItemOriginComponent.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/render/Light.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "level/rebuild/Rebuild.h"
#include "level/record/CurrentLevelSaver.h"
#include "level/road_pieces/RoadPieces.h"
#include "level/test_play/LevelEditorCommand.h"

namespace dustline {
namespace {

const Registered<EditorTestDulk> kEditorTestDulk;
PerRun<Ref<EditorTestDulk>> gInstance;

// WorkingData holds a whole level as text, while LastLevel holds just a level's name, which
// GetScene turns into a path.
constexpr std::string_view kWorkingData = "WorkingData";
constexpr std::string_view kLastLevel = "LastLevel";
constexpr std::string_view kFirstLevel = "Level1";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A Ref tests false once its object is destroyed, so lists are pruned after a destruction rather
// than searched for the object before it.
void Prune(std::vector<Ref<SceneObject>>& list) {
    std::erase_if(list, [](const Ref<SceneObject>& object) { return !object; });
}

std::string AssetsFolder() {
    Ref<CurrentLevelSaver> saver = CurrentLevelSaver::Instance();
    return saver ? saver->assetsFolder : std::string("Assets");
}

// The pose is captured once into the part that both records share. For a level piece that base
// part is copied into the larger record, and the pivot flag is then read from the object's name,
// which must therefore keep its "(PivotFix)" mark.
void Capture(SceneObject& object, LevelData& record, bool environment) {
    EnvironmentPieces piece;
    CapturePose(piece, object);
    if (environment) {
        record.environmentPieces.push_back(piece);
    } else {
        LevelPieces level;
        static_cast<EnvironmentPieces&>(level) = piece;
        level.isNewPivot = Contains(object.Name(), "(PivotFix)");
        record.levelPieces.push_back(level);
    }
}

}  // namespace

void MarkItem(SceneObject& piece, bool road);

Ref<EditorTestDulk> EditorTestDulk::Instance() { return *gInstance; }

void EditorTestDulk::OnCreate() {
    // The first editor created keeps the slot; a later one neither replaces it nor, in OnDestroy,
    // empties it.
    if (!*gInstance) *gInstance = *this;
}

void EditorTestDulk::OnDestroy() {
    if (Ref<EditorTestDulk>* instance = gInstance.IfCreated(); instance && instance->Get() == this) *instance = nullptr;
}

// The order counts: the roots are looked up before a level loads, because ClearLevel walks them
// and Build hands them to Rebuild, and the filter groups are filled before SelectFilter copies one
// of them into the selected list.
void EditorTestDulk::OnFirstFrame() {
    if (!environmentEditor) environmentEditor = Scenes::FindComponent<EnvironmentEditor>();
    InitializeLightParameters();
    if (!levelRootObject) levelRootObject = Scenes::Find("LevelRoot");
    if (!environmentRoot) environmentRoot = Scenes::Find("EnvironmentRoot");
    if (!levelEditorCommand) levelEditorCommand = LevelEditorCommand::Instance();
    if (levelEditorCommand) levelEditorCommand->UnloadAllAssetBundles();
    LevelEditorCommand::HandOff().isDirect = false;
    LevelEditorCommand::HandOff().isReturnToEditor = false;
    if (Ref<CurrentLevelSaver> saver = CurrentLevelSaver::Instance())
        saver->reloadLevel = [this](const std::string& name) { LoadLevel(name); };

    FillFilterGroups();
    SelectFilter(1);
    // The working level that test play left comes first, then the level last loaded, then the first level.
    if (Preferences::HasKey(kWorkingData)) {
        // The try spans the build as well as the parsing, so a failure in either falls through to
        // the level last loaded, whose own load clears what was begun.
        try {
            LoadLevel(ParseLevelData(Preferences::GetString(kWorkingData), kWorkingData));
            return;
        } catch (const std::exception& error) {
            Log::Warning("The working level is not used: {}", error.what());
        }
    }
    // A level that cannot be read has opened the error popup; the editor starts empty, as the first level.
    if (LoadLevel(Preferences::GetString(kLastLevel, kFirstLevel))) return;
    levelName = std::string(kFirstLevel);
    tempLevel_ = levelName;
}

// Every std::exception from reading ends as a warning, a popup where there is a manager, and an
// empty result, so callers test the result instead of catching. With the default folder, "Level1"
// is read from "Assets/Levels/Level1.json".
std::optional<LevelData> EditorTestDulk::GetScene(std::string_view sceneName) {
    const std::string path = fmt::format("{}/Levels/{}.json", AssetsFolder(), sceneName);
    try {
        return ReadLevelFile(path);
    } catch (const std::exception& error) {
        Log::Warning("The level {} cannot be loaded: {}", sceneName, error.what());
        if (editorPopupManager)
            editorPopupManager->OpenErrorPopup(fmt::format("{} cannot be read: {}", sceneName, error.what()));
        return std::nullopt;
    }
}

bool EditorTestDulk::LoadLevel(const std::string& name) {
    // Read first: a level that cannot be read leaves the one being edited, its changes and its history.
    std::optional<LevelData> record = GetScene(name);
    if (!record) return false;
    // Has to precede the next assignment, as it keeps the name of the level being left: loading
    // "Level2" over "Level1" leaves "Level1" here.
    tempLevel_ = levelName;
    levelName = name;
    ClearLevel();
    currentGoldObjects.clear();
    undoStack.clear();
    redoStack.clear();
    Build(*record);
    // Written after the build, so a level whose build throws does not become the one opened at the
    // next start.
    Preferences::SetString(kLastLevel, levelName);
    StartLineStep();
    return true;
}

// Takes a record already in memory, so there is no read to fail before the current level is
// cleared. Here tempLevel_ gets the record's own name, even an empty one, while levelName falls
// back to the first level's.
void EditorTestDulk::LoadLevel(const LevelData& record) {
    tempLevel_ = record.levelName;
    levelName = record.levelName.empty() ? std::string(kFirstLevel) : record.levelName;
    ClearLevel();
    currentGoldObjects.clear();
    undoStack.clear();
    redoStack.clear();
    Build(record);
    Preferences::SetString(kLastLevel, levelName);
    StartLineStep();
}

// Unlike a load, this leaves the level's name and both history stacks alone: a snapshot is taken
// without setting a name, and OnUndo and OnRedo have already moved their entries by the time they
// call it.
void EditorTestDulk::Restore(const LevelData& snapshot) {
    ClearLevel();
    currentGoldObjects.clear();
    Build(snapshot);
    StartLineStep();
}

// Rebuilds the record under the two roots and sorts the pieces into the editor's lists by name. It
// appends to currentLevelObjects and currentGoldObjects without clearing them, so callers run
// ClearLevel and empty the gold list first; otherwise the old entries would stay beside the new
// ones.
void EditorTestDulk::Build(const LevelData& record) {
    RebuildResult built = Rebuild(record, levelRootObject.Get(), environmentRoot.Get(),
                                  {oldSceneObjects, sceneObjects, environmentObjects}, RebuildOptions::EditorLoad());
    currentLevelRoadObjects.clear();
    levelRoadsForDelete.clear();
    onlyEnvironmentObjects.clear();
    for (const Ref<SceneObject>& piece : built.levelPieces) {
        if (!piece) continue;
        currentLevelObjects.push_back(piece);
        const std::string& name = piece->Name();
        // Tested before the underscore, so that a name such as "Coin_2" counts as a coin and not
        // as a road.
        if (Contains(name, "Coin")) {
            MarkItem(*piece, false);
            currentGoldObjects.push_back(piece);
        } else if (Contains(name, "_") && !Contains(name, "_106_") && !Contains(name, "_107_")) {
            // "Road_12_A" arrives here; "Road_106_A" does not, and stays in currentLevelObjects
            // without a tag or a mark.
            piece->SetTag("Road");
            MarkItem(*piece, true);
            currentLevelRoadObjects.push_back(piece);
            levelRoadsForDelete.push_back(piece);
        } else if (name == "StartLine" || name == "FinishLine") {
            MarkItem(*piece, false);
        }
    }
    for (const Ref<SceneObject>& piece : built.environmentPieces) {
        if (!piece) continue;
        currentLevelObjects.push_back(piece);
        onlyEnvironmentObjects.push_back(piece);
        MarkItem(*piece, false);
        // A valley section brings parts that stand for the world's own ground while it is laid; a built level
        // has the world's, so they go.
        if (Contains(piece->Name(), "ValleySeparate")) {
            if (Ref<SeperatedEnviroments> parts = piece->Get<SeperatedEnviroments>()) parts->DeleteInComeEnv();
        }
    }
    // Building goes on from the last road in the record's order, or from an active start line when
    // there are no roads. With neither, tipPoint stays null as ClearLevel left it.
    if (!levelRoadsForDelete.empty()) {
        Inspect(levelRoadsForDelete.back());
        if (Ref<SceneObject> piece = levelRoadsForDelete.back()) tipPoint = piece->FindChild("Tip");
    } else if (Ref<SceneObject> start = Scenes::Find("StartLine"); start && start->Active()) {
        Inspect(start);
        // The older set has a tip of its own on the start line; a start line without that child
        // still offers the ordinary one.
        tipPoint = start->FindChild(isLegacyPieces ? "OldTip" : "Tip");
        if (!tipPoint) tipPoint = start->FindChild("Tip");
    }
}

// Takes the start line's present height and turn as the values to compare with or return to, so it
// runs after Build has laid the line. The height is local to the parent, the turn is not. Without
// an active start line the former values remain.
void EditorTestDulk::StartLineStep() {
    Ref<SceneObject> start = Scenes::Find("StartLine");
    if (!start || !start->Active()) return;
    oldYPosValue = start->GetTransform().LocalPosition().y;
    oldYRotValue = start->GetTransform().EulerAngles().y;
    if (startLineYPosValueSlider) startLineYPosValueSlider->SetValueQuietly(oldYPosValue);
    if (startLineYRotValueSlider) startLineYRotValueSlider->SetValueQuietly(oldYRotValue);
}

// Keeps ClearLevel from destroying the containers along with their contents. The four known
// holders are compared by identity; "Items" is known by its name and also by its parent, so a
// piece of that name elsewhere is no holder.
bool EditorTestDulk::IsHolder(const SceneObject& object) const {
    for (const Ref<SceneObject>& holder : {roadParent, coinParent, checkPointParent, staticObjects}) {
        if (holder && holder.Get() == &object) return true;
    }
    // The holder that the level scene keeps its items in, as the level scene has it.
    return object.Name() == "Items" && object.Parent() == levelRootObject;
}

void EditorTestDulk::ClearLevel() {
    // Whatever hangs under the level's holders and the roots goes, however it came there; it goes at once, so that
    // the build that follows finds none of it.
    std::vector<Ref<SceneObject>> doomed;
    // Children are gathered first and destroyed later, because destroying them here would change
    // the list being walked. A null parent adds nothing, which lets the calls below pass holders
    // the scene lacks.
    auto takeChildren = [&](const Ref<SceneObject>& parent) {
        if (!parent) return;
        for (Transform* child : parent->GetTransform().Children()) {
            if (!IsHolder(child->Owner())) doomed.emplace_back(child->Owner());
        }
    };
    takeChildren(levelRootObject);
    for (const Ref<SceneObject>& holder : {roadParent, coinParent, checkPointParent, staticObjects}) {
        takeChildren(holder);
    }
    if (levelRootObject) takeChildren(levelRootObject->FindChild("Items"));
    takeChildren(environmentRoot);
    // The lists are added to the roots' children to catch pieces that hang outside the roots.
    for (auto* list : {&currentLevelObjects, &selectedGameObjects, &currentGoldObjects}) {
        for (const Ref<SceneObject>& object : *list) doomed.push_back(object);
    }
    for (const Ref<SceneObject>& object : doomed) {
        // An object may be gathered twice, or go together with its parent; its Ref is empty by
        // then and is skipped. The preview and the highlighter belong to the editor and not to the
        // level, so they are spared even if a list holds them.
        if (object && object != instantiatedPiece && object != startLinePositionHighlighter) DestroyNow(object);
    }
    currentLevelObjects.clear();
    // Must follow the destruction, since pruning drops just the entries whose objects are gone.
    ClearDeletedObjects();
    Prune(currentGoldObjects);
    Prune(onlyEnvironmentObjects);
    tipPoint = nullptr;
}

void EditorTestDulk::OnClearLevel() {
    // The snapshot has to be taken while the pieces still stand, so that OnUndo can bring them
    // back. The history is kept here, whereas loading a level empties it.
    SaveForUndo();
    ClearLevel();
    inspectedObject = nullptr;
    multipleSelections.clear();
}

// Reads the scene's trees and not the editor's lists, so a piece that no list holds is still
// captured. The root decides the kind: what is under the level root becomes a level piece, the
// rest an environment piece. A missing root leaves its part empty.
LevelData EditorTestDulk::SaveLevelToLevelData() const {
    LevelData snapshot;
    if (levelRootObject) {
        for (SceneObject* object : levelRootObject->Tree()) Capture(*object, snapshot, false);
    }
    if (environmentRoot) {
        for (SceneObject* object : environmentRoot->Tree()) Capture(*object, snapshot, true);
    }
    return snapshot;
}

// Call it before a change, not after. Each entry is the whole level rather than a difference, so
// one step back needs no other entry.
void EditorTestDulk::SaveForUndo() { undoStack.push_back(SaveLevelToLevelData()); }

// With A and B on the undo stack and C in the scene, C goes to the redo stack, B is rebuilt and A
// remains.
void EditorTestDulk::OnUndo() {
    if (undoStack.empty()) return;
    redoStack.push_back(SaveLevelToLevelData());
    // Moved out before the pop, which destroys the stack's own element.
    LevelData snapshot = std::move(undoStack.back());
    undoStack.pop_back();
    Restore(snapshot);
}

// The mirror of OnUndo: going on from its example, B returns to the undo stack above A, and C is
// rebuilt.
void EditorTestDulk::OnRedo() {
    if (redoStack.empty()) return;
    undoStack.push_back(SaveLevelToLevelData());
    LevelData snapshot = std::move(redoStack.back());
    redoStack.pop_back();
    Restore(snapshot);
}

// The gold and environment lists are not among these; ClearLevel prunes those two itself.
void EditorTestDulk::ClearDeletedObjects() {
    for (auto* list : {&multipleSelections, &selectedGameObjects, &currentLevelObjects, &levelRoadsForDelete,
                       &currentLevelRoadObjects}) {
        Prune(*list);
    }
}

void EditorTestDulk::SetHelpPanel() {
    isHelpPanelOpen = !isHelpPanelOpen;
    // The panel is hidden by its alpha alone and is not deactivated; the flag flips even when the
    // scene has no panel.
    if (helpPanel) helpPanel->alpha = isHelpPanelOpen ? 1.0f : 0.0f;
}

void EditorTestDulk::ExitApp() { Application::Quit(); }

// The strings are the names by which scene data finds fields and handlers, so renaming a member
// here must leave its string as it is, odd spellings such as "DecrasePieces" included.
void EditorTestDulk::Describe(Members& members) {
    members.Field("editorPopupManager", editorPopupManager);
    members.Field("levelEditorCommand", levelEditorCommand);
    members.Field("sceneObjects", sceneObjects);
    members.Field("oldSceneObjects", oldSceneObjects);
    members.Field("allObjects", allObjects);
    members.Field("straightRoads", straightRoads);
    members.Field("curvedRoads", curvedRoads);
    members.Field("intersectionRoads", intersectionRoads);
    members.Field("preSets", preSets);
    members.Field("fenceModels", fenceModels);
    members.Field("oldstraightRoads", oldstraightRoads);
    members.Field("oldCurvedRoads", oldCurvedRoads);
    members.Field("oldIntersectionRoads", oldIntersectionRoads);
    members.Field("environmentObjects", environmentObjects);
    members.Field("coinObject", coinObject);
    members.Field("columnObject", columnObject);
    members.Field("checkPointObject", checkPointObject);
    members.Field("columnMask", columnMask);
    members.Field("startLine", startLine);
    members.Field("finishLine", finishLine);
    members.Field("levelRootObject", levelRootObject);
    members.Field("environmentRoot", environmentRoot);
    members.Field("roadParent", roadParent);
    members.Field("coinParent", coinParent);
    members.Field("checkPointParent", checkPointParent);
    members.Field("staticObjects", staticObjects);
    members.Field("pieceRenderCamera", pieceRenderCamera);
    members.Field("startLinePositionHighlighter", startLinePositionHighlighter);
    members.Field("helpPanel", helpPanel);
    members.Field("adjustPanel", adjustPanel);
    members.Field("startLineXPosValueSlider", startLineXPosValueSlider);
    members.Field("startLineYPosValueSlider", startLineYPosValueSlider);
    members.Field("startLineZPosValueSlider", startLineZPosValueSlider);
    members.Field("startLineYRotValueSlider", startLineYRotValueSlider);
    members.Field("valleyEnvironmentSet", valleyEnvironmentSet);
    members.Field("environmentButtons", environmentButtons);
    members.Field("environmentSpawnMenu", environmentSpawnMenu);
    members.Field("sceneLight", sceneLight);
    members.Field("lightRotX", lightRotX);
    members.Field("lightRotY", lightRotY);
    members.Field("lightRotZ", lightRotZ);
    members.Field("lightIntensity", lightIntensity);
    members.Field("lightParameterPanel", lightParameterPanel);
    members.Field("currentPieceNameText", currentPieceNameText);
    members.Field("currentLevelText", currentLevelText);
    members.Field("currentGoldText", currentGoldText);
    members.Field("selectedObjectNameText", selectedObjectNameText);
    members.Field("currentRotationValueInfo", currentRotationValueInfo);
    members.Field("currentPositionValueInfo", currentPositionValueInfo);
    members.Field("gridSnapValueText", gridSnapValueText);
    members.Field("currentPieceInfoText", currentPieceInfoText);
    members.Field("isLegacyPieces", isLegacyPieces);
    members.Field("gridSnapValue", gridSnapValue);
    members.Field("previewPosition", previewPosition);
    members.Handler("SetHelpPanel", &EditorTestDulk::SetHelpPanel);
    members.Handler("ExitApp", &EditorTestDulk::ExitApp);
    members.Handler("EnterTestModeSelectCar", &EditorTestDulk::EnterTestModeSelectCar);
    members.Handler("OnUndo", &EditorTestDulk::OnUndo);
    members.Handler("OnRedo", &EditorTestDulk::OnRedo);
    members.Handler("IncreasePieces", &EditorTestDulk::IncreasePieces);
    members.Handler("DecrasePieces", &EditorTestDulk::DecrasePieces);
    members.Handler("FilterAllRoads", &EditorTestDulk::FilterAllRoads);
    members.Handler("FilterStraightRoads", &EditorTestDulk::FilterStraightRoads);
    members.Handler("FilterCurvedRoads", &EditorTestDulk::FilterCurvedRoads);
    members.Handler("FilterIntersectionRoads", &EditorTestDulk::FilterIntersectionRoads);
    members.Handler("FilterPresets", &EditorTestDulk::FilterPresets);
    members.Handler("ChangePieceModels", &EditorTestDulk::ChangePieceModels);
    members.Handler("FilterFenceModels", &EditorTestDulk::FilterFenceModels);
    members.Handler("PlacePiece", &EditorTestDulk::PlacePiece);
    members.Handler("PlaceFinishLine", &EditorTestDulk::PlaceFinishLine);
    members.Handler("DeleteInspected", &EditorTestDulk::DeleteInspected);
    // Bound to OnClearLevel and not to the ClearLevel of the same name, so a clear asked for
    // through the scene can be undone, while the clears inside loading and undoing add no history.
    members.Handler("ClearLevel", &EditorTestDulk::OnClearLevel);
    members.Handler("AnalyzeAndAlignRoads", &EditorTestDulk::AnalyzeAndAlignRoads);
    members.Handler("SetStartLinePositionX", &EditorTestDulk::SetStartLinePositionX);
    members.Handler("SetStartLinePositionY", &EditorTestDulk::SetStartLinePositionY);
    members.Handler("SetStartLinePositionZ", &EditorTestDulk::SetStartLinePositionZ);
    members.Handler("SetStartLinePositionXFromInputField", &EditorTestDulk::SetStartLinePositionXFromInputField);
    members.Handler("SetStartLinePositionYFromInputField", &EditorTestDulk::SetStartLinePositionYFromInputField);
    members.Handler("SetStartLinePositionZFromInputField", &EditorTestDulk::SetStartLinePositionZFromInputField);
    members.Handler("SetStartLineRotationY", &EditorTestDulk::SetStartLineRotationY);
    members.Handler("SetStartLineRotationYValue", &EditorTestDulk::SetStartLineRotationYValue);
    members.Handler("SetStartLineRotationYValueFromInputField",
                    &EditorTestDulk::SetStartLineRotationYValueFromInputField);
    members.Handler("ResetStartLinePositionY", &EditorTestDulk::ResetStartLinePositionY);
    members.Handler("ResetStartLineRotationY", &EditorTestDulk::ResetStartLineRotationY);
    members.Handler("EnterEnvironmentMode", &EditorTestDulk::EnterEnvironmentMode);
    members.Handler("ToggleLightParameterPanel", &EditorTestDulk::ToggleLightParameterPanel);
    members.Handler("OpenEnvironmentSpawnMenu", &EditorTestDulk::OpenEnvironmentSpawnMenu);
    members.Handler("SpawnPreReadyEnvironmentPieces", &EditorTestDulk::SpawnPreReadyEnvironmentPieces);
    members.Handler("SpawnValleyEnvironment", &EditorTestDulk::SpawnValleyEnvironment);
    members.Handler("DeleteAllEnvironment", &EditorTestDulk::DeleteAllEnvironment);
    members.Handler("SaveOnlyEnvironment", &EditorTestDulk::SaveOnlyEnvironment);
    members.Handler("CombineMeshes", &EditorTestDulk::CombineMeshes);
}

}  // namespace dustline
