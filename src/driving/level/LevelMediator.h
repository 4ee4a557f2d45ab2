#pragma once

#include "driving/level/LevelView.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/scenes/ISceneModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Dispatcher.h"
#include "mvc/Mediator.h"

namespace dustline {

class VehicleController;

/// Watches a running level: the run clock by the start and finish lines, the stuck rule, and a pause when the game
/// loses focus.
class LevelMediator final : public Mediator<LevelView> {
protected:
    void OnRegister() override;
    void OnRemove() override;
    void OnFocusChanged(bool focused) override;

private:
    void OnPhysicsStep() override;
    void OnStartTime() { gameModel->SetCurrentTimeScale(1); }
    void OnStopTime() { gameModel->SetCurrentTimeScale(0); }
    void OnCheckPoint() { stuckTime_ = 0; }
    void OnStartLevel();

    Inject<ILevelModel> levelModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<IGameModel> gameModel{this};
    Inject<ISceneModel> sceneModel{this};
    double stuckTime_ = 0;
    Ref<VehicleController> controller_;
};

enum class RoadPiecEvent { PlayerContact };

/// A road piece that notes when the car drives onto it.
class Road final : public View {
public:
    Ref<SceneObject> Next;
    Ref<SceneObject> Previous;
    int Index = 0;

    void Describe(Members& members) override;
    void OnTriggerEnter(Collider& other) override;
};

class RoadMediator final : public Mediator<Road> {
protected:
    void OnRegister() override;

private:
    void OnContact();
    Inject<IGameModel> gameModel{this};
};

/// Puts the road, the start line and the finish line on the road layer on its first frame.
class RoadContainer final : public View {
public:
    static constexpr int kRoadLayer = 16;
    Ref<SceneObject> StartPiece;
    Ref<SceneObject> EndPiece;

    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;
};

/// The start line: the first crossing starts the run clock; every crossing brings back the chase camera and flips
/// the HUD's camera button.
class TimerStarterView final : public View {
public:
    void OnTriggerEnter(Collider& other) override;

private:
    Inject<Dispatcher> contextDispatcher{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IPlayerModel> playerModel{this};
    bool reached_ = false;
};

/// The finish line: stops the clock and starts braking the car.
class TimerStopperView final : public View {
public:
    void OnTriggerEnter(Collider& other) override;

private:
    Inject<Dispatcher> contextDispatcher{this};
    bool reached_ = false;
};

}  // namespace dustline
