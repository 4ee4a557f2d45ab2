#pragma once

#include <memory>

#include "engine/scene/Transform.h"
#include "frame/types/GameTypes.h"

namespace dustline {

struct LevelResultVo;

/// The run in progress; nothing of it is saved.
class IGameModel {
public:
    virtual ~IGameModel() = default;

    virtual GameState State() const = 0;
    /// Stores only a change; sends nothing.
    virtual void SetState(GameState state) = 0;
    /// The run clock, s.
    virtual float CurrentTime() const = 0;
    virtual void SetCurrentTime(float seconds) = 0;
    /// The run clock's rate: 0 stopped, 1 running.
    virtual float CurrentTimeScale() const = 0;
    virtual void SetCurrentTimeScale(float scale) = 0;
    virtual float TimeScale() const = 0;
    virtual void SetTimeScale(float scale) = 0;
    /// A checkpoint has been passed in this run.
    virtual bool IsCheckPointUsed() const = 0;
    virtual void SetIsCheckPointUsed(bool used) = 0;
    virtual FailType GetFailType() const = 0;
    virtual void SetFailType(FailType type) = 0;
    /// The marker left where the car passed the checkpoint; empty when the next start is from the start point.
    virtual Ref<Transform> LastCheckPoint() const = 0;
    virtual void SetLastCheckPoint(Ref<Transform> marker) = 0;
    /// Coins to continue from the checkpoint.
    virtual int CheckPointPrice() const = 0;
    virtual void SetCheckPointPrice(int price) = 0;
    /// The result of the run in progress or just finished; null before the first run.
    virtual const std::shared_ptr<LevelResultVo>& LastResult() const = 0;
    virtual void SetLastResult(std::shared_ptr<LevelResultVo> result) = 0;
    /// The run clock when the checkpoint was passed, s.
    virtual float CheckPointTime() const = 0;
    virtual void SetCheckPointTime(float seconds) = 0;
    virtual bool AdvicedOnce() const = 0;
    virtual void SetAdvicedOnce(bool advised) = 0;
    /// What the pending rewarded video pays for.
    virtual RewardType GetRewardType() const = 0;
    virtual void SetRewardType(RewardType type) = 0;
    /// The last road piece that the car touched.
    virtual int LastRoadPieceIndex() const = 0;
    virtual void SetLastRoadPieceIndex(int index) = 0;

    /// Starts a run of that level: a new one-star result, no checkpoint marker, the clock at 0, `Playing`. The
    /// checkpoint time and flag, the fail type, the price and the clock's rate stay as they are.
    virtual void Reset(int levelIndex) = 0;
};

}  // namespace dustline
