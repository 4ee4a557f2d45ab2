#include "editor/EditorTestDulk.h"

#include <filesystem>
#include <random>

#include "driving/level/LevelView.h"
#include "editor/DragSelectionHandler.h"
#include "editor/DulkEditorPopupManager.h"
#include "editor/EditorCamView.h"
#include "editor/ItemOriginComponent.h"
#include "editor/MarkerOverlay.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/geometry/Mesh.h"
#include "engine/input/VirtualDevice.h"
#include "engine/net/WebTest.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "level/environment/RandomEnvironmentSpawner.h"
#include "level/phone_test/LevelTestPhone.h"
#include "level/record/CurrentLevelSaver.h"
#include "level/terrain/Terrain.h"
#include "level/test_play/LevelEditorCommand.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

/// Painted in the highlight: its first material is not its plain colour.
bool Lit(const ItemOriginComponent& item) {
    for (const Ref<Renderer>& renderer : item.rendererComp) {
        if (renderer && renderer->GetMaterial()) return renderer->GetMaterial()->MainColor() != item.defaultColor;
    }
    return false;
}

bool Same(const LevelPieces& a, const LevelPieces& b) {
    LevelData one, other;
    one.levelPieces = {a};
    other.levelPieces = {b};
    return ToJson(one) == ToJson(other);
}

class EditorTestDulkTest : public EngineTest {
protected:
    void Open() {
        // No level of the project's own is loaded at start.
        if (!Preferences::HasKey("LastLevel")) Preferences::SetString("LastLevel", "LevelNone");
        Scenes::Load("levelEditor");
        ASSERT_TRUE(RunUntil([] { return bool(EditorTestDulk::Instance()); }, 5));
        RunFrames(2);
        editor = EditorTestDulk::Instance();
        saver = CurrentLevelSaver::Instance();
        ASSERT_TRUE(editor && saver);
        editor->editorPopupManager->ClosePopups();  // the level that no file holds
        saver->assetsFolder = folder.Path();
        Files::CreateFolders(folder.Path() + "/Levels");
    }

    /// Holds the keys for one frame, then lets go of them for one.
    void Press(std::initializer_list<std::string_view> keys) {
        for (std::string_view key : keys) VirtualDevice::SetKey(key, true);
        RunFrames(1);
        for (std::string_view key : keys) VirtualDevice::SetKey(key, false);
        RunFrames(1);
    }

    std::string State() const { return ToJson(editor->SaveLevelToLevelData()); }

    /// Whether a load builds an object of that name: a template, or a holder of the level.
    bool Built(const std::string& name) const {
        for (const char* holder :
             {"LevelRoot", "RoadParent", "CoinParent", "CheckPointParent", "StaticObjects", "Items"})
            if (name == holder) return true;
        for (const auto* set : {&editor->sceneObjects, &editor->oldSceneObjects}) {
            for (const TemplatePtr& piece : *set)
                if (piece && piece->Name() == name) return true;
        }
        return false;
    }

    /// A start line and a road of three pieces with a finish line on the last.
    void BuildRoad() {
        editor->PlaceStartLine(true);
        for (int i = 0; i < 3; ++i) {
            editor->PlacePiece();
            editor->IncreasePieces();
        }
        editor->PlaceFinishLine();
    }

    std::size_t Named(std::string_view part) const {
        std::size_t count = 0;
        for (const LevelPieces& piece : editor->SaveLevelToLevelData().levelPieces)
            count += piece.pieceName.find(part) != std::string::npos;
        return count;
    }

    Ref<EditorTestDulk> editor;
    Ref<CurrentLevelSaver> saver;
};

TEST_F(EditorTestDulkTest, ALevelThatCannotBeReadAtStartShowsTheErrorAndStartsEmptyAsTheFirstLevel) {
    Preferences::SetString("LastLevel", "LevelNone");
    Scenes::Load("levelEditor");
    ASSERT_TRUE(RunUntil([] { return bool(EditorTestDulk::Instance()); }, 5));
    RunFrames(2);
    editor = EditorTestDulk::Instance();
    EXPECT_EQ(editor->levelName, "Level1");
    EXPECT_EQ(editor->SaveLevelToLevelData().levelPieces.size(), 6u);  // the root and its holders
    EXPECT_EQ(editor->editorPopupManager->Open(), DulkEditorPopupManager::Popup::Error);
    EXPECT_NE(editor->editorPopupManager->errorText->text.find("LevelNone cannot be read"), std::string::npos);
    EXPECT_EQ(CurrentLevelSaver::Instance()->levelIDFromButton, "1");  // it saves as the first level
}

TEST_F(EditorTestDulkTest, SavingAndLoadingKeepsEveryObjectAndPose) {
    Open();
    BuildRoad();
    editor->AddCoins();  // not pressed: nothing
    ASSERT_EQ(editor->levelRoadsForDelete.size(), 3u);
    ASSERT_EQ(Named("FinishLine"), 1u);
    const std::string before = State();
    Preferences::SetString("WorkingData", "{}");
    saver->SaveLevel("7");
    EXPECT_EQ(editor->levelName, "Level7");
    EXPECT_EQ(State(), before);
    // Loading it again, after other work, gives the same level.
    editor->PlacePiece();
    ASSERT_TRUE(editor->LoadLevel("Level7"));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(editor->levelRoadsForDelete.size(), 3u);
}

