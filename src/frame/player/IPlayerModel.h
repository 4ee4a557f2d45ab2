#pragma once

#include <memory>
#include <vector>

#include "engine/storage/ObjectGraph.h"
#include "frame/player/InsertionMap.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/RewardUserData.h"
#include "frame/player/SettingsVo.h"
#include "frame/player/VehicleStateVo.h"

namespace dustline {

/// Entry k holds level k + 1 while levels are finished in order.
using LevelResults = std::vector<std::shared_ptr<LevelResultVo>>;
/// The owned cars by catalogue id.
using VehicleStates = InsertionMap<int, std::shared_ptr<VehicleStateVo>>;

/// The player's progress, which is also the saved record: the back end saves it whole. The value objects in it are
/// shared, not copied.
class IPlayerModel : public Serializable {
public:
    virtual LevelResults& Results() = 0;
    virtual const LevelResults& Results() const = 0;
    virtual void SetResults(LevelResults results) = 0;
    /// The highest unlocked level, from 1.
    virtual int LastLevelIndex() const = 0;
    virtual void SetLastLevelIndex(int index) = 0;
    virtual int SelectedCarId() const = 0;
    virtual void SetSelectedCarId(int id) = 0;
    virtual int Level() const = 0;
    virtual int Coin() const = 0;
    /// A change of balance sends `GameEvent::CoinChanged` with the new balance.
    virtual void SetCoin(int coin) = 0;
    virtual int HardCurrency() const = 0;
    virtual void SetHardCurrency(int amount) = 0;
    virtual VehicleStates& VehicleMap() = 0;
    virtual const VehicleStates& VehicleMap() const = 0;
    virtual void SetVehicleMap(VehicleStates vehicles) = 0;
    virtual const std::shared_ptr<SettingsVo>& Settings() const = 0;
    virtual void SetSettings(std::shared_ptr<SettingsVo> settings) = 0;
    /// Failed runs since the last success.
    virtual int FailCount() const = 0;
    virtual void SetFailCount(int count) = 0;
    virtual int AveragePoint() const = 0;
    virtual int TotalGainedCoin() const = 0;
    virtual int TotalGainedDiamond() const = 0;

    /// Fewer cars are owned than there are.
    virtual bool PurchaseAvailable(int totalVehicleCount) const = 0;
    virtual bool HasCash(int amount) const = 0;
    /// Pays `amount` with the cash-out sound; refuses, silently, more than the balance.
    virtual bool CashOut(int amount) = 0;
    /// Raises an error: there is no experience.
    virtual void AddExp(int amount) = 0;
    /// Pays even below zero, with the cash-out sound.
    virtual void CashOutWithDebt(int amount) = 0;
    /// Adds to the balance without a sound; always true.
    virtual bool CashIn(int amount) = 0;
    /// Stores the car under its id, replacing one with that id.
    virtual void AddVehicle(std::shared_ptr<VehicleStateVo> status) = 0;
    virtual void ClearVehicles() = 0;
    /// Null for a car that is not owned.
    virtual std::shared_ptr<VehicleStateVo> GetVehicleById(int id) const = 0;
    /// Keeps the better of the stored and the new result of a level, by stars; a level beyond the list is appended.
    virtual void AddResult(std::shared_ptr<LevelResultVo> newResult) = 0;
    virtual const std::shared_ptr<RewardUserData>& RewardData() const = 0;
    virtual void SetRewardData(std::shared_ptr<RewardUserData> data) = 0;
    /// A fresh record: no results or cars, no coins, car 1, default settings in the device's language.
    virtual void Reset() = 0;
};

}  // namespace dustline
