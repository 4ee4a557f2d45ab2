#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "frame/scenes/ISceneModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"
#include "screens/garage/GarageCarController.h"

namespace dustline {

/// The stage behind the garage screens: the current car stands in `CarHolder` on the turntable.
class GarageView : public View {
public:
    Ref<Transform> CarHolder;
    std::shared_ptr<Texture> ReflectionMap;  // kept for the scene's lighting set-up
    Ref<GarageCarController> CarController;

    void Describe(Members& members) override;
    /// Removes whatever stands in the holder.
    void Clear();
};

/// Loads the current car into the stage whenever it changes, holds it still, and shows the stage only behind the
/// garage hub and the photo screen, and never while an advert is up.
class GarageMediator : public Mediator<GarageView> {
    Inject<IVehicleModel> vehicleModel{this};
    Inject<ISceneModel> sceneModel{this};

    void OnRegister() override;
    void OnRemove() override;

    void OnVehicleChanged();
    void OnCarLoaded();
    void OnChangeScreen(GameElement target);
    void OnHideLoader();
    void OnAdOpening();
    void OnAdClosed();
};

}  // namespace dustline