TEST_F(EditorTestDulkTest, TheProjectsLevelsSurviveALoadAndASave) {
    Open();
    const std::string levels = std::string(DUSTLINE_ASSETS_FOLDER) + "/Levels";
    const Ref<Terrain> ground = Scenes::Find("Terrain")->Get<Terrain>();
    ASSERT_TRUE(ground);
    int tried = 0;
    for (const std::string& file : Files::List(levels)) {
        if (!file.starts_with("Level") || !file.ends_with(".json")) continue;
        const std::string name = file.substr(0, file.size() - 5);
        SCOPED_TRACE(name);
        ++tried;
        const std::string copy = folder.Path() + "/Levels/" + file;
        Files::Replace(copy, Files::Read(levels + "/" + file));
        ASSERT_TRUE(editor->LoadLevel(name));
        EXPECT_FALSE(editor->levelRoadsForDelete.empty());
        // The road stands over the editor's ground, as it stands over a world's, and can be seen and picked.
        for (const Ref<SceneObject>& piece : editor->levelRoadsForDelete) {
            const Vec3 at = piece->GetTransform().Position();
            EXPECT_GT(at.y, ground->SampleHeight(at) + 20) << piece->Name();
        }
        const std::string loaded = State();
        const std::size_t coins = editor->currentGoldObjects.size();
        saver->SaveLevel(name.substr(5));
        EXPECT_EQ(State(), loaded);
        EXPECT_EQ(editor->currentGoldObjects.size(), coins);
        // What the file holds reads back as the editor holds it, and a second round writes the same file.
        const std::string first = Files::Read(copy);
        LevelData captured;
        captured.GetPieces();
        EXPECT_EQ(ToJson(ReadLevelFile(copy)), ToJson(captured));
        saver->SaveLevel(name.substr(5));
        EXPECT_EQ(Files::Read(copy), first);
        // And every object of the shipped file that a build makes, or that holds the level, is kept with its pose
        // and in its order. The parts inside a template come as the template has them now.
        const LevelData shipped = ReadLevelFile(levels + "/" + file), saved = ReadLevelFile(copy);
        std::vector<const LevelPieces*> kept;
        for (const LevelPieces& piece : shipped.levelPieces) {
            if (Built(piece.pieceName)) kept.push_back(&piece);
        }
        std::size_t at = 0;
        for (const LevelPieces& piece : saved.levelPieces) {
            if (at < kept.size() && Same(piece, *kept[at])) ++at;
        }
        EXPECT_EQ(at, kept.size()) << (at < kept.size() ? kept[at]->pieceName : "");
        EXPECT_GT(kept.size(), 20u);
        EXPECT_EQ(saved.environmentPieces.size(), shipped.environmentPieces.size());
        std::filesystem::remove(copy);
    }
    EXPECT_GE(tried, 3);
}

TEST_F(EditorTestDulkTest, UndoGivesBackEachSnapshotAndRedoReturnsToTheLast) {
    Open();
    std::mt19937 random(11);
    // Placing takes no snapshot: an undo goes back to the last one taken, before a deletion, placed pieces and all.
    std::vector<std::string> snapshots;
    editor->PlaceStartLine(true);
    for (int step = 0; step < 24; ++step) {
        switch (random() % 4) {
            case 0: editor->IncreasePieces(); [[fallthrough]];
            case 1: editor->PlacePiece(); break;
            case 2:
                if (editor->inspectedObject) snapshots.push_back(State());
                editor->DeleteInspected();
                break;
            case 3: editor->PlaceFinishLine(); break;
        }
        ASSERT_EQ(editor->undoStack.size(), snapshots.size());
    }
    ASSERT_GE(snapshots.size(), 2u);
    const std::string last = State();
    const std::size_t edits = snapshots.size();
    for (std::size_t back = 1; back <= edits; ++back) {
        editor->OnUndo();
        EXPECT_EQ(State(), snapshots[edits - back]) << "after " << back << " undos";
    }
    editor->OnUndo();  // nothing left: nothing happens
    EXPECT_EQ(State(), snapshots.front());
    for (std::size_t i = 0; i < edits; ++i) editor->OnRedo();
    EXPECT_EQ(State(), last);
    EXPECT_EQ(editor->levelName, "Level1");
}

TEST_F(EditorTestDulkTest, ClearingTakesEverythingAwayBeforeTheNextBuild) {
    Open();
    BuildRoad();
    editor->SaveForUndo();
    // Things that no list knows of, as a preset, the generator, a column or stamped decor leave them.
    Instantiate(*editor->sceneObjects.front(), editor->levelRootObject->GetTransform());
    Instantiate(*editor->environmentObjects.front(), editor->environmentRoot->GetTransform());
    Instantiate(*editor->columnObject, editor->environmentRoot->GetTransform());
    editor->ClearLevel();
    LevelData left = editor->SaveLevelToLevelData();
    for (const LevelPieces& piece : left.levelPieces) {
        EXPECT_TRUE(piece.pieceName == "LevelRoot" || piece.parentName == "LevelRoot") << piece.pieceName;
    }
    EXPECT_EQ(left.levelPieces.size(), 6u);
    ASSERT_EQ(left.environmentPieces.size(), 1u);
    EXPECT_EQ(left.environmentPieces[0].pieceName, "EnvironmentRoot");
    // An undo in the same frame builds only what its snapshot holds.
    editor->OnUndo();
    EXPECT_EQ(Named("StartLine"), 1u);
}

