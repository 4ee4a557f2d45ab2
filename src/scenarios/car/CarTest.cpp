// A car on the proving ground, driven with the game's on-screen controls and lights and nothing else: no screens,
// no level. "5" puts the car back at the origin.

#include "driving/controls/Controls.h"
#include "driving/effects/CarEffects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/vehicle/VehicleController.h"
#include "frame/events/GameEvent.h"
#include "frame/player/PlayerModel.h"
#include "frame/run/GameModel.h"
#include "frame/scenes/SceneModel.h"
#include "frame/vehicle/VehicleModel.h"
#include "mvc/Context.h"
#include "scenarios/harness/KeyboardListener.h"

namespace dustline {

/// Hands the scene's car to the controls, as a level start would.
class InitCarTestCommand final : public Command {
    Inject<IVehicleModel> vehicleModel{this};
    Inject<ISceneModel> sceneModel{this};
    Inject<IGameModel> gameModel{this};

    void Execute() override {
        gameModel->SetState(GameState::Playing);
        // With several cars the last enabled one is driven.
        for (const Ref<VehicleController>& controller : Scenes::FindComponents<VehicleController>()) {
            if (controller->Enabled()) vehicleModel->SetVehicle(Ref<SceneObject>(&controller->Owner()));
        }
        sceneModel->SetCarLoaded(true);
        Dispatch(GameEvent::StartLevel);
    }
};

/// Back at the scene's origin, where its root stands on the road, upright and at rest; without a car nothing happens.
class ResetCarCommand final : public Command {
    Inject<IVehicleModel> vehicleModel{this};

    void Execute() override {
        const Ref<SceneObject> car = vehicleModel->Vehicle();
        if (!car) return;
        Transform& transform = car->GetTransform();
        transform.SetPosition(contextRoot->GetTransform().Position());
        transform.SetEulerAngles(Vec3(0));
        if (const Ref<Rigidbody> body = car->Get<Rigidbody>()) {
            body->SetKinematic(true);
            body->SetKinematic(false);
        }
    }
};

class CarTestContext final : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        BindShared<IGameModel, GameModel>();
        BindShared<IVehicleModel, VehicleModel>();
        BindShared<ISceneModel, SceneModel>();
        // The steering wheel reads the player's control scheme.
        BindShared<IPlayerModel, PlayerModel>();
        Mediate<CarLights, CarLightsMediator>();
        Mediate<BrakeView, BrakeMediator>();
        Mediate<ThrottleView, ThrottleMediator>();
        Mediate<ReverseView, ReverseMediator>();
        Mediate<SteerView, SteerMediator>();
        Mediate<KeyboardListenerView, KeyboardListenerMediator>();
        On<InitCarTestCommand>(ContextEvent::Start);
        On<ResetCarCommand>("5");
        Preferences::StopWriting();  // the player's own preferences stay as they were
    }
};

class CarTestBootstrap final : public Bootstrap<CarTestContext> {};
const Registered<CarTestBootstrap> kCarTestBootstrap;

}  // namespace dustline
