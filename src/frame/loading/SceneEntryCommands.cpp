#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "frame/events/GameEvent.h"
#include "frame/loading/LoadCommands.h"
#include "frame/loading/LoadFailure.h"
#include "level/game_builder/LevelLoaderFromJson.h"

namespace dustline {

void LoadGarageCommand::Execute() {
    Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen);
    const ShopType* tab = event.TryData<ShopType>();
    sceneModel->SetGarageShopType(tab ? *tab : ShopType::Car);
    if (sceneModel->GarageLoaded()) {
        Dispatch(ScreenEvent::ChangeScreen, GameElement::GarageScreen);
        return;
    }
    sceneModel->SetCarLoaded(false);
    sceneModel->SetEnvironmentLoaded(false);
    sceneModel->SetLastEnvironment("");
    gameModel->SetIsCheckPointUsed(false);
    gameModel->SetState(GameState::NotStarted);
    if (Ref<Transform> marker = gameModel->LastCheckPoint()) DestroyNow(Ref<SceneObject>(&marker->Owner()));
    Log::Info("Loading the garage");
    sceneModel->LoadScene("Garage", SceneLayer::Middle);
    Input::SetMultiTouch(false);
    sceneModel->Clear(SceneLayer::Background);
}

void LoadLevelCommand::Execute() {
    Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen);
    if (sceneModel->LevelLoading()) return;
    sceneModel->SetLevelLoading(true);
    screenModel->SetLoadLevel(false);
    LevelLoaderFromJson::LevelId() = levelModel->CurrentLevelIndex();
    Log::Info("Loading level {}", levelModel->CurrentLevelIndex());
    sceneModel->LoadScene("NewLevel", SceneLayer::Middle, true);
    Input::SetMultiTouch(true);
    gameModel->SetState(GameState::Ready);
    const std::shared_ptr<LevelVo>& level = levelModel->CurrentLevel();
    if (!level) {
        const std::string cause = fmt::format("the level list has no level {}", levelModel->CurrentLevelIndex());
        Log::Error("{}", cause);
        sceneModel->SetLevelLoading(false);
        Dispatch(LoadFailureEvent::Failed, LoadFailure{"the level", cause});
        return;
    }
    if (sceneModel->LastEnvironment() != level->Enviroment) {
        sceneModel->SetEnvironmentLoaded(false);
        sceneModel->LoadScene(level->Enviroment, SceneLayer::Background);
        sceneModel->SetLastEnvironment(level->Enviroment);
    }
}

void InitGarageCommand::Execute() {
    Dispatch(GameEvent::CheckCamera);
    Dispatch(ScreenEvent::ChangeScreen, GameElement::GarageScreen);
    Dispatch(ScreenEvent::ShowLoader);
    Dispatch(GameEvent::VehicleChanged);
}

void InitRouteCommand::Execute() {
    Dispatch(GameEvent::CheckCamera);
    Dispatch(ScreenEvent::ChangeScreen, GameElement::LevelScreen);
}

void InitLevelCommand::Execute() {
    Dispatch(GameEvent::CheckCamera);
    const Ref<SceneObject> root = Scenes::FindWithTag("LevelRoot");
    if (!root) {
        Log::Error("Level root not found.");
        Dispatch(LoadFailureEvent::Failed, LoadFailure{"the level", "the level scene has no object tagged LevelRoot"});
        return;
    }
    Dispatch(GameEvent::LoadCar, Ref<Transform>(&root->GetTransform()));
}

void InitEnvironmentCommand::Execute() {
    sceneModel->SetEnvironmentLoaded(true);
    Dispatch(GameEvent::StartLevel);
}

}  // namespace dustline