TEST_F(EditorTestDulkTest, ClearingByTheButtonIsOneUndoAway) {
    Open();
    BuildRoad();
    const std::string before = State();
    editor->OnClearLevel();
    EXPECT_EQ(Named("StartLine"), 0u);
    editor->OnUndo();
    EXPECT_EQ(State(), before);
}

TEST_F(EditorTestDulkTest, APresetBecomesRoadPiecesThatTheRoadGoesOnFrom) {
    Open();
    BuildRoad();
    Press({"5"});
    ASSERT_FALSE(editor->selectedList.empty());
    const std::size_t pieces = editor->levelRoadsForDelete.size();
    Ref<SceneObject> last = editor->levelRoadsForDelete.back();
    editor->Inspect(last);
    editor->tipPoint = last->FindChild("Tip");
    editor->PlacePiece();  // three straights in a row
    RunFrames(1);
    ASSERT_EQ(editor->levelRoadsForDelete.size(), pieces + 3);
    EXPECT_EQ(Named("Preset"), 0u);
    Ref<SceneObject> previous = last;
    for (std::size_t i = pieces; i < pieces + 3; ++i) {
        Ref<SceneObject> piece = editor->levelRoadsForDelete[i];
        EXPECT_EQ(piece->GetTransform().Parent(), editor->roadParent->Get<Transform>());
        EXPECT_EQ(piece->Tag(), "Road");
        ASSERT_TRUE(piece->Get<ItemOriginComponent>());
        EXPECT_TRUE(piece->Get<ItemOriginComponent>()->isRoadObject);
        ExpectNear(piece->GetTransform().Position(), previous->FindChild("Tip")->GetTransform().Position());
        previous = piece;
    }
    // Nothing is inspected until a piece is picked; then the road goes on from it, as from the side of a piece.
    EXPECT_FALSE(editor->inspectedObject);
    EXPECT_FALSE(editor->tipPoint);
    editor->Inspect(previous);
    editor->tipPoint = previous->FindChild("Tip");
    Press({"Left_Shift", "Space"});
    EXPECT_EQ(editor->levelRoadsForDelete.size(), pieces + 6);
    EXPECT_FALSE(editor->inspectedObject);
    EXPECT_EQ(Named("Preset"), 0u);
    // Saved and loaded, the preset's pieces are pieces like any other.
    const std::string before = State();
    saver->SaveLevel("8");
    EXPECT_EQ(State(), before);
}

TEST_F(EditorTestDulkTest, TheBoxAndTheModifierClicksMakeTheMultiSelection) {
    Open();
    BuildRoad();
    Ref<DragSelectionHandler> box = Scenes::FindComponent<DragSelectionHandler>();
    ASSERT_TRUE(box);
    const Vec2 screen = Application::ScreenSize();
    auto drag = [&](Vec2 from, Vec2 to) {
        PointerEvent event;
        event.pressPosition = from;
        event.position = from + (to - from) * 0.1f;  // a drag is told apart once the pointer has moved a little
        box->OnBeginDrag(event);
        event.position = to;
        box->OnDrag(event);
        box->OnEndDrag(event);
    };
    drag(Vec2(0), screen);  // both keys up: nothing
    EXPECT_TRUE(editor->multipleSelections.empty());
    VirtualDevice::SetKey("Left_Ctrl", true);
    VirtualDevice::SetKey("Left_Shift", true);
    RunFrames(1);
    drag(screen, Vec2(0));  // drawn from the upper right: the same box
    const std::size_t chosen = editor->multipleSelections.size();
    EXPECT_GE(chosen, 5u);  // the start line, three pieces and the finish line
    RunFrames(1);
    for (const Ref<SceneObject>& member : editor->multipleSelections) {
        EXPECT_TRUE(Lit(*member->GetInParents<ItemOriginComponent>())) << member->Name();
    }
    drag(Vec2(0), Vec2(1));  // a new box lets go of the last one's items first
    EXPECT_TRUE(editor->multipleSelections.empty());
    VirtualDevice::SetKey("Left_Ctrl", false);
    VirtualDevice::SetKey("Left_Shift", false);
    RunFrames(1);

    // Coins go on each road piece of the selection; a plain inspect keeps the selection until a click.
    editor->multipleSelections = {editor->levelRoadsForDelete[0], editor->levelRoadsForDelete[2]};
    Press({"C"});
    EXPECT_EQ(editor->currentGoldObjects.size(), 2u);
    ItemOriginComponent& origin = *editor->levelRoadsForDelete[0]->Get<ItemOriginComponent>();
    origin.OnSelect();
    EXPECT_EQ(editor->multipleSelections.size(), 3u);
    origin.OnDeselect();
    EXPECT_EQ(editor->multipleSelections.size(), 2u);
    EXPECT_FALSE(Lit(origin));
}

TEST_F(EditorTestDulkTest, TheStartLinesLinesFollowItWhateverIsSelected) {
    Open();
    BuildRoad();
    Ref<SceneObject> line = Scenes::Find("StartLine");
    line->GetTransform().SetLocalPosition(Vec3(0, 7, 0));
    editor->Inspect(editor->levelRoadsForDelete[1]);
    RunFrames(1);
    EXPECT_EQ(editor->currentPositionValueInfo->text, "Position: [0][7][0]");
    DestroyNow(line);
    RunFrames(1);
    EXPECT_EQ(editor->currentPositionValueInfo->text.find("[7]"), std::string::npos);
}

