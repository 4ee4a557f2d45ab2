#include "engine/render/Light.h"
#include "frame/contexts/Contexts.h"
#include "frame/loading/LoadCommands.h"

namespace dustline {
namespace {

const Registered<MainBootstrap> kMainBootstrap;
const Registered<GarageBootstrap> kGarageBootstrap;
const Registered<RouteBootstrap> kRouteBootstrap;
const Registered<LevelBootstrap> kLevelBootstrap;
const Registered<EnvironmentBootstrap> kEnvironmentBootstrap;

}  // namespace

void GarageContext::MapBindings() {
    // To come: the garage stage and the car's lights.
    On<InitGarageCommand>(ContextEvent::Start).Once();
}

void RouteContext::MapBindings() {
    // To come: the map's camera, its level markers and its route line.
    On<InitRouteCommand>(ContextEvent::Start).Once();
}

void LevelContext::MapBindings() {
    // To come: the level, its finish, coins, road, the car's lights, the checkpoint, the explosion and the fall; and
    // the run's commands for Pause, Resume, Retry, Failed, Success, CheckPoint and ChangeCamera.
    On<InitLevelCommand>(ContextEvent::Start);
}

void EnvironmentContext::MapBindings() {
    // To come: the fail plane and the fall.
    On<InitEnvironmentCommand>(ContextEvent::Start);
}

void LevelBootstrap::OnFirstFrame() {
    for (const Ref<Light>& light : Owner().GetAllInChildren<Light>()) light->SetEnabled(false);
}

}  // namespace dustline
