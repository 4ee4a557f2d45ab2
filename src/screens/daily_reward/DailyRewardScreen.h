#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "frame/player/IPlayerModel.h"
#include "frame/reward/IRewardModel.h"
#include "frame/reward/RewardModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"
#include "services/analytics/IApplicationLogger.h"

namespace dustline {

enum class DailyRewardButtonEvent { GetReward };

/// The five-day gift streak: five day buttons, the countdown to the next gift, and three one-off bonus rows.
/// Escape closes it like its close button.
class DailyRewardScreenView : public View {
public:
    Ref<Label> likeRewardLabel, followRewardLabel, downloadRewardLabel;  // each row's button is the label's parent
    Ref<Label> remainingTimeLabel;

    void Describe(Members& members) override;

    void SetLikeReward(int amount) { WriteAmount(likeRewardLabel, amount); }
    void SetFollowReward(int amount) { WriteAmount(followRewardLabel, amount); }
    void SetDownloadReward(int amount) { WriteAmount(downloadRewardLabel, amount); }
    void SetLikeRewardState(bool open) { Unlock(likeRewardLabel, open); }
    void SetFollowRewardState(bool open) { Unlock(followRewardLabel, open); }
    void SetDownloadRewardState(bool open) { Unlock(downloadRewardLabel, open); }
    /// Seconds to the next gift; 0 hides the countdown.
    void SetRemainingTime(int seconds);

protected:
    void OnUpdate() override;

private:
    static void WriteAmount(const Ref<Label>& label, int amount);
    static void Unlock(const Ref<Label>& label, bool open);
    void OnLikeClick() { dispatcher.Dispatch(DailyRewardScreenEvent::Like); }
    void OnFollowClick() { dispatcher.Dispatch(DailyRewardScreenEvent::Follow); }
    void OnDownloadClick() { dispatcher.Dispatch(DailyRewardScreenEvent::Download); }
    void OnCloseClick() { dispatcher.Dispatch(DailyRewardScreenEvent::Close); }
};

class DailyRewardScreenMediator : public Mediator<DailyRewardScreenView> {
    Inject<IPlayerModel> playerModel{this};
    Inject<IRewardModel> rewardModel{this};

    void OnRegister() override;
    void OnClose();
    // The bonus rows have nothing to pay out yet; they say that they were pressed.
    void OnLike() { Log::Info("Like"); }
    void OnFollow() { Log::Info("Follow"); }
    void OnDownload() { Log::Info("Download"); }
    void OnTimeReady();
    Routine TimeTick();

    RoutineHandle tick_;
};

/// One day of the streak; its day is its place among its siblings, 0 to 4. Its first child holds its title.
class DailyRewardButtonView : public View {
public:
    std::shared_ptr<Texture> normalState, activeState;
    Ref<Image> getRewardButton;
    Ref<Label> rewardLabel;
    Color activeButtonColor = Color::Hex(0xf08a24);
    Color normalButtonColor = Color::Hex(0x8a7a6a);

    void Describe(Members& members) override;

    int Day() const;
    bool IsActive() const { return active_; }
    void SetTitle(const std::string& text);
    void SetActive(int amount);
    void SetPassive(int amount, bool interactable);

private:
    void OnGetRewardClick();

    bool active_ = false;
};

/// Pays the day's coins and moves the streak on.
class DailyRewardButtonMediator : public Mediator<DailyRewardButtonView> {
    Inject<IPlayerModel> playerModel{this};
    Inject<IRewardModel> rewardModel{this};
    Inject<IApplicationLogger> appLogger{this};

    void OnRegister() override;
    void OnGetReward();
};

}  // namespace dustline
