#include "frame/player/PlayerModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/localisation/Localisation.h"

namespace dustline {
namespace {

/// The balance after a change, held to the range of an int.
int Saturated(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

PlayerModel::PlayerModel() = default;

void PlayerModel::Send(GameEvent event, std::any data) {
    if (dispatcher_) dispatcher_->Dispatch(event, std::move(data));
}

void PlayerModel::SetCoin(int coin) {
    if (coin == coin_) return;
    coin_ = coin;
    Send(GameEvent::CoinChanged, coin_);
}

bool PlayerModel::PurchaseAvailable(int totalVehicleCount) const {
    return std::int64_t(vehicleMap_.Size()) < totalVehicleCount;
}

bool PlayerModel::CashOut(int amount) {
    if (coin_ < amount) return false;
    SetCoin(Saturated(std::int64_t(coin_) - amount));
    Send(GameEvent::PlayAudio, AudioClipType::CashOut);
    return true;
}

void PlayerModel::AddExp(int) { throw Error("PlayerModel::AddExp is not implemented: there is no experience"); }

void PlayerModel::CashOutWithDebt(int amount) {
    SetCoin(Saturated(std::int64_t(coin_) - amount));
    Send(GameEvent::PlayAudio, AudioClipType::CashOut);
}

bool PlayerModel::CashIn(int amount) {
    SetCoin(Saturated(std::int64_t(coin_) + amount));
    return true;
}

void PlayerModel::AddVehicle(std::shared_ptr<VehicleStateVo> status) {
    if (!status) throw Error("PlayerModel::AddVehicle was given no car");
    int id = status->Id;
    vehicleMap_.Set(id, std::move(status));
}

std::shared_ptr<VehicleStateVo> PlayerModel::GetVehicleById(int id) const {
    const std::shared_ptr<VehicleStateVo>* found = vehicleMap_.Find(id);
    return found ? *found : nullptr;
}

void PlayerModel::AddResult(std::shared_ptr<LevelResultVo> newResult) {
    if (!newResult) throw Error("PlayerModel::AddResult was given no result");
    std::int64_t slot = std::int64_t(newResult->Index) - 1;
    if (!results_.empty() && slot >= 0 && slot < std::int64_t(results_.size())) {
        std::shared_ptr<LevelResultVo>& stored = results_[std::size_t(slot)];
        if (!stored || stored->StarCount < newResult->StarCount) stored = std::move(newResult);
        return;
    }
    results_.push_back(std::move(newResult));
}

void PlayerModel::Reset() {
    results_.clear();
    vehicleMap_.Clear();
    lastLevelIndex_ = 0;
    SetCoin(0);
    selectedCarId_ = 1;
    rewardData_ = std::make_shared<RewardUserData>();
    auto settings = std::make_shared<SettingsVo>();
    settings->ControllerType = ControlType::A;
    settings->Language = Localisation::DefaultLanguage();
    settings->Volume = 1;
    settings->Music = 1;
    settings->Quality = 1;
    settings->ShowRateUs = true;
    settings->CameraMode = Enum::CameraMode::Follow;
    settings_ = std::move(settings);
}

}  // namespace dustline
