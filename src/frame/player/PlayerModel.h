#pragma once

#include <any>
#include <memory>

#include "engine/storage/ObjectGraph.h"
#include "frame/events/GameEvent.h"
#include "frame/player/IPlayerModel.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"

namespace dustline {

/// The one player record of the process, shared by every context. It resets itself once injected. Its balance holds
/// at the ends of the int range instead of wrapping round. Events go to the injected dispatcher; a record read back
/// from a save has none and sends nothing.
class PlayerModel : public IPlayerModel, public Injectable {
public:
    PlayerModel();

    LevelResults& Results() override { return results_; }
    const LevelResults& Results() const override { return results_; }
    void SetResults(LevelResults results) override { results_ = std::move(results); }
    int LastLevelIndex() const override { return lastLevelIndex_; }
    void SetLastLevelIndex(int index) override { lastLevelIndex_ = index; }
    int SelectedCarId() const override { return selectedCarId_; }
    void SetSelectedCarId(int id) override { selectedCarId_ = id; }
    int Level() const override { return level_; }
    void SetLevel(int level) { level_ = level; }
    int Coin() const override { return coin_; }
    void SetCoin(int coin) override;
    int HardCurrency() const override { return hardCurrency_; }
    void SetHardCurrency(int amount) override { hardCurrency_ = amount; }
    VehicleStates& VehicleMap() override { return vehicleMap_; }
    const VehicleStates& VehicleMap() const override { return vehicleMap_; }
    void SetVehicleMap(VehicleStates vehicles) override { vehicleMap_ = std::move(vehicles); }
    const std::shared_ptr<SettingsVo>& Settings() const override { return settings_; }
    void SetSettings(std::shared_ptr<SettingsVo> settings) override { settings_ = std::move(settings); }
    int FailCount() const override { return failCount_; }
    void SetFailCount(int count) override { failCount_ = count; }
    int AveragePoint() const override { return averagePoint_; }
    void SetAveragePoint(int value) { averagePoint_ = value; }
    int TotalGainedCoin() const override { return totalGainedCoin_; }
    void SetTotalGainedCoin(int value) { totalGainedCoin_ = value; }
    int TotalGainedDiamond() const override { return totalGainedDiamond_; }
    void SetTotalGainedDiamond(int value) { totalGainedDiamond_ = value; }

    bool PurchaseAvailable(int totalVehicleCount) const override;
    bool HasCash(int amount) const override { return coin_ >= amount; }
    bool CashOut(int amount) override;
    void AddExp(int amount) override;
    void CashOutWithDebt(int amount) override;
    bool CashIn(int amount) override;
    void AddVehicle(std::shared_ptr<VehicleStateVo> status) override;
    void ClearVehicles() override { vehicleMap_.Clear(); }
    std::shared_ptr<VehicleStateVo> GetVehicleById(int id) const override;
    void AddResult(std::shared_ptr<LevelResultVo> newResult) override;
    const std::shared_ptr<RewardUserData>& RewardData() const override { return rewardData_; }
    void SetRewardData(std::shared_ptr<RewardUserData> data) override { rewardData_ = std::move(data); }
    void Reset() override;

    /// The saved form: every field but the dispatcher, under the class names and member names of the save.
    ObjectGraph ToGraph() const override;
    static const ClassList& Classes();
    /// A fresh record, unconnected to any dispatcher. Raises an error when the graph is not such a record; values
    /// that the game does not know, such as a car id or an enumeration value, come back as they were saved.
    static std::unique_ptr<PlayerModel> FromGraph(const ObjectGraph& graph);

protected:
    void OnInjected() override { Reset(); }

private:
    void Send(GameEvent event, std::any data);

    Inject<Dispatcher> dispatcher_{this};
    LevelResults results_;
    int hardCurrency_ = 0;
    VehicleStates vehicleMap_;
    int lastLevelIndex_ = 0;
    int selectedCarId_ = 0;
    std::shared_ptr<SettingsVo> settings_;
    int failCount_ = 0;
    int averagePoint_ = 0;
    int totalGainedCoin_ = 0;
    int totalGainedDiamond_ = 0;
    int coin_ = 0;
    int level_ = 0;
    std::shared_ptr<RewardUserData> rewardData_;
};

}  // namespace dustline
