#pragma once

#include "engine/ui/Label.h"
#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

enum class ContinuePanelEvent { Pay, Watch, Retry };

/// Back to the checkpoint for coins or for a video, or the level again from its start, while the clock runs down.
class ContinuePanelView final : public View {
public:
    Ref<Label> TimeLabel, PriceLabel;
    Ref<SceneObject> PayButton, WatchButton;

    void Describe(Members& members) override;

    void OnPayClick() { dispatcher.Dispatch(ContinuePanelEvent::Pay); }
    void OnWatchClick() { dispatcher.Dispatch(ContinuePanelEvent::Watch); }
    void OnRetryClick() { dispatcher.Dispatch(ContinuePanelEvent::Retry); }
};

/// Offers a way back to the checkpoint until the countdown runs out; then the fail screen takes its place.
class ContinuePanelMediator : public Mediator<ContinuePanelView> {
public:
    static constexpr int kOfferSeconds = 10;

private:
    Inject<IScreenModel> screenModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<IGameModel> gameModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    int time_ = kOfferSeconds;
    bool answered_ = false;

    void OnRegister() override;
    Routine CountDown();
    void OnPay();
    void OnWatch();
    void OnRetry();
    /// The first answer counts, and ends the countdown.
    bool Answer();
};

/// "00:10": whole minutes and seconds, two digits each at least.
std::string FormatCountdown(int seconds);

}  // namespace dustline
