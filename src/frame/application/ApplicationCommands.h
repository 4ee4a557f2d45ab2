#pragma once

#include "frame/player/IPlayerModel.h"
#include "frame/screen/IScreenModel.h"
#include "mvc/Command.h"
#include "services/back_end/IBackEndService.h"

// Application-wide commands of the main context: saving, and starting the record afresh.
namespace dustline {

/// Writes the player's whole record at every `SaveGame`; there is no batching and no save at shutdown.
class SaveCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IPlayerModel> playerModel{this};
    Inject<IBackEndService> backEndService{this};
};

/// Asks the player to confirm with the confirm panel; confirming closes the application at once, without a save.
class QuitCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IScreenModel> screenModel{this};
};

/// Starts the player afresh: the record becomes a new player's and is saved, then read back as at the start-up, which
/// restores the models from it and opens the garage.
class RestartCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IPlayerModel> playerModel{this};
    Inject<IBackEndService> backEndService{this};
};

/// Points the main canvas at the scene's camera: none in the garage or on the level map, whose screens lie flat over
/// the view, else the level's camera. No context binds it, since the game's screens are all flat.
class CheckCameraCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IScreenModel> screenModel{this};
};

}  // namespace dustline
