/*
 * Keeps the state of one run in memory behind `IGameModel`. The setters store what they are given
 * without checking it or telling anyone, so ranges and the order of changes are up to the callers.
 * What `Reset` leaves alone carries over from one run to the next until a setter replaces it.
 */
#pragma once

#include "frame/run/IGameModel.h"

namespace dustline {

class GameModel final : public IGameModel {
public:
    GameState State() const override { return state_; }
    void SetState(GameState state) override { state_ = state; }
    float CurrentTime() const override { return currentTime_; }
    void SetCurrentTime(float seconds) override { currentTime_ = seconds; }
    float CurrentTimeScale() const override { return currentTimeScale_; }
    void SetCurrentTimeScale(float scale) override { currentTimeScale_ = scale; }
    float TimeScale() const override { return timeScale_; }
    void SetTimeScale(float scale) override { timeScale_ = scale; }
    bool IsCheckPointUsed() const override { return isCheckPointUsed_; }
    void SetIsCheckPointUsed(bool used) override { isCheckPointUsed_ = used; }
    FailType GetFailType() const override { return failType_; }
    void SetFailType(FailType type) override { failType_ = type; }
    Ref<Transform> LastCheckPoint() const override { return lastCheckPoint_; }
    void SetLastCheckPoint(Ref<Transform> marker) override { lastCheckPoint_ = marker; }
    int CheckPointPrice() const override { return checkPointPrice_; }
    void SetCheckPointPrice(int price) override { checkPointPrice_ = price; }
    // Returns the member itself, so the reference shows the new result after `Reset` or
    // `SetLastResult`; copy the pointer to hold on to one run's result.
    const std::shared_ptr<LevelResultVo>& LastResult() const override { return lastResult_; }
    void SetLastResult(std::shared_ptr<LevelResultVo> result) override { lastResult_ = std::move(result); }
    float CheckPointTime() const override { return checkPointTime_; }
    void SetCheckPointTime(float seconds) override { checkPointTime_ = seconds; }
    bool AdvicedOnce() const override { return advicedOnce_; }
    void SetAdvicedOnce(bool advised) override { advicedOnce_ = advised; }
    RewardType GetRewardType() const override { return rewardType_; }
    void SetRewardType(RewardType type) override { rewardType_ = type; }
    int LastRoadPieceIndex() const override { return lastRoadPieceIndex_; }
    void SetLastRoadPieceIndex(int index) override { lastRoadPieceIndex_ = index; }

    void Reset(int levelIndex) override;

private:
    GameState state_ = GameState::NotStarted;
    float currentTime_ = 0;       // s
    // Begins at 0 and is not touched by `Reset`, so the state can be `Playing` while the clock's
    // rate is still 0.
    float currentTimeScale_ = 0;  // 0 stopped, 1 running
    float timeScale_ = 1;
    bool isCheckPointUsed_ = false;
    // Holds a valid value even before any failure, so reading it alone does not tell that a run
    // failed.
    FailType failType_ = FailType::Stuck;
    Ref<Transform> lastCheckPoint_;
    int checkPointPrice_ = 0;
    std::shared_ptr<LevelResultVo> lastResult_;
    float checkPointTime_ = 0;  // s
    bool advicedOnce_ = false;
    RewardType rewardType_ = RewardType::Coin;
    int lastRoadPieceIndex_ = 0;
};

}  // namespace dustline
