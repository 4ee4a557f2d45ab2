#include "level/record/CurrentLevelSaver.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

const Registered<CurrentLevelSaver> kCurrentLevelSaver;

PerRun<Ref<CurrentLevelSaver>> gInstance;
PerRun<std::optional<LevelData>> gTestPlayRecord;

std::string InDataFolder(std::string_view name) { return fmt::format("{}/{}.json", Application::DataFolder(), name); }

}  // namespace

Ref<CurrentLevelSaver> CurrentLevelSaver::Instance() { return *gInstance; }

std::optional<LevelData>& TestPlayRecord() { return *gTestPlayRecord; }

void CurrentLevelSaver::OnCreate() {
    Ref<CurrentLevelSaver>& instance = *gInstance;
    if (instance && instance.Get() != this) Destroy(Ref<Component>(instance));
    instance = *this;
}

void CurrentLevelSaver::OnDestroy() {
    if (Ref<CurrentLevelSaver>* instance = gInstance.IfCreated(); instance && instance->Get() == this)
        *instance = nullptr;
}

void CurrentLevelSaver::SaveLevel(std::string_view levelID) {
    CheckSafeName(levelID, "A level id");
    const std::string levelName = fmt::format("Level{}", levelID);
    levelData.levelPieces.clear();
    levelData.environmentPieces.clear();
    levelData.GetPieces();
    envData.GetEnvPieces();
    WriteLevelFile(fmt::format("{}/Levels/{}.json", assetsFolder, levelName), levelData);
    if (reloadLevel) reloadLevel(levelName);
}

void CurrentLevelSaver::SaveOnlyEnvironmentObjects(int envIndex) {
    envData.GetEnvPieces();
    WriteLevelFile(fmt::format("{}/Resources/Environments/Env{}.json", assetsFolder, envIndex), envData);
}

void CurrentLevelSaver::GetEnvObjects() {
    levelData.GetEnvPieces();
    WriteLevelFile(InDataFolder("Env"), levelData);
}

void CurrentLevelSaver::GetEnvObjectsTest() {
    levelData.GetEnvPieces();
    WriteLevelFile(InDataFolder("TestEnv"), levelData);
}

void CurrentLevelSaver::SaveAllScene() {
    const std::string& sceneName = Scenes::Active().Name();
    CheckSafeName(sceneName, "A scene name");
    // A fresh record, so that a second save does not store every object twice.
    levelData = LevelData();
    levelData.GetPieces();
    WriteLevelFile(InDataFolder(sceneName), levelData);
}

void CurrentLevelSaver::SaveFromEditor() {
    levelData = LevelData();
    levelData.GetPieces();
    TestPlayRecord() = levelData;
}

void CurrentLevelSaver::SaveAllSceneFromEditorScript(std::string_view levelName) {
    CheckSafeName(levelName, "A level name");
    LevelData record;
    record.GetPieces(Owner());
    WriteLevelFile(InDataFolder(levelName), record);
    Log::Info("The level {} is saved", levelName);
}

void CurrentLevelSaver::Describe(Members& members) {
    members.Field("levelIDFromButton", levelIDFromButton);
    members.Handler("SaveLevel", static_cast<void (CurrentLevelSaver::*)()>(&CurrentLevelSaver::SaveLevel));
    members.Handler("SaveOnlyEnvironmentObjects", &CurrentLevelSaver::SaveOnlyEnvironmentObjects);
    members.Handler("GetEnvObjects", &CurrentLevelSaver::GetEnvObjects);
    members.Handler("GetEnvObjectsTest", &CurrentLevelSaver::GetEnvObjectsTest);
    members.Handler("SaveAllScene", &CurrentLevelSaver::SaveAllScene);
    members.Handler("SaveFromEditor", &CurrentLevelSaver::SaveFromEditor);
}

}  // namespace dustline
