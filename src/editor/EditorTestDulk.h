#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"
#include "level/record/LevelData.h"

namespace dustline {

class CanvasGroup;
class DulkEditorPopupManager;
class EditorCamView;
class ItemOriginComponent;
class EnvironmentEditor;
class Label;
class Light;
class Slider;
class Mesh;
class LevelEditorCommand;
class PresetObject;

/// The level editor: keeps what the level being edited holds, builds levels from records and files, takes undo
/// snapshots, places and deletes pieces on the keyboard, and hands the level to test play. Every editing operation
/// runs from one per-frame dispatcher, in a fixed order.
class EditorTestDulk final : public Component {
public:
    /// The first editor made; a later one leaves it alone.
    static Ref<EditorTestDulk> Instance();

    /// The fly camera on the scene's main camera.
    Ref<EditorCamView> editorCameraView() const;

    // Links to the other parts of the editor.
    Ref<DulkEditorPopupManager> editorPopupManager;
    Ref<LevelEditorCommand> levelEditorCommand;
    Ref<ItemOriginComponent> iOC;

    // The catalogue: the newer family (names with "(PivotFix)") and the older one, with their filter groups.
    std::vector<TemplatePtr> sceneObjects, oldSceneObjects;
    std::vector<TemplatePtr> allObjects, straightRoads, curvedRoads, intersectionRoads, preSets, fenceModels;
    std::vector<TemplatePtr> oldstraightRoads, oldCurvedRoads, oldIntersectionRoads;
    std::vector<TemplatePtr> environmentObjects;
    TemplatePtr coinObject, columnObject, checkPointObject, startLine, finishLine;
    LayerMask columnMask{~0u};

    // What the level holds.
    std::vector<Ref<SceneObject>> currentLevelObjects, currentLevelRoadObjects, levelRoadsForDelete;
    std::vector<Ref<SceneObject>> currentGoldObjects, onlyEnvironmentObjects, selectedGameObjects;
    std::vector<Ref<SceneObject>> multipleSelections;
    std::vector<TemplatePtr> selectedList;  // the catalogue as filtered
    std::vector<Ref<SceneObject>> sortedGameObjectList;
    int pieceIndex = 0;

    std::vector<LevelData> undoStack, redoStack;  // the tops are at the back

    Ref<SceneObject> levelRootObject, environmentRoot;
    Ref<SceneObject> roadParent, coinParent, checkPointParent, staticObjects;
    Ref<SceneObject> pieceRenderCamera, startLinePositionHighlighter;
    Ref<SceneObject> inspectedObject, instantiatedPiece, tipPoint;

    Ref<EnvironmentEditor> environmentEditor;
    TemplatePtr valleyEnvironmentSet, environmentButtons;
    Ref<SceneObject> instantiatedValleySet;
    Ref<CanvasGroup> environmentSpawnMenu;
    std::vector<Ref<SceneObject>> environmentButtonList;
    bool isEnvironmentSpawnMenuOpen = false;
    Ref<Light> sceneLight;
    Ref<Slider> lightRotX, lightRotY, lightRotZ, lightIntensity;
    Vec3 lightRotVector{0};
    Ref<CanvasGroup> lightParameterPanel;
    bool isLightParameterPanel = false;

    Ref<CanvasGroup> helpPanel, adjustPanel;
    Ref<Slider> startLineXPosValueSlider, startLineYPosValueSlider, startLineZPosValueSlider, startLineYRotValueSlider;
    Ref<Label> currentPieceNameText, currentLevelText, currentGoldText, selectedObjectNameText;
    Ref<Label> currentRotationValueInfo, currentPositionValueInfo, gridSnapValueText, currentPieceInfoText;

    std::string levelName;
    LevelData workingData;
    bool isLegacyPieces = true;
    float gridSnapValue = 15;
    Vec3 movePosition{0}, rotateValue{0}, scaleSize{0};
    float oldYPosValue = 0, oldYRotValue = 0;
    bool isHelpPanelOpen = false, isMultipleSelection = false;
    /// Where the preview of the catalogue stands, away from the level.
    Vec3 previewPosition{0, -500, 0};

    // Loading and clearing.
    /// Reads the file "Assets/Levels/<name>.json" first; a file that cannot be read opens the error popup and leaves
    /// the level being edited as it is. False then.
    bool LoadLevel(const std::string& name);
    /// Clears the level and builds the record, taking its name; empties the history.
    void LoadLevel(const LevelData& record);
    /// The record of a level file; none, with the error popup open, when it cannot be read.
    std::optional<LevelData> GetScene(std::string_view sceneName);
    /// Takes away everything the level holds: pieces placed, stamped, spawned, generated or loaded, at once.
    void ClearLevel();
    /// The "Clear level" button: clears the level after an undo snapshot, so that one undo brings it all back.
    void OnClearLevel();

    // History.
    void SaveForUndo();
    /// Every object under the level root and the environment root, tips included, with no name.
    LevelData SaveLevelToLevelData() const;
    void OnUndo();
    void OnRedo();

    /// Drops the destroyed objects from the bookkeeping lists.
    void ClearDeletedObjects();
    void SetHelpPanel();
    void ExitApp();

    // The dispatcher's steps.
    void EditorInputs();
    void CurrentPieceInfo();
    void EnterTestMode();
    void EnterTestModeSelectCar();
    void SaveTestLevelForPhone();

