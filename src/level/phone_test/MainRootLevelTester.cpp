/*
 * Opens the phone test scene from the main scene, either on a tap or by itself two seconds after
 * the first frame when the per-run flag is set. Both ways dispatch SaveGame before the scene is
 * loaded. They differ in where the current car's id goes: a tap writes it to the editor's
 * hand-off, Load to the player model.
 */
#include "level/phone_test/MainRootLevelTester.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/scene/Scenes.h"
#include "frame/events/GameEvent.h"
#include "frame/vehicle/VehicleVo.h"
#include "level/test_play/LevelEditorCommand.h"

namespace dustline {
namespace {

const Registered<MainRootLevelTesterView> kMainRootLevelTesterView;
PerRun<bool> gEnterTestModeAgain;

}  // namespace

bool& MainRootLevelTesterView::EnterTestModeAgain() { return *gEnterTestModeAgain; }

// With no vehicle model or no current vehicle, the id already in the hand-off is returned, so a
// tap then leaves that id as it was.
int MainRootLevelTesterView::CurrentCarId() const {
    const std::shared_ptr<VehicleVo>& car = vehicleModel ? vehicleModel->CurrentVehicle() : nullptr;
    return car ? car->Id : LevelEditorCommand::HandOff().selectedCarId;
}

void MainRootLevelTesterView::OnPointerClick(PointerEvent&) {
    LevelEditorCommand::HandOff().selectedCarId = CurrentCarId();
    if (bus) bus->Dispatch(GameEvent::SaveGame);
    Scenes::Load(kTestScene);
}

void MainRootLevelTesterView::Load() {
    if (playerModel) playerModel->SetSelectedCarId(CurrentCarId());
    if (bus) bus->Dispatch(GameEvent::SaveGame);
    Scenes::Load(kTestScene);
}

void MainRootLevelTesterView::OnFirstFrame() {
    // A developer's way in, there only when the deployment names a host that serves the test level.
    if (Application::Deployment("testLevelUrl").empty()) {
        Owner().SetActive(false);
        return;
    }
    if (!EnterTestModeAgain()) return;
    Log::Info("[INFO]: LEVELTESTPHONE SCENE IS OPENING AFTER 2 SEC..");
    Run(LoadLater());
}

Routine MainRootLevelTesterView::LoadLater() {
    co_await Seconds(2);
    Load();
}

}  // namespace dustline
