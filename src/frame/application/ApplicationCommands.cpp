#include "frame/application/ApplicationCommands.h"

#include "engine/core/Application.h"
#include "engine/localisation/Localisation.h"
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
    backEndService->Login();
}

}  // namespace dustline
