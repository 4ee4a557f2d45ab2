/*
 * Drives the level editor's environment mode with simulated keys, pointer moves and slider values,
 * then reads the outcome from the editor's own fields. A test calls Open first, which loads the
 * editor scene and fills the two references that the rest relies on. Key presses travel through
 * the frame loop, so their effect is checked after the frames that Press runs. The amount of decor
 * is taken from a freshly built save record, which separates helpers such as the follower from
 * objects that belong to the level.
 */
#include "editor/EnvironmentEditor.h"

#include "editor/DulkEditorPopupManager.h"
#include "editor/EditorTestDulk.h"
#include "engine/core/Files.h"
#include "engine/input/VirtualDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "level/record/CurrentLevelSaver.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class EnvironmentEditorTest : public EngineTest {
protected:
    // Has to run before anything else in a test, since editor and design stay empty until the
    // scene is up. The preference is written before the load so that it is in place when the
    // editor starts.
    void Open() {
        // No level of the project's own is loaded at start.
        if (!Preferences::HasKey("LastLevel")) Preferences::SetString("LastLevel", "LevelNone");
        Scenes::Load("levelEditor");
        ASSERT_TRUE(RunUntil([] { return bool(EditorTestDulk::Instance()); }, 5));
        RunFrames(2);
        editor = EditorTestDulk::Instance();
        design = editor->environmentEditor;
        ASSERT_TRUE(design);
        // An open popup holds back the mode's keys, as the popup test below shows, so it must be
        // gone before the first key press.
        editor->editorPopupManager->ClosePopups();  // the level that no file holds
        // The first entry into the mode is expected to select index 1, which takes at least two
        // templates.
        ASSERT_GE(design->newEnvironmentObjects.size(), 2u);
        // The preset test writes its records below this same folder, so the editor finds them
        // there.
        CurrentLevelSaver::Instance()->assetsFolder = folder.Path();
    }

    // Holds the key for one frame and leaves it up for another. Without the second frame, two
    // presses of the same key in a row would look like one long hold.
    void Press(std::string_view key) {
        VirtualDevice::SetKey(key, true);
        RunFrames(1);
        VirtualDevice::SetKey(key, false);
        RunFrames(1);
    }

    // The environment root is itself one entry of the record, so a level without decor counts 1
    // and a level with two pieces counts 3.
    std::size_t Decor() const { return editor->SaveLevelToLevelData().environmentPieces.size(); }

    Ref<EditorTestDulk> editor;
    Ref<EnvironmentEditor> design;
};

TEST_F(EnvironmentEditorTest, TheFollowerStampsCopiesButIsNoPartOfTheLevel) {
    Open();
    const std::size_t before = Decor();
    Press("9");
    ASSERT_TRUE(EnvironmentEditor::IsEnvironmentDesign());
    EXPECT_EQ(design->pieceIndex, 1);
    ASSERT_TRUE(design->inspectedObject);
    EXPECT_EQ(Decor(), before);  // the follower is outside the environment root
    // A record that gathers its pieces from the scene by itself must agree with the one the editor
    // builds.
    LevelData saved;
    saved.GetPieces();
    EXPECT_EQ(saved.environmentPieces.size(), before);

    // The mouse over the middle of the screen looks down onto the plane.
    VirtualDevice::PointerMove(0, Vec2(640, 200));
    RunFrames(2);
    // Counted after entering the mode, so that the difference below belongs to the stamp alone:
    // one stamp, one undo step.
    const std::size_t snapshots = editor->undoStack.size();
    Press("Return");
    EXPECT_EQ(Decor(), before + 1);
    EXPECT_EQ(editor->undoStack.size(), snapshots + 1);
    // Other keys belong to the mode: Space places no road piece.
    Press("Space");
    EXPECT_TRUE(editor->levelRoadsForDelete.empty());

    Press("9");
    EXPECT_FALSE(EnvironmentEditor::IsEnvironmentDesign());
    RunFrames(1);
    EXPECT_FALSE(design->inspectedObject);
    EXPECT_EQ(Decor(), before + 1);
    Press("9");
    // Entering steps the index by one and leaving does not, so the second entry arrives at 2. The
    // remainder covers the wrap: with two templates 2 % 2 gives 0, with three it stays 2.
    EXPECT_EQ(design->pieceIndex, 2 % int(design->newEnvironmentObjects.size()));
}

