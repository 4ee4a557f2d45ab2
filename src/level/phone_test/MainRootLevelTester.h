#pragma once

#include "engine/scene/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "frame/player/IPlayerModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

/// The main scene's way into the phone test: a tap keeps the current car for the test, saves the record and replaces
/// every scene with "levelTestPhone". It shows only when the deployment gives a "testLevelUrl".
class MainRootLevelTesterView final : public View, public PointerClickReceiver {
public:
    static constexpr const char* kTestScene = "levelTestPhone";

    /// When set, the tester opens the test scene by itself 2 s after its first frame; the game never sets it.
    static bool& EnterTestModeAgain();

    void OnPointerClick(PointerEvent& event) override;
    /// Keeps the current car as the player's selected car, saves, and opens the test scene.
    void Load();

protected:
    void OnFirstFrame() override;

private:
    int CurrentCarId() const;
    Routine LoadLater();

    Inject<IPlayerModel> playerModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<Dispatcher> bus{this};  // the context's
};

class MainRootLevelTesterMediator final : public Mediator<MainRootLevelTesterView> {};

}  // namespace dustline
