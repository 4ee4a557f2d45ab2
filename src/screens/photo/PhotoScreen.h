#pragma once

#include "frame/player/IPlayerModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"
#include "services/analytics/IApplicationLogger.h"
#include "services/social/SocialContracts.h"

namespace dustline {

enum class PhotoScreenEvent { Back, Shoot };

/// The garage in full view with two buttons: take a picture of the car, or go back; Escape goes back too.
class PhotoScreenView final : public View {
public:
    Ref<SceneObject> ShootButton, BackButton;

    void Describe(Members& members) override;
    void Hide();
    void Show();

    void OnShootClick() { dispatcher.Dispatch(PhotoScreenEvent::Shoot); }
    void OnBackClick() { dispatcher.Dispatch(PhotoScreenEvent::Back); }

private:
    void OnUpdate() override;
};

/// Takes the picture once the frame without the buttons is drawn, and hands it to the share sheet.
class PhotoScreenMediator : public Mediator<PhotoScreenView> {
    Inject<IShareService> shareService{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IApplicationLogger> applicationLogger{this};
    bool busy_ = false;
    bool left_ = false;

    void OnRegister() override;
    void OnShoot();
    void OnBack();
    Routine Capture();
};

}  // namespace dustline