TEST_F(EditorTestDulkTest, AFailedLoadKeepsTheLevelItsWorkAndHistory) {
    Open();
    BuildRoad();
    const std::string before = State();
    const std::size_t history = editor->undoStack.size();
    Files::Replace(folder.Path() + "/Levels/Level9.json", "{ not a level");
    for (const std::string name : {"Level8", "Level9"}) {
        editor->editorPopupManager->ClosePopups();
        EXPECT_FALSE(editor->LoadLevel(name));
        EXPECT_EQ(editor->editorPopupManager->Open(), DulkEditorPopupManager::Popup::Error);
        EXPECT_EQ(editor->levelName, "Level1");
        EXPECT_EQ(State(), before);
        EXPECT_EQ(editor->undoStack.size(), history);
    }
}

TEST_F(EditorTestDulkTest, ASaveThatFailsKeepsThePopupAndTheOldFile) {
    Open();
    BuildRoad();
    DulkEditorPopupManager& popups = *editor->editorPopupManager;
    const std::string path = folder.Path() + "/Levels/Level3.json";
    Files::Replace(path, "old");
    Preferences::SetString("WorkingData", "{}");
    popups.OpenSavePopup();
    popups.saveInput->SetText("3/../x");
    popups.OnSaveConfirm();
    EXPECT_EQ(popups.Open(), DulkEditorPopupManager::Popup::Save);
    EXPECT_EQ(Files::Read(path), "old");
    EXPECT_TRUE(Preferences::HasKey("WorkingData"));
    EXPECT_NE(popups.saveMessage->text.find("Not saved"), std::string::npos);  // said in the popup

    // By the keys: K opens it without typing its letter, and the last digit typed with Return still counts.
    popups.ClosePopups();
    Press({"K"});
    RunFrames(1);
    EXPECT_EQ(popups.saveInput->Text(), "1");
    Press({"Backspace"});
    VirtualDevice::Type("3");
    VirtualDevice::SetKey("Return", true);
    RunFrames(1);
    VirtualDevice::SetKey("Return", false);
    RunFrames(2);
    EXPECT_EQ(popups.Open(), DulkEditorPopupManager::Popup::None);
    EXPECT_EQ(editor->levelName, "Level3");
    EXPECT_NE(Files::Read(path), "old");
    EXPECT_FALSE(Preferences::HasKey("WorkingData"));

    // The decor's popup takes a whole number alone, and says so.
    Files::CreateFolders(folder.Path() + "/Resources/Environments");
    popups.OpenSaveEnvironmentPopup();
    popups.saveEnvInput->SetText("2x");
    popups.SaveEnvironment();
    EXPECT_EQ(popups.Open(), DulkEditorPopupManager::Popup::SaveEnvironment);
    EXPECT_FALSE(popups.saveEnvMessage->text.empty());
    popups.saveEnvInput->SetText("6");
    popups.SaveEnvironment();
    EXPECT_EQ(popups.Open(), DulkEditorPopupManager::Popup::None);
    EXPECT_TRUE(Files::Exists(folder.Path() + "/Resources/Environments/Env6.json"));
}

TEST_F(EditorTestDulkTest, TheMarkersAndThePreviewAreNoPartOfTheLevel) {
    Open();
    BuildRoad();
    editor->startLinePositionHighlighter->SetActive(true);
    RunFrames(2);
    const std::size_t pieces = editor->SaveLevelToLevelData().levelPieces.size();
    editor->IncreasePieces();
    ASSERT_TRUE(editor->instantiatedPiece);
    EXPECT_EQ(editor->SaveLevelToLevelData().levelPieces.size(), pieces);
    LevelData saved;
    saved.GetPieces();
    for (const LevelData& record : {saved, editor->SaveLevelToLevelData()}) {
        for (const LevelPieces& piece : record.levelPieces) {
            EXPECT_NE(piece.pieceName, "StartLinePositionHighlighter");
        }
    }
}

TEST_F(EditorTestDulkTest, TheWorkingLevelComesFirstAtStart) {
    LevelData record;
    record.levelName = "Level42";
    LevelPieces line;
    line.pieceName = "StartLine";
    line.parentName = "StaticObjects";
    record.levelPieces.push_back(line);
    Preferences::SetString("WorkingData", ToJson(record));
    Preferences::SetString("LastLevel", "Level5");
    Open();
    EXPECT_EQ(editor->levelName, "Level42");
    EXPECT_EQ(Named("StartLine"), 1u);
}

TEST_F(EditorTestDulkTest, CoinsGoAboveRoadPiecesEachWithItsSnapshot) {
    Open();
    BuildRoad();
    const std::size_t snapshots = editor->undoStack.size();
    Press({"C"});  // the finish line is inspected: no road piece
    EXPECT_EQ(editor->currentGoldObjects.size(), 0u);
    EXPECT_EQ(editor->undoStack.size(), snapshots);

    editor->Inspect(editor->levelRoadsForDelete[0]);
    editor->multipleSelections = {editor->levelRoadsForDelete[1], editor->levelRoadsForDelete[2],
                                  Ref<SceneObject>(Scenes::Find("StartLine"))};
    Press({"C"});
    ASSERT_EQ(editor->currentGoldObjects.size(), 2u);  // one a member that is a road piece
    EXPECT_EQ(editor->undoStack.size(), snapshots + 2);
    const Vec3 centre = editor->levelRoadsForDelete[1]->GetInChildren<Renderer>()->WorldBounds().Center();
    ExpectNear(editor->currentGoldObjects[0]->GetTransform().Position(), centre + Vec3(0, 1.5f, 0));
    EXPECT_EQ(editor->currentGoldObjects[0]->GetTransform().Parent()->Owner().Name(), "CoinParent");
    EXPECT_EQ(editor->currentGoldObjects[0]->Name(), editor->coinObject->Name());
    // The coins are part of the level, and a load counts them again.
    saver->SaveLevel("4");
    EXPECT_EQ(editor->currentGoldObjects.size(), 2u);
    editor->OnUndo();  // a load empties the history
    EXPECT_EQ(editor->currentGoldObjects.size(), 2u);
}