    // Placing and deleting.
    bool IsStartLineExist() const;
    void SetStartLinePosition();
    void AddRoads();
    void DeleteRoads();
    /// Deletes the inspected item and the multi-selection, and inspects a neighbour of the deleted piece.
    void DeleteInspected();
    /// Places a copy of the previewed piece on the tip; what Space does.
    void PlacePiece();
    void PlaceBranchPiece();
    void PlaceStartLine(bool atOrigin);
    void PlaceFinishLine();
    void ChooseTip(std::string_view tipName);

    // The start line's adjustment panel; each acts on the inspected item.
    void SetStartLinePositionX(float value);
    void SetStartLinePositionY(float value);
    void SetStartLinePositionZ(float value);
    void SetStartLinePositionXFromInputField(const std::string& text);
    void SetStartLinePositionYFromInputField(const std::string& text);
    void SetStartLinePositionZFromInputField(const std::string& text);
    void SetStartLineRotationY(float value);
    void SetStartLineRotationYValue(float value) { SetStartLineRotationY(value); }
    void SetStartLineRotationYValueFromInputField(const std::string& text);
    void ResetStartLinePositionY();
    void ResetStartLineRotationY();
    void GetStartLineRotationY();
    void GetStartLinePositionY();
    void GetStartLinePositionZ();

    // Selection.
    void SelectObjects();
    /// LeftControl or LeftShift held: a click adds the item to the multi-selection, or takes it out again. Every
    /// member shows its marker.
    void MultipleSelections();
    /// Makes an object the inspected one and takes its pose as the start of the keyboard's steps.
    void Inspect(Ref<SceneObject> object);

    // The catalogue.
    void IncreasePieces();
    void DecrasePieces();
    void FilterRoadsWithAlphaKeys();
    void ArrangeGridSnap();
    /// Keys 1 to 5: the catalogue becomes that group of the set shown, from its first piece.
    void FilterAllRoads() { SelectFilter(1); }
    void FilterStraightRoads() { SelectFilter(2); }
    void FilterCurvedRoads() { SelectFilter(3); }
    void FilterIntersectionRoads() { SelectFilter(4); }
    void FilterPresets() { SelectFilter(5); }
    void FilterFenceModels() { SelectFilter(6); }
    /// The template previewed, which placing copies; none when the position lies past the catalogue's end (after a
    /// switch to a smaller set) or the preview is gone.
    TemplatePtr PreviewedTemplate() const;
    /// Fills the filter groups that the scene leaves empty from the sets, by the pieces' names.
    void FillFilterGroups();
    void ShowPreview();
    /// The other set; the position stays, and steps on in the other set's list when it lies within it.
    void ChangePieceModels();

    // Road ordering and mesh tools.
    /// Walks the loaded road pieces from the start line's tip, nearest first, puts them in that order among their
    /// parent's children and links each to its neighbours.
    void AnalyzeAndAlignRoads();
    std::vector<Ref<SceneObject>> ReorganizeSelectedRoads(const std::vector<Ref<SceneObject>>& selectedRoads,
                                                          Ref<SceneObject> origin);
    void ClearIOCFlagsFromAllRoadPieces();
    Ref<SceneObject> FindNearest(const std::vector<Ref<SceneObject>>& candidates, const Transform& origin);
    void LinkRoads(const std::vector<Ref<SceneObject>>& list);
    /// Merges every mesh under the road holder into one new object, "CombinedMesh", welded.
    void CombineMeshes();
    /// Moves each vertex onto an earlier one closer than 0.05, and points its triangles there; no vertex goes.
    static void AutoWeld(Mesh& mesh);

    // The environment and the light.
    void EnterEnvironmentMode();
    void InitializeLightParameters();
    void SetLightParameters();
    void ToggleLightParameterPanel();
    /// Lists the preset files as buttons, and shows or hides them.
    void OpenEnvironmentSpawnMenu();
    /// Replaces the spawned decoration by that preset's.
    void SpawnPreReadyEnvironmentPieces(int envIndex);
    void SpawnValleyEnvironment();
    void DeleteAllEnvironment();
    void SaveOnlyEnvironment();

    // Props on road pieces.
    void AddCoins();
    void AddColumns();
    void AddCheckPointToPiece();

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnUpdate() override;
    /// 1 to 6: all, straights, curves, intersections, presets, and fences.
    void SelectFilter(int filter);
    void ItemKeys();
    void Nudge(Vec3& value, int axis, float step, bool rotation, bool scale);
    void Restore(const LevelData& snapshot);
    void Build(const LevelData& record);
    void StartLineStep();
    void HandOff(bool emptyFirst);
    std::vector<TemplatePtr> TestPlayTemplates() const;
    bool IsHolder(const SceneObject& object) const;
    Ref<SceneObject> MakeCopy(const TemplatePtr& original, Ref<SceneObject> under, Vec3 localPosition,
                              Vec3 localAngles);
    void AfterPlacing(Ref<SceneObject> piece);
    void BreakPreset(PresetObject& preset);

    void StepPreviewCamera(float delta);

    std::string tempLevel_;
    Vec3 cameraGlideFrom_{0}, cameraGlideTo_{0};
    float cameraGlideLeft_ = 0;
    Vec3 startLinePosition_{0};
};

}  // namespace dustline
