/*
 * Wires the garage, the map, the level and the environment, and registers the bootstrap components
 * of all five contexts. Each context pairs the views of its own scene with mediators and binds an
 * initializing command to its start event. The level also binds the run's commands, which
 * therefore have a receiver only while a level context lives, although the events themselves
 * travel everywhere.
 */
#include "driving/effects/CarEffects.h"
#include "driving/level/LevelMediator.h"
#include "driving/level/LevelTriggers.h"
#include "driving/run/FallController.h"
#include "driving/run/RunCommands.h"
#include "driving/run/VehicleExplosion.h"
#include "engine/render/Light.h"
#include "frame/contexts/Contexts.h"
#include "frame/loading/LoadCommands.h"
#include "level/environment/EnvironmentTheme.h"
#include "screens/garage/GarageView.h"
#include "screens/map/LevelButton.h"
#include "screens/map/RouteCamera.h"
#include "screens/map/RouteLine.h"

namespace dustline {
namespace {

// Nothing uses these constants by name; constructing them does the registering, so a new bootstrap
// needs a line here.
const Registered<MainBootstrap> kMainBootstrap;
const Registered<GarageBootstrap> kGarageBootstrap;
const Registered<RouteBootstrap> kRouteBootstrap;
const Registered<LevelBootstrap> kLevelBootstrap;
const Registered<EnvironmentBootstrap> kEnvironmentBootstrap;

}  // namespace

void GarageContext::MapBindings() {
    Mediate<GarageView, GarageMediator>();
    Mediate<CarLights, CarLightsMediator>();
    On<InitGarageCommand>(ContextEvent::Start).Once();
}

void RouteContext::MapBindings() {
    Mediate<RouteCamera, RouteCameraMediator>();
    Mediate<LevelButtonView, LevelButtonMediator>();
    Mediate<RouteLineView, RouteLineMediator>();
    On<InitRouteCommand>(ContextEvent::Start).Once();
}

void LevelContext::MapBindings() {
    Mediate<LevelView, LevelMediator>();
    Mediate<FinishPoint, FinishPointMediator>();
    Mediate<CoinView, CoinMediator>();
    Mediate<Road, RoadMediator>();
    Mediate<CarLights, CarLightsMediator>();
    Mediate<CheckPoint, CheckPointMediator>();
    Mediate<VehicleExplosionView, VehicleExplosionMediator>();
    // Paired again in `EnvironmentContext`, since each context mediates the views of its own
    // scene.
    Mediate<FallController, FallControllerMediator>();
    // These events are relayed between contexts, so the HUD or a panel under the main context can
    // trigger them.
    On<PauseCommand>(GameEvent::Pause);
    On<ResumeCommand>(GameEvent::Resume);
    On<RetryCommand>(GameEvent::Retry);
    On<FailedCommand>(GameEvent::Failed);
    On<SuccessCommand>(GameEvent::Success);
    On<CheckPointCommand>(GameEvent::CheckPoint);
    On<ChangeCameraCommand>(GameEvent::ChangeCamera);
    On<InitLevelCommand>(ContextEvent::Start);
}

void EnvironmentContext::MapBindings() {
    Mediate<FailPlane, FailPlaneMediator>();
    Mediate<EnvironmentTheme, EnvironmentThemeMediator>();
    Mediate<FallController, FallControllerMediator>();
    On<InitEnvironmentCommand>(ContextEvent::Start);
}

void LevelBootstrap::OnFirstFrame() {
    // Takes the lights present at this moment; one added later stays on. Only the light components
    // are disabled, not their objects.
    for (const Ref<Light>& light : Owner().GetAllInChildren<Light>()) light->SetEnabled(false);
}

}  // namespace dustline
