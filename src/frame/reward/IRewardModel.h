#pragma once

#include <memory>

#include "frame/reward/RewardVo.h"

namespace dustline {

struct RewardUserData;

/// The daily gift streak on the network's clock: a claim every 24 hours, five in a row, broken by 48 hours without
/// one. It pays nothing itself.
class IRewardModel {
public:
    virtual ~IRewardModel() = default;

    /// The saved streak, shared with the player record.
    virtual const std::shared_ptr<RewardUserData>& UserData() const = 0;
    virtual void SetUserData(std::shared_ptr<RewardUserData> data) = 0;
    virtual const dustline::RewardData& RewardData() const = 0;
    virtual void SetRewardData(dustline::RewardData data) = 0;
    /// A claim is open now.
    virtual bool IsReady() const = 0;
    /// 48 hours or more have passed since the last claim.
    virtual bool IsCancel() const = 0;
    /// The network clock, Unix seconds; 0 until the network time has come.
    virtual int CurrentTime() const = 0;
    /// s until the next claim opens; 0 when one is open.
    virtual int RemainingTime() const = 0;
    /// Records a claim now; the fifth ends the streak. Sends `DailyRewardScreenEvent::TimeReady`, then
    /// `GameEvent::SaveGame`. The day is not read.
    virtual void GetReward(int day) = 0;
    /// Asks the time service for the network time, once per run of the app, and then keeps the clock going every
    /// real second. A streak older than 48 hours is broken when the time comes; then "RewardModelReady" is sent.
    virtual void RecordSession() = 0;
    /// A fresh streak record.
    virtual void Reset() = 0;
    /// Breaks the streak.
    virtual void Cancel() = 0;
    /// Builds the gift table from the daily amounts of the configuration as they are now.
    virtual void LoadData() = 0;
};

}  // namespace dustline
