// The environment's presets, the valley set, and the light panel.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "editor/EditorTestDulk.h"
#include "editor/EnvironmentEditor.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "level/rebuild/Rebuild.h"
#include "level/record/CurrentLevelSaver.h"

namespace dustline {

// Swaps the level's environment between numbered preset files and a valley set, and ties a panel
// of sliders to the scene light. The spawn menu lists the preset files as buttons, whose clicks
// lead to SpawnPreReadyEnvironmentPieces by a handler name and a number. Both ways of spawning
// clear onlyEnvironmentObjects before they enter the new pieces there and in currentLevelObjects.
// The light is copied both ways: InitializeLightParameters sets the sliders from it, and
// SetLightParameters sets it from the sliders while the panel is open.
void MarkItem(SceneObject& piece, bool road);

namespace {

std::string AssetsFolder() {
    Ref<CurrentLevelSaver> saver = CurrentLevelSaver::Instance();
    return saver ? saver->assetsFolder : std::string("Assets");
}

// Hides a group without deactivating it. Alpha alone would leave an unseen group that still
// catches clicks, so the three values change together.
void ShowGroup(const Ref<CanvasGroup>& group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
}

// Empties the given list along with its objects. Other lists that refer to the same objects are
// not touched here.
void DestroyAll(std::vector<Ref<SceneObject>>& list) {
    for (const Ref<SceneObject>& object : list) DestroyNow(object);
    list.clear();
}

}  // namespace

void EditorTestDulk::EnterEnvironmentMode() {
    if (environmentEditor) environmentEditor->ChangeMode();
}

void EditorTestDulk::InitializeLightParameters() {
    if (!sceneLight) return;
    lightRotVector = sceneLight->GetTransform().LocalEulerAngles();
    // Within the sliders' half turns each way.
    for (int axis = 0; axis < 3; ++axis) {
        // Brings the angle above -180 and up to 180: 350 becomes -10, -190 becomes 170, and 540
        // becomes 180. Without this a light at 350 would lie outside a slider that ends at 180.
        float& angle = lightRotVector[axis];
        angle = std::fmod(angle, 360.0f);
        if (angle > 180) angle -= 360;
        if (angle <= -180) angle += 360;
    }
    if (lightRotX) lightRotX->SetValueQuietly(lightRotVector.x);
    if (lightRotY) lightRotY->SetValueQuietly(lightRotVector.y);
    if (lightRotZ) lightRotZ->SetValueQuietly(lightRotVector.z);
    if (lightIntensity) lightIntensity->SetValueQuietly(sceneLight->intensity);
}

// Called by OnUpdate, and copies the sliders to the light while the panel is open. With the panel
// closed the light keeps its values. A missing slider leaves its axis at the angle last stored.
void EditorTestDulk::SetLightParameters() {
    if (!isLightParameterPanel || !sceneLight) return;
    lightRotVector =
        Vec3(lightRotX ? lightRotX->Value() : lightRotVector.x, lightRotY ? lightRotY->Value() : lightRotVector.y,
             lightRotZ ? lightRotZ->Value() : lightRotVector.z);
    sceneLight->GetTransform().SetLocalEulerAngles(lightRotVector);
    if (!lightIntensity) return;
    sceneLight->intensity = lightIntensity->Value();
    if (Ref<Label> text = lightIntensity->Owner().GetInChildren<Label>())
        text->text = fmt::format("Intensity\n({:.7g})", lightIntensity->Value());
}

void EditorTestDulk::ToggleLightParameterPanel() {
    isLightParameterPanel = !isLightParameterPanel;
    ShowGroup(lightParameterPanel, isLightParameterPanel);
}

void EditorTestDulk::OpenEnvironmentSpawnMenu() {
    const std::string folder = AssetsFolder() + "/Resources/Environments";
    std::vector<std::string> presets;
    if (Files::Exists(folder)) {
        for (const std::string& file : Files::List(folder)) {
            // The length test leaves out a file named just ".json", which would give a button
            // without a name.
            if (file.size() > 5 && file.ends_with(".json")) presets.push_back(file.substr(0, file.size() - 5));
        }
    }
    std::sort(presets.begin(), presets.end());
    // The buttons are built anew on each call, so the old ones go first; otherwise they would pile
    // up.
    DestroyAll(environmentButtonList);
    if (environmentButtons && environmentSpawnMenu) {
        for (const std::string& name : presets) {
            int number = 0;
            // A preset counts as numbered when everything after its first three characters reads
            // as a number: "Env12" gives 12, while "Env12b" stops at the b. An unnumbered preset
            // still gets a button, but one without a click action.
            const bool numbered =
                name.size() > 3 &&
                std::from_chars(name.data() + 3, name.data() + name.size(), number).ptr == name.data() + name.size();
            SceneObject& button = Instantiate(*environmentButtons, environmentSpawnMenu->GetTransform(),
                                              [&](SceneObject& object) { object.SetName(name); });
            button.GetTransform().SetLocalScale(Vec3(1));
            if (Ref<Label> label = button.GetInChildren<Label>()) label->text = name;
            if (Ref<Button> press = button.Get<Button>(); press && numbered) {
                // The method is named by text, so renaming SpawnPreReadyEnvironmentPieces means
                // changing this string as well.
                press->onClick.handler = "SpawnPreReadyEnvironmentPieces";
                press->onClick.argument = Json(number);
                press->onClick.target = Ref<SceneObject>(Owner());
            }
            environmentButtonList.emplace_back(button);
        }
    }
    isEnvironmentSpawnMenuOpen = !isEnvironmentSpawnMenuOpen;
    ShowGroup(environmentSpawnMenu, isEnvironmentSpawnMenuOpen);
}

// Replaces the environment with preset Env<number>, so 3 reads Env3.json.
void EditorTestDulk::SpawnPreReadyEnvironmentPieces(int envIndex) {
    SaveForUndo();
    const std::string path = fmt::format("{}/Resources/Environments/Env{}.json", AssetsFolder(), envIndex);
    LevelData preset;
    try {
        // Read before anything is destroyed: if the file cannot be read, the present environment
        // stays as it is.
        preset = ReadLevelFile(path);
    } catch (const std::exception& error) {
        Log::Warning("The environment preset {} cannot be spawned: {}", envIndex, error.what());
        return;
    }
    DestroyAll(onlyEnvironmentObjects);
    // Road pieces stored in the preset are dropped, so the rebuild adds environment pieces alone
    // to the level being edited.
    preset.levelPieces.clear();
    const RebuildResult built =
        Rebuild(preset, nullptr, environmentRoot.Get(), {{}, {}, environmentObjects}, RebuildOptions::EditorLoad());
    for (const Ref<SceneObject>& piece : built.environmentPieces) {
        if (!piece) continue;
        piece->SetStatic(false);
        // Marked as not road, so that a click can select the piece and the arrow keys can move it.
        MarkItem(*piece, false);
        onlyEnvironmentObjects.push_back(piece);
        currentLevelObjects.push_back(piece);
    }
}

void EditorTestDulk::SpawnValleyEnvironment() {
    DestroyAll(onlyEnvironmentObjects);
    if (!valleyEnvironmentSet || !environmentRoot) return;
    SceneObject& valley = Instantiate(*valleyEnvironmentSet, environmentRoot->GetTransform(),
                                      [&](SceneObject& object) { object.SetName(valleyEnvironmentSet->Name()); });
    // Keeps the set as a whole, which EditorInputs moves while F1 is held.
    instantiatedValleySet = valley;
    // The lists take the children rather than the set itself, so the parts are tracked one by one.
    for (Transform* child : valley.GetTransform().Children()) {
        onlyEnvironmentObjects.emplace_back(child->Owner());
        currentLevelObjects.emplace_back(child->Owner());
    }
}

void EditorTestDulk::DeleteAllEnvironment() { DestroyAll(onlyEnvironmentObjects); }

void EditorTestDulk::SaveOnlyEnvironment() {
    if (Ref<CurrentLevelSaver> saver = CurrentLevelSaver::Instance()) saver->GetEnvObjects();
}

}  // namespace dustline