TEST_F(EnvironmentEditorTest, HomeLaysTheGroundAndThePopupsLeaveTheModesKeysStill) {
    Open();
    Press("9");
    ASSERT_TRUE(design->placingGroundObject);
    EXPECT_EQ(design->placingGroundObject->Name(), "ValleyGroundNew");
    const std::size_t snapshots = editor->undoStack.size();
    Press("Home");
    Ref<SceneObject> ground = editor->environmentRoot->FindChild("ValleyGroundNew");
    ASSERT_TRUE(ground);
    // The laid ground is on layer 0, unlike the mini preview, which is looked for on the
    // LevelEditorPiece layer below.
    EXPECT_EQ(ground->Layer(), 0);
    EXPECT_EQ(editor->undoStack.size(), snapshots);  // the ground takes no snapshot
    EXPECT_FALSE(Scenes::Find("StartLine"));         // Home is the mode's alone
    // The mini preview stands where a camera films its layer.
    ASSERT_TRUE(design->instantiatedObject);
    // One suitable camera is enough. Its mask must include the preview's layer, and a positive z
    // from WorldToScreenPoint means that the point lies in front of the camera, not behind it.
    bool filmed = false;
    for (const Ref<Camera>& camera : Scenes::FindComponents<Camera>()) {
        const Vec3 seen = camera->WorldToScreenPoint(design->instantiatedObject->GetTransform().Position());
        filmed = filmed || (camera->cullingMask.Has(LayerNamed("LevelEditorPiece")) && seen.z > 0);
    }
    EXPECT_TRUE(filmed);
    // K and L are the road editor's: no popup opens.
    Press("K");
    Press("L");
    EXPECT_EQ(editor->editorPopupManager->Open(), DulkEditorPopupManager::Popup::None);
    // With a popup open, typing its digits and Return neither turns, steps nor stamps.
    editor->editorPopupManager->OpenSaveEnvironmentPopup();
    RunFrames(2);
    const std::size_t decor = Decor();
    const int piece = design->pieceIndex;
    // With the pointer over the plane, Return would have a place to stamp, so an unchanged count
    // shows that the popup held the key back.
    VirtualDevice::PointerMove(0, Vec2(640, 200));
    // Escape must come last: it closes the popup, and the keys before it have to arrive while the
    // popup is still open.
    for (const char* key : {"2", "3", "Keypad_+", "Return", "Home", "Escape"}) Press(key);
    EXPECT_EQ(design->rotAxis, EnvironmentEditor::RotationAxis::X);
    EXPECT_EQ(design->pieceIndex, piece);
    EXPECT_EQ(Decor(), decor);
    EXPECT_TRUE(design->inspectedObject);  // Escape closed the popup, and only that
    EXPECT_EQ(editor->editorPopupManager->Open(), DulkEditorPopupManager::Popup::None);
    // The same key that did nothing a moment ago works again once the popup is closed.
    Press("2");
    EXPECT_EQ(design->rotAxis, EnvironmentEditor::RotationAxis::Y);
}