TEST_F(EditorTestDulkTest, TheCatalogueFiltersAndWrapsAround) {
    Open();
    ASSERT_TRUE(editor->isLegacyPieces);
    const std::size_t count = editor->selectedList.size();
    ASSERT_GT(count, 2u);
    editor->DecrasePieces();
    EXPECT_EQ(editor->pieceIndex, int(count) - 1);
    EXPECT_EQ(editor->instantiatedPiece->Name(), editor->selectedList.back()->Name());
    editor->IncreasePieces();
    EXPECT_EQ(editor->pieceIndex, 0);
    editor->ChangePieceModels();  // the newer set, and the next piece of it
    EXPECT_EQ(editor->pieceIndex, 1);
    // The keys 1 to 4 pick groups of the set shown, none of which holds a line.
    for (const auto& [key, group] :
         std::vector<std::pair<std::string_view, std::vector<TemplatePtr>*>>{{"2", &editor->straightRoads},
                                                                             {"3", &editor->curvedRoads},
                                                                             {"4", &editor->intersectionRoads},
                                                                             {"1", &editor->allObjects}}) {
        Press({key});
        EXPECT_FALSE(group->empty()) << key;
        EXPECT_EQ(editor->selectedList, *group) << key;
        EXPECT_EQ(editor->pieceIndex, 0);
        for (const TemplatePtr& piece : *group) EXPECT_EQ(piece->Name().find("Line"), std::string::npos);
    }
    Press({"Left_Alt", "Keypad_+"});
    EXPECT_FLOAT_EQ(editor->gridSnapValue, 15.1f);
    EXPECT_EQ(editor->pieceIndex, 0);  // LeftAlt keeps the catalogue where it is
}

TEST_F(EditorTestDulkTest, PastTheEndOfTheOtherSetNothingIsPlacedOrStepped) {
    Open();
    editor->PlaceStartLine(true);
    // The last piece of the larger set, then the other set, whose list ends before it.
    std::vector<TemplatePtr>& larger =
        editor->allObjects.size() > editor->oldSceneObjects.size() ? editor->allObjects : editor->oldSceneObjects;
    const std::size_t smaller = std::min(editor->allObjects.size(), editor->oldSceneObjects.size());
    ASSERT_GT(larger.size(), smaller);
    if (&larger == &editor->allObjects) Press({"0"});
    Press({"1"});
    editor->pieceIndex = int(larger.size()) - 1;
    editor->ShowPreview();
    Press({"0"});
    ASSERT_EQ(editor->selectedList.size(), smaller);
    EXPECT_EQ(editor->pieceIndex, int(larger.size()) - 1);
    EXPECT_NE(editor->currentPieceInfoText->text.find(fmt::format("({}/{})", larger.size(), smaller)),
              std::string::npos);
    const std::string before = State();
    for (const char* key : {"Space", "Keypad_+", "Keypad_-", "Space"}) Press({key});
    Press({"Left_Shift", "Space"});
    EXPECT_EQ(State(), before);
    EXPECT_EQ(editor->pieceIndex, int(larger.size()) - 1);
    // A filter starts the list again, and placing goes on.
    Press({"1"});
    Press({"Space"});
    EXPECT_EQ(editor->levelRoadsForDelete.size(), 1u);
}

TEST_F(EditorTestDulkTest, AFinishLineOnAnOlderPieceStandsTurnedAtItsOwnSize) {
    Open();
    editor->PlaceStartLine(true);
    editor->PlacePiece();  // an older piece, a tenth of its size
    Ref<SceneObject> piece = editor->inspectedObject;
    ASSERT_EQ(piece->Name().find("(PivotFix)"), std::string::npos);
    Ref<SceneObject> tip = piece->FindChild("Tip");
    const Vec3 tipScale = tip->GetTransform().LocalScale();
    Press({"End"});
    Ref<SceneObject> line = Scenes::Find("FinishLine");
    ASSERT_TRUE(line);
    EXPECT_EQ(editor->inspectedObject, line);
    EXPECT_TRUE(editor->undoStack.empty());  // placing takes no snapshot
    ExpectNear(line->GetTransform().LocalScale(), editor->finishLine->Root().GetTransform().LocalScale());
    ExpectNear(tip->GetTransform().LocalScale(), tipScale);
    // Where a line put under the tip, unscaled, at (0, -3, 0) turned (0, 115, 90) would be.
    SceneObject& probe = SceneObject::Create("Probe");
    const Vec3 kept = tip->GetTransform().LocalScale();
    tip->GetTransform().SetLocalScale(Vec3(1));
    probe.GetTransform().SetParent(tip->GetTransform(), Keep::LocalPose);
    probe.GetTransform().SetLocalPosition(Vec3(0, -3, 0));
    probe.GetTransform().SetLocalEulerAngles(Vec3(0, 115, 90));
    const Vec3 at = probe.GetTransform().Position(), forward = probe.GetTransform().Forward();
    tip->GetTransform().SetLocalScale(kept);
    ExpectNear(line->GetTransform().Position(), at);
    ExpectNear(line->GetTransform().Forward(), forward);
}

