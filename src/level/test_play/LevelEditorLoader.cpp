/*
 * Turns the test-play record into a playable level. The record and the `LevelEditorCommand` object
 * must both be there when this component is created; otherwise nothing is built and the scenery
 * stays. `levelData` is the sign that building went through, and `OnUpdate` waits for it before it
 * clears the desert. The built pieces gathered in `roadObjects` are what `SetOptionTexture` later
 * repaints.
 */
#include "level/test_play/LevelEditorLoader.h"

#include "driving/level/LevelView.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/vehicle/VehicleController.h"
#include "level/rebuild/Rebuild.h"
#include "level/record/CurrentLevelSaver.h"
#include "level/test_play/LevelEditorCommand.h"
#include "mvc/ContextRoot.h"

namespace dustline {
namespace {

const Registered<LevelEditorLoader> kLevelEditorLoader;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

void LevelEditorLoader::OnCreate() {
    Ref<SceneObject> command = Scenes::Find("LevelEditorCommand");
    levelEditorCommand = command ? command->Get<LevelEditorCommand>() : nullptr;
    const std::optional<LevelData>& handedOver = TestPlayRecord();
    // `SpawnLevelItems` uses the command's template lists unchecked, so it must not run without
    // the command.
    if (!handedOver || !levelEditorCommand) return;
    SpawnLevelItems(*handedOver);
    // Set last: if building throws, `levelData` stays empty and the scenery is not cleared.
    levelData = handedOver;
}

void LevelEditorLoader::OnFirstFrame() {
    vehicleController = Scenes::FindComponent<VehicleController>();
    startPoint = Scenes::Find("StartPoint");
}

void LevelEditorLoader::OnUpdate() {
    // The flag is set only when something is really destroyed, so the search is repeated each
    // frame until a "Desert" scene with scenery is loaded.
    if (!isEnvDestroyed && levelData) {
        // With a level handed over for test play, the desert's scenery goes, once, so that the level stands alone in
        // it. The environment's sky, sun and context stay: without them the level would stand unlit, and nothing
        // would start the run.
        for (Scene* scene : Scenes::All()) {
            if (scene->Name() != "Desert") continue;
            for (SceneObject* root : scene->Roots()) {
                if (root->Get<Light>() || root->Get<RenderSettings>()) continue;
                if (root->Get<ContextRoot>()) {
                    // Goes through a copy of the child list, so that destroying children cannot
                    // disturb the loop. The context's root object itself stays.
                    for (Transform* child : std::vector(root->GetTransform().Children())) {
                        Destroy(Ref<SceneObject>(child->Owner()));
                        isEnvDestroyed = true;
                    }
                    continue;
                }
                Destroy(Ref<SceneObject>(root));
                isEnvDestroyed = true;
            }
        }
    }
    if (Input::KeyPressed(Key::F5)) ResetCar();
}

void LevelEditorLoader::SpawnLevelItems(const LevelData& data) {
    const RebuildTemplates templates{levelEditorCommand->sceneObjects, {}, levelEditorCommand->environmentObjects};
    const RebuildResult built =
        Rebuild(data, levelRootObject.Get(), environmentRoot.Get(), templates, RebuildOptions::TestPlay());
    for (const Ref<SceneObject>& piece : built.levelPieces) {
        // Matches part of the name, so a piece called "StartLine_2" would be left out too. Pieces
        // left out here never get a road texture.
        if (!Contains(piece->Name(), "StartLine") && !Contains(piece->Name(), "FinishLine"))
            roadObjects.push_back(piece);
    }
    // Looked up only after `Rebuild`, so that the line just built can be found. If the view, the
    // line or its "StartPoint" child is missing, the view's start is left as it was.
    Ref<SceneObject> startLine = Scenes::Find("StartLine");
    if (levelV && startLine) {
        if (Ref<SceneObject> start = startLine->FindChild("StartPoint")) levelV->StartPoint = start->GetTransform();
    }
}

void LevelEditorLoader::ResetCar() {
    // The car is looked up afresh at each reset, so one that came after the first frame is found
    // too. The start point is not: it is the one found in `OnFirstFrame`, and without it nothing
    // happens.
    vehicleController = Scenes::FindComponent<VehicleController>();
    if (!vehicleController || !startPoint) return;
    const Transform& start = startPoint->GetTransform();
    vehicleController->ResetTo(start.Position(), start.Rotation());
}

void LevelEditorLoader::SetOptionTexture(int id) {
    // With three textures, ids 0 to 2 pass. The check comes before the loop, so a wrong id changes
    // no piece.
    if (id < 0 || id >= int(optionalTextures.size())) throw Error("there is no road texture {}", id);
    for (const Ref<SceneObject>& piece : roadObjects) {
        // Pieces that are gone or have no mesh renderer are passed over.
        if (Ref<MeshRenderer> renderer = piece ? piece->GetInChildren<MeshRenderer>() : nullptr)
            renderer->OwnMaterial().SetTexture("_MainTex", optionalTextures[std::size_t(id)]);
    }
}

std::optional<LevelData> LevelEditorLoader::GetSceneJson(std::string_view sceneName) {
    try {
        // Inside the try, so a refused name ends in an empty result like an unreadable file, and
        // not in an exception for the caller.
        CheckSafeName(sceneName, "A level name");
        return ReadLevelFile(fmt::format("{}/{}.json", Application::DataFolder(), sceneName));
    } catch (const std::exception& error) {
        Log::Warning("{}: {}", sceneName, error.what());
        Log::Error("There is an error while getting LevelData!");
        return std::nullopt;
    }
}

void LevelEditorLoader::Describe(Members& members) {
    members.Field("levelRootObject", levelRootObject);
    members.Field("environmentRoot", environmentRoot);
    members.Field("levelV", levelV);
    members.Field("optionalTextures", optionalTextures);
    members.Handler("ResetCar", &LevelEditorLoader::ResetCar);
    members.Handler("SetOptionTexture", &LevelEditorLoader::SetOptionTexture);
}

}  // namespace dustline
