#pragma once

#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/scenes/ISceneModel.h"
#include "mvc/Command.h"

namespace dustline {

/// Opens the route (the level map) on the player's next level without going through the garage: the level list
/// loaded, the player's last level current, the loading screen up and the route loading into the middle layer, as
/// the garage's start button leaves them. The level test binds it to nothing; a developer's context may, to try the
/// map on the level test's player.
class PrepareRouteForTestCommand final : public Command {
    Inject<ILevelModel> levelModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<ISceneModel> sceneModel{this};

public:
    static constexpr const char* kRouteScene = "route";

    void Execute() override;
};

}  // namespace dustline