TEST_F(EditorTestDulkTest, AClickPicksARebuiltPieceWhichPulsesAndGivesBackItsShaders) {
    Open();
    BuildRoad();
    saver->SaveLevel("6");  // saved and loaded: every piece is rebuilt on its template's layer
    Ref<SceneObject> piece = editor->levelRoadsForDelete[1];
    ASSERT_NE(piece->Layer(), 0);
    // A second material, drawn otherwise, before the item records its look.
    Renderer& renderer = *piece->GetInChildren<Renderer>();
    renderer.materials.resize(2);
    renderer.OwnMaterial(1).SetShader(Shader::Named("Unlit"));
    RunFrames(1);
    Ref<ItemOriginComponent> item = piece->Get<ItemOriginComponent>();
    ASSERT_TRUE(item && !item->rendererComp.empty());
    ASSERT_EQ(item->rendererComp.front().Get(), &renderer);
    editor->editorCameraView()->SetCameraTarget(piece);
    RunFrames(2);
    const Vec3 screen = Camera::Main()->WorldToScreenPoint(renderer.WorldBounds().Center());
    VirtualDevice::PointerDown(0, Vec2(screen));
    RunFrames(1);
    VirtualDevice::PointerUp(0, Vec2(screen));
    ASSERT_EQ(editor->inspectedObject, piece);
    EXPECT_EQ(editor->selectedObjectNameText->text, "Selected: " + piece->Name());
    std::vector<Color> seen;
    for (int frame = 0; frame < 6; ++frame) {
        RunFrames(1);
        EXPECT_EQ(&renderer.GetMaterial(1)->GetShader(), &Shader::Standard());
        seen.push_back(renderer.GetMaterial(0)->MainColor());
        EXPECT_EQ(seen.back(), ItemOriginComponent::PulseColor(false, Time::Now()));
    }
    EXPECT_NE(seen.front(), seen.back());
    // A click on the open ground keeps it; one on another piece lets it go, shaders and all.
    Ref<SceneObject> other = editor->levelRoadsForDelete[2];
    editor->editorCameraView()->SetCameraTarget(other);
    RunFrames(2);
    const Vec3 there = Camera::Main()->WorldToScreenPoint(other->GetInChildren<Renderer>()->WorldBounds().Center());
    VirtualDevice::PointerDown(0, Vec2(there));
    RunFrames(1);
    VirtualDevice::PointerUp(0, Vec2(there));
    RunFrames(1);
    EXPECT_EQ(editor->inspectedObject, other);
    EXPECT_EQ(renderer.GetMaterial(0)->MainColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(&renderer.GetMaterial(0)->GetShader(), &Shader::Standard());
    EXPECT_EQ(&renderer.GetMaterial(1)->GetShader(), &Shader::Named("Unlit"));
}

TEST(ItemOriginComponentTest, ThePulseRunsGreenRedGreenAndGroundWhiteGreenWhite) {
    const Color green(0, 1, 0, 1), red(1, 0, 0, 1), white(1, 1, 1, 1);
    for (const auto& [ground, seconds, expected] : std::vector<std::tuple<bool, float, Color>>{{false, 0, green},
                                                                                               {false, 0.1f, red},
                                                                                               {false, 0.2f, green},
                                                                                               {false, 0.3f, red},
                                                                                               {false, 0.4f, green},
                                                                                               {true, 0, white},
                                                                                               {true, 0.5f, green},
                                                                                               {true, 1, white},
                                                                                               {true, 1.5f, green}}) {
        const Color got = ItemOriginComponent::PulseColor(ground, seconds);
        EXPECT_NEAR(got.r, expected.r, 1e-4f) << ground << " " << seconds;
        EXPECT_NEAR(got.g, expected.g, 1e-4f) << ground << " " << seconds;
        EXPECT_NEAR(got.b, expected.b, 1e-4f) << ground << " " << seconds;
    }
}

TEST_F(EditorTestDulkTest, TheKeysStepTheInspectedItem) {
    Open();
    BuildRoad();
    Ref<SceneObject> road = editor->levelRoadsForDelete[1];
    editor->Inspect(road);
    const std::string preview = editor->instantiatedPiece->Name();
    const Vec3 scale = road->GetTransform().LocalScale();
    Press({"Left_Shift", "Keypad_+"});
    ExpectNear(road->GetTransform().LocalScale(), scale + Vec3(0.1f));
    EXPECT_EQ(editor->instantiatedPiece->Name(), preview);

    // A road piece keeps its place; the start line moves and turns by the grid step.
    const Vec3 where = road->GetTransform().LocalPosition();
    Press({"Right"});
    Press({"Left_Ctrl", "Right"});
    ExpectNear(road->GetTransform().LocalPosition(), where);
    Ref<SceneObject> line = Scenes::Find("StartLine");
    editor->Inspect(line);
    const Vec3 start = line->GetTransform().LocalPosition();
    Press({"Right"});
    Press({"Left_Alt", "Up"});
    ExpectNear(line->GetTransform().LocalPosition(), start + Vec3(15, 15, 0));
    Press({"Right_Ctrl", "Right"});  // the curve key: neither moves nor turns
    ExpectNear(line->GetTransform().LocalPosition(), start + Vec3(15, 15, 0));
}

TEST_F(EditorTestDulkTest, TestPlayHandsOverAFreshRecordAndTheTemplates) {
    Open();
    BuildRoad();
    Ref<LevelEditorCommand> command = LevelEditorCommand::Instance();
    ASSERT_TRUE(command);
    command->sceneObjects = {editor->oldSceneObjects.front()};
    editor->EnterTestModeSelectCar();
    editor->EnterTestModeSelectCar();
    ASSERT_TRUE(TestPlayRecord());
    LevelData once;
    once.GetPieces();
    EXPECT_EQ(TestPlayRecord()->levelPieces.size(), once.levelPieces.size());
    EXPECT_EQ(TestPlayRecord()->levelName, "Level1");
    EXPECT_EQ(ToJson(*TestPlayRecord()), Preferences::GetString("WorkingData"));
    // The button keeps what the list held ahead of the editor's templates; the older lines stay behind.
    EXPECT_EQ(command->sceneObjects.front(), editor->oldSceneObjects.front());
    std::size_t lines = 0;
    for (const TemplatePtr& piece : command->sceneObjects)
        lines += piece->Name() == "StartLine" || piece->Name() == "FinishLine";
    EXPECT_EQ(lines, 2u * 2u);  // the newer set's two, handed over twice
    EXPECT_FALSE(LevelEditorCommand::HandOff().isDirect);
}

TEST_F(EditorTestDulkTest, TheRoadOrderingWalksFromTheStartAndLinksThePieces) {
    Open();
    BuildRoad();
    saver->SaveLevel("5");
    const std::vector<Ref<SceneObject>> built = editor->currentLevelRoadObjects;
    ASSERT_EQ(built.size(), 3u);
    // Shuffled among their siblings, and one piece that is no road (no tag) in the middle.
    built[2]->GetTransform().SetSiblingIndex(0);
    built[1]->SetTag("Untagged");
    editor->AnalyzeAndAlignRoads();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(built[std::size_t(k)]->GetTransform().SiblingIndex(), k);
    auto origin = [](const Ref<SceneObject>& piece) { return piece->Get<ItemOriginComponent>(); };
    EXPECT_EQ(origin(built[0])->nextPiece, built[2]);  // linked across the untagged one
    EXPECT_EQ(origin(built[2])->previousPiece, built[0]);
    EXPECT_FALSE(origin(built[0])->previousPiece);
    EXPECT_FALSE(origin(built[1])->isReorganized);
    EXPECT_TRUE(origin(built[1])->isSorted);
    editor->AnalyzeAndAlignRoads();
    EXPECT_EQ(editor->sortedGameObjectList.size(), 6u);
}

TEST_F(EditorTestDulkTest, TheWeldJoinsEachVertexToOneEarlierNeighbour) {
    MeshData data;
    data.positions = {Vec3(0), Vec3(0.03f, 0, 0), Vec3(0.06f, 0, 0), Vec3(5, 0, 0), Vec3(5.05f, 0, 0)};
    data.uvs = {Vec2(0), Vec2(1, 0), Vec2(2, 0), Vec2(3, 0), Vec2(4, 0)};
    data.indices = {0, 1, 3, 2, 4, 3};
    Mesh mesh(data);
    EditorTestDulk::AutoWeld(mesh);
    const MeshData& welded = mesh.Data();
    ASSERT_EQ(welded.positions.size(), 5u);  // nothing is removed
    ExpectNear(welded.positions[1], Vec3(0));
    ExpectNear(welded.positions[2], Vec3(0.03f, 0, 0));  // onto the middle one as it was read
    ExpectNear(welded.positions[4], Vec3(5.05f, 0, 0));  // 0.05 apart: not welded
    EXPECT_EQ(welded.indices, (std::vector<std::uint32_t>{0, 0, 3, 1, 4, 3}));
    EXPECT_EQ(welded.uvs[0], Vec2(1, 0));
    EXPECT_EQ(welded.uvs[1], Vec2(2, 0));

    // A road's worth of vertices, each pair of neighbours close: done at once, every second one moved.
    MeshData many;
    for (int i = 0; i < 200000; ++i) many.positions.emplace_back(float(i / 2) * 0.1f + float(i % 2) * 0.01f, 0, 0);
    for (std::uint32_t i = 0; i + 2 < 200000; i += 3) many.indices.insert(many.indices.end(), {i, i + 1, i + 2});
    Mesh big(many);
    EditorTestDulk::AutoWeld(big);
    ExpectNear(big.Data().positions[7], big.Data().positions[6]);
    EXPECT_EQ(big.Data().indices[1], 0u);
}

}  // namespace
}  // namespace dustline