TEST_F(EnvironmentEditorTest, HoldingRTurnsTheFollowerAboutTheChosenAxis) {
    Open();
    Press("9");
    Press("2");
    EXPECT_EQ(design->rotAxis, EnvironmentEditor::RotationAxis::Y);
    // Taken after the axis is chosen and before R goes down, so the comparison covers the turning
    // alone.
    const Quat start = design->inspectedObject->GetTransform().Rotation();
    VirtualDevice::SetKey("R", true);
    RunFrames(45);
    VirtualDevice::SetKey("R", false);
    RunFrames(1);
    const Vec3 forward = design->inspectedObject->GetTransform().Forward();
    // A quarter turn about Y carries forward (0, 0, 1) to where the starting rotation had its
    // right side (1, 0, 0). Over 45 frames that is two degrees a frame, and the tolerance is
    // tighter than one such step.
    ExpectNear(forward, start * Vec3(1, 0, 0), 1e-2f);
}

TEST_F(EnvironmentEditorTest, APresetReplacesTheSpawnedDecorAndTheMenuListsEachOnce) {
    Open();
    // The local name hides the fixture's folder even within its own initializer, hence the
    // explicit this.
    const std::string folder = this->folder.Path() + "/Resources/Environments";
    Files::CreateFolders(folder);
    const std::string name = design->newEnvironmentObjects[0]->Name();
    // Builds a record of equal pieces spaced 10 apart along x: three pieces stand at 0, 10 and 20.
    // They use a template name the editor knows and name the environment root as parent.
    auto preset = [&](int pieces) {
        LevelData record;
        for (int i = 0; i < pieces; ++i) {
            EnvironmentPieces piece;
            piece.pieceName = name;
            piece.parentName = "EnvironmentRoot";
            piece.pieceLocalPosition = Vec3(float(i) * 10, 0, 0);
            record.environmentPieces.push_back(piece);
        }
        return record;
    };
    WriteLevelFile(folder + "/Env1.json", preset(3));
    WriteLevelFile(folder + "/Env2.json", preset(2));
    // The presets differ in size so that the count tells the cases apart: 2 means replaced, 3
    // means the second was ignored, 5 means both were kept.
    editor->SpawnPreReadyEnvironmentPieces(1);
    editor->SpawnPreReadyEnvironmentPieces(2);
    EXPECT_EQ(editor->onlyEnvironmentObjects.size(), 2u);
    EXPECT_EQ(Decor(), 3u);                     // the root and the second preset's two
    editor->SpawnPreReadyEnvironmentPieces(7);  // missing: the decor stays
    EXPECT_EQ(editor->onlyEnvironmentObjects.size(), 2u);

    // The call toggles the menu, so four calls open it twice and leave it closed. Two buttons for
    // two files show that the second opening did not list them again.
    for (int i = 0; i < 4; ++i) editor->OpenEnvironmentSpawnMenu();
    EXPECT_EQ(editor->environmentButtonList.size(), 2u);
    EXPECT_FALSE(editor->isEnvironmentSpawnMenuOpen);
    editor->DeleteAllEnvironment();
    EXPECT_EQ(Decor(), 1u);
}

TEST_F(EnvironmentEditorTest, TheLightFollowsTheSlidersOnlyWhileThePanelIsOpen) {
    Open();
    Light& sun = *editor->sceneLight;
    const float intensity = sun.intensity;
    editor->lightIntensity->SetValue(2.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(sun.intensity, intensity);
    // Read before the panel opens, as the reference for the sun's direction.
    const Vec3 angles = sun.GetTransform().LocalEulerAngles();
    editor->ToggleLightParameterPanel();
    RunFrames(1);
    EXPECT_FLOAT_EQ(sun.intensity, 2.5f);
    // Directions are compared rather than angles, because different Euler triples can describe the
    // same rotation.
    ExpectNear(sun.GetTransform().Forward(), FromEuler(angles) * Vec3(0, 0, 1), 1e-3f);  // the sun stays put
    editor->lightRotY->SetValue(90);
    RunFrames(1);
    EXPECT_NEAR(sun.GetTransform().LocalEulerAngles().y, 90, 1e-2f);
    EXPECT_EQ(editor->lightIntensity->Owner().GetInChildren<Label>()->text, "Intensity\n(2.5)");
}

}  // namespace
}  // namespace dustline
