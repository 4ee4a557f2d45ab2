#pragma once

#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/screen/IScreenModel.h"
#include "mvc/Command.h"
#include "services/analytics/IApplicationLogger.h"

namespace dustline {

/// At `AdEvent::ShowRewardedAd` with a `RewardType`: shows a rewarded video and waits for its outcome, polling every
/// 0.4 s of game time. Coins are granted once for a video watched to the end; a video that cannot be shown, or a
/// coin request without a network, ends in the try-later alert; a continue that is not paid for restarts the level
/// from the start line.
class ShowRewardedAdCommand final : public Command {
public:
    static constexpr float kPollSeconds = 0.4f;
    /// Polls without an outcome after which the video counts as failed to load.
    static constexpr int kMaxPolls = 300;

    void Execute() override;

private:
    Routine Wait();
    void RestartWithoutCheckPoint();
    void GrantCoins();
    void ShowTryLater();

    Inject<IGameModel> gameModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<IScreenModel> screenModel{this};
    Inject<IApplicationLogger> applicationLogger{this};
};

/// At `AdEvent::AdClosed`: nothing more is needed once an advert has closed.
class AdClosedCommand final : public Command {
public:
    void Execute() override {}

private:
    Inject<IPlayerModel> playerModel{this};
    Inject<IGameModel> gameModel{this};
    Inject<IScreenModel> screenModel{this};
    Inject<IApplicationLogger> applicationLogger{this};
};

}  // namespace dustline
