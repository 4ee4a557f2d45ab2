#include "frame/application/ApplicationCommands.h"

#include "engine/core/Application.h"
#include "engine/localisation/Localisation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/types/GameTypes.h"

namespace dustline {

void SaveCommand::Execute() { backEndService->SaveGame(*playerModel); }

void QuitCommand::Execute() {
    screenModel->SetPanelName(PanelName::QuitAppInfo);
    screenModel->ClearCallbacks();
    screenModel->SetOnConfirm([] { Application::Quit(); });
    screenModel->SetIcon("errorIcon");
    screenModel->SetTitle(Localisation::Text("QuitGame"));
    screenModel->SetDescription(Localisation::Text("Sure"));
    screenModel->SetButtonLabel(Localisation::Text("ConfirmButton"));
    screenModel->SetCancelButtonLabel(Localisation::Text("CancelButton"));
    Dispatch(ScreenEvent::OpenPanel, GameElement::ConfirmPanel);
}

void RestartCommand::Execute() {
    Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen);
    playerModel->Reset();
    playerModel->SetLastLevelIndex(1);
    playerModel->SetCoin(GameConfig::Get().InitCoinAmount);
    playerModel->AddVehicle(std::make_shared<VehicleStateVo>(1));
    if (!backEndService->Connected()) {
        // Before the start-up's login there is no game to start afresh; the login's chain goes on from the save.
        backEndService->Login();
        return;
    }
    // Logged in since the start-up: the new record is saved and read back through the same chain, so that every
    // model and the garage start from it, rather than the loading screen waiting for a login that never comes.
    backEndService->SaveGame(*playerModel);
    backEndService->LoadData();
}

void CheckCameraCommand::Execute() {
    const Ref<Canvas> canvas = screenModel->Canvas();
    if (!canvas) return;
    if (Scenes::Find("GarageCamera") || Scenes::Find("RouteCamera")) {
        canvas->worldCamera = nullptr;
    } else if (const Ref<SceneObject> level = Scenes::Find("LevelCamera")) {
        canvas->worldCamera = level->Get<Camera>();
    }
}

}  // namespace dustline
