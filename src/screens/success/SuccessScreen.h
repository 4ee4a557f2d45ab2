#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Label.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"
#include "screens/results/RunReport.h"
#include "screens/widgets/ScoreText.h"
#include "services/analytics/IApplicationLogger.h"
#include "services/social/SocialContracts.h"

namespace dustline {

enum class SuccessScreenEvent { Retry, MainMenu, Completed, PlaySoundSuccess, PlaySoundFail, Share, NextLevel };

/// A finished run, told piece by piece: the stars, the title, the time, then the coins counting up.
class SuccessScreenView final : public View {
public:
    /// Left, right and middle: two stars fill the left and the middle.
    std::vector<Ref<SceneObject>> StarContainer;
    Ref<SceneObject> TimeIcon, CollectedCoinIcon, TotalCoinIcon, BonusCoinIcon;
    Ref<SceneObject> Buttons;
    Ref<SceneObject> NextLevelButton;
    Color NoBonusColor{0.6f, 0.55f, 0.5f, 1};
    Ref<Label> TitleLabel, TimeLabel;
    Ref<ScoreText> CollectedCoinLabel, TotalCoinLabel, BonusCoinLabel;

    void Describe(Members& members) override;
    void SetTime(const std::string& text);
    void SetTitle(const std::string& text);
    /// Puts that many stars into the sequence.
    void SetStarCount(int count);
    void SetCollectedCoin(int coins);
    void SetBonusCoin(int coins);
    void SetTotalCoin(int coins);
    void DisableButtons();
    void EnableButtons();
    /// After the last level there is no next one to offer.
    void HideNextLevel();
    void StartAnimation();
    /// Plays the next piece; each piece calls this again when it is done.
    void NextAnimation();
    void Dispose();

    void OnRetryClick() { dispatcher.Dispatch(SuccessScreenEvent::Retry); }
    void OnMenuMenuClick() { dispatcher.Dispatch(SuccessScreenEvent::MainMenu); }
    void OnShareClick() { dispatcher.Dispatch(SuccessScreenEvent::Share); }
    void OnNextLevelClick() { dispatcher.Dispatch(SuccessScreenEvent::NextLevel); }

private:
    void SetButtons(bool enabled);

    std::vector<Ref<SceneObject>> animObjectList_;
    int animIndex_ = -1;
    bool nextLevelHidden_ = false;
};

/// Fills the screen from the run's result, then after its presentation says the game is over, offers the rating, or
/// simply lets the player go on. The level model points at the next level from the moment the screen opens.
class SuccessScreenMediator : public Mediator<SuccessScreenView> {
    Inject<IGameModel> gameModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IScreenModel> screenModel{this};
    Inject<IShareService> shareService{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IApplicationLogger> appLogger{this};

    void OnRegister() override;
    void OnRemove() override;
    void Init();
    Routine Complete();
    void Activate();
    void ShowInterstitial();
    void OnRetry();
    void OnMainMenu();
    void OnNextLevel();
    void OnShare();
    void OnAnimCompleted();
    void OnPlaySoundSuccess() {}
    void OnPlaySoundFail();
    void OnRateUsClosed();
    void Leave();
    RunReport Report() const;
    const LevelResultVo& Result() const;
};

/// "01:23.457": a finish time rounded to the millisecond, in minutes, seconds and milliseconds; whole hours are left
/// out.
std::string FormatResultTime(float seconds);

}  // namespace dustline