namespace dustline {
namespace {

// A level scene's roots with the test-play builder, as the game's level scene has them.
constexpr const char* kLevelScene = R"json({"name": "Level", "components": {"LevelView": {}}, "children": [
    {"name": "LevelRoot", "children": [{"name": "RoadParent"}, {"name": "CoinParent"}, {"name": "CheckPointParent"},
        {"name": "StaticObjects"}, {"name": "Items"}]},
    {"name": "EnvironmentRoot"},
    {"name": "Builder", "components": {"LevelEditorLoader": {
        "levelRootObject": "LevelRoot", "environmentRoot": "EnvironmentRoot", "levelV": "Level"}}}]})json";

TEST_F(EditorTestDulkTest, ThePhoneTestPlaysTheLevelSavedForItFromALoopbackHost) {
    Open();
    BuildRoad();
    editor->SaveTestLevelForPhone();
    const std::string text = Files::Read(Application::DataFolder() + "/_TestLevel.json");
    const std::string road = editor->levelRoadsForDelete[0]->Name();
    editor->ClearLevel();  // the game has no editor beside its level
    LoopbackServer<> host;
    host.server.Get("/_TestLevel.json", [&](const httplib::Request&, httplib::Response& answer) {
        answer.set_content(text, "text/plain");
    });

    const Ref<SceneObject> object = SceneObject::Create("Phone");
    object->SetActive(false);
    Ref<LevelTestPhone> phone = object->Add<LevelTestPhone>();
    phone->newSceneObjects = editor->sceneObjects;
    phone->oldSceneObjects = editor->oldSceneObjects;
    phone->environmentObjects = editor->environmentObjects;
    phone->testLevelUrl = host.Url("/_TestLevel.json");
    object->SetActive(true);
    RunFrames(1);
    ASSERT_TRUE(TestPlayRecord());
    EXPECT_EQ(ToJson(*TestPlayRecord()), text);

    // The level scene that the game opens next builds it: the road, its lines and the car's start.
    SceneObject& level = Build(kLevelScene);
    std::size_t roads = 0;
    for (SceneObject* piece : level.Tree()) roads += piece->Name() == road;
    EXPECT_GE(roads, 1u);
    Ref<SceneObject> start = level.FindChild("LevelRoot/StaticObjects/StartLine");
    ASSERT_TRUE(start);
    EXPECT_TRUE(level.FindChild("LevelRoot/StaticObjects/FinishLine"));
    EXPECT_EQ(level.Get<LevelView>()->StartPoint, start->FindChild("StartPoint")->Get<Transform>());
    DestroyNow(object);
}

}  // namespace
}  // namespace dustline

