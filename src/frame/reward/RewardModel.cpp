/*
 * Keeps the daily-claim streak against a network clock that is fetched once and then advanced
 * locally. RecordSession starts the fetch; a valid answer sets the clock, starts the ticking,
 * breaks a stale streak and announces that the model is ready. The claim tests compare this clock
 * with the last claim in the shared user data, so SetUserData or Reset has to come before them.
 */
#include "frame/reward/RewardModel.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/net/WebRequest.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/player/RewardUserData.h"
#include "platform/host/BuiltInHost.h"

namespace dustline {
namespace {

constexpr int kDay = 86400;           // s between two claims
constexpr int kStreakBreak = 172800;  // s without a claim that break the streak
constexpr int kStreakLength = 5;      // claims

constexpr std::string_view kCoin = "Coin";

}  // namespace

std::string RewardModel::Url() {
    std::string url = Application::Deployment("timeUrl");
    return url.empty() ? kLocalTimeUrl : url;
}

bool RewardModel::IsReady() const {
    // A streak at 0 is open at once. Otherwise, with a last claim at 1000 and the clock at 50000,
    // 37400 s remain, and the claim opens at 87400.
    return userData_->SuccessiveSessionCount == 0 || userData_->LastSessionTime - currentTime_ + kDay <= 0;
}

bool RewardModel::IsCancel() const { return userData_->LastSessionTime - currentTime_ + kStreakBreak <= 0; }

int RewardModel::RemainingTime() const { return IsReady() ? 0 : userData_->LastSessionTime - currentTime_ + kDay; }

void RewardModel::GetReward(int) {
    userData_->SuccessiveSessionCount += 1;
    userData_->LastSessionTime = currentTime_;
    if (userData_->SuccessiveSessionCount == kStreakLength) userData_->SuccessiveSessionCount = 0;
    dispatcher_->Dispatch(DailyRewardScreenEvent::TimeReady);
    dispatcher_->Dispatch(GameEvent::SaveGame);
}

void RewardModel::RecordSession() {
    // Keeps a second request from starting while one is running, and a second Tick from making the
    // clock run double.
    if (inited_ || asking_) return;
    BuiltInHost::Serve();
    asking_ = true;
    root_->Run(FetchTime());
}

void RewardModel::Reset() { userData_ = std::make_shared<RewardUserData>(); }

void RewardModel::Cancel() {
    userData_->LastSessionTime = 0;
    userData_->SuccessiveSessionCount = 0;
}

void RewardModel::LoadData() {
    const GameConfig& config = GameConfig::Get();
    rewardData_ = {};
    rewardData_.downloadReward = {std::string(kCoin), 80};
    rewardData_.likeReward = {std::string(kCoin), 20};
    rewardData_.followReward = {std::string(kCoin), 50};
    // The order of the amounts is the order of the days in the list.
    for (int amount : {config.DayOneReward, config.DayTwoReward, config.DayThreeReward, config.DayFourReward,
                       config.DayFiveReward}) {
        rewardData_.list.push_back({std::string(kCoin), amount});
    }
}

Routine RewardModel::FetchTime() {
    const std::shared_ptr<WebRequest> request = WebRequest::Get(Url());
    while (!request->Done()) co_await NextFrame();
    // Cleared before the answer is examined, so after a failure another RecordSession call can ask
    // again.
    asking_ = false;
    // Without an answer the clock stays where it is, and claims wait for the next launch to count properly.
    const std::optional<int> now = request->Succeeded() ? ParseInt(request->Body()) : std::nullopt;
    if (!now) co_return;
    currentTime_ = *now;
    inited_ = true;
    root_->Run(Tick());
    // Comes before the ready event, so its listeners see the streak already broken.
    if (userData_ && IsCancel()) Cancel();
    dispatcher_->Dispatch(kRewardModelReady);
    Log::Info("_currentTime: {}", currentTime_);
}

Routine RewardModel::Tick() {
    for (;;) {
        co_await RealSeconds(1);
        ++currentTime_;
    }
}

}  // namespace dustline
