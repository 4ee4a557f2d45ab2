#pragma once

#include <cstdint>

#include "frame/screen/IScreenModel.h"
#include "mvc/Mediator.h"
#include "screens/panels/PanelViews.h"

namespace dustline {

/// Shows what its opener wrote into the screen model, and answers with the actions that the model held when the
/// panel opened: a panel opened later over it brings its own and leaves this one's alone.
class AlertPanelMediator : public Mediator<IAlertPanelView> {
    Inject<IScreenModel> screenModel{this};
    PanelCallback onConfirm_;
    bool answered_ = false;

    void OnRegister() override;
    void OnClick();
};

class ConfirmPanelMediator : public Mediator<IConfirmPanelView> {
    Inject<IScreenModel> screenModel{this};
    PanelCallback onConfirm_, onCancel_;
    bool answered_ = false;

    void OnRegister() override;
    void OnConfirm();
    void OnCancel();
};

/// The in-house advert: follow it or close it, silently.
class AdPanelMediator : public Mediator<AdPanelView> {
    Inject<IScreenModel> screenModel{this};
    PanelCallback onConfirm_, onCancel_;
    bool answered_ = false;

    void OnRegister() override;
    void OnResult(std::int16_t answer);
};

}  // namespace dustline