namespace dustline {
namespace {

TEST_F(EditorTestDulkTest, TheDecorSavedAloneIsRebuiltAsItWasLaid) {
    Open();
    editor->SpawnValleyEnvironment();
    RunFrames(1);
    editor->SaveOnlyEnvironment();
    auto poses = [](SceneObject& root) {
        std::vector<std::string> lines;
        for (SceneObject* object : root.Tree()) {
            const Vec3 at = object->GetTransform().Position();
            lines.push_back(fmt::format("{} {:.3f} {:.3f} {:.3f}", object->Name(), at.x, at.y, at.z));
        }
        return lines;
    };
    const std::vector<std::string> laid = poses(*editor->environmentRoot);
    ASSERT_GT(laid.size(), 3u);
    DestroyNow(editor->environmentRoot);

    SceneObject& object = SceneObject::Create("EnvironmentRoot");
    Ref<RandomEnvironmentSpawner> spawner = object.Add<RandomEnvironmentSpawner>();
    spawner->envPieceList = editor->environmentObjects;
    RunFrames(1);
    EXPECT_EQ(poses(object), laid);
}

TEST_F(EditorTestDulkTest, AValleySectionLosesItsFloorWhereTheLevelIsBuilt) {
    Open();
    TemplatePtr section;
    for (const TemplatePtr& decor : editor->environmentObjects) {
        if (decor && decor->Name() == "ValleySeparate") section = decor;
    }
    ASSERT_TRUE(section);
    SceneObject& laid = Instantiate(*section, Ref<Transform>(editor->environmentRoot->GetTransform()));
    laid.SetName("ValleySeparate");
    RunFrames(1);
    EXPECT_TRUE(laid.FindChild("SectionFloor"));  // while it is laid, its floor shows where it stands
    saver->SaveLevel("9");                        // and the saved level is built again
    RunFrames(1);
    Ref<SceneObject> built = editor->environmentRoot->FindChild("ValleySeparate");
    ASSERT_TRUE(built);
    EXPECT_FALSE(built->FindChild("SectionFloor"));
    EXPECT_EQ(built->GetTransform().Children().size(), 2u);  // its two walls, once
}

TEST_F(EditorTestDulkTest, TheEditorsViewDrawsTheMarkers) {
    Open();
    editor->ClearLevel();
    Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    const Transform& eye = camera->GetTransform();
    SceneObject& check = Build(R"json({"name": "Check", "components": {"CheckPointGizmo": {}}})json");
    check.GetTransform().SetPosition(eye.Position() + eye.Forward() * 30.0f);
    // The middle of the box's lower front edge, where nothing else is yellow.
    const Vec3 edge = camera->WorldToScreenPoint(check.GetTransform().Position() - Vec3(0, 1, 1));
    auto yellow = [&] {
        engine->RunFrame(true);
        const Color seen = Capture::ReadFrame().At(int(std::lround(edge.x)), int(std::lround(edge.y)));
        return seen.r > 0.8f && seen.g > 0.8f && seen.b < 0.3f;
    };
    EXPECT_TRUE(yellow());
    camera->Owner().Get<MarkerOverlay>()->SetEnabled(false);
    EXPECT_FALSE(yellow());
}

}  // namespace
}  // namespace dustline
