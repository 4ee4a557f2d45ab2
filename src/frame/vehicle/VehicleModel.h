/*
 * Declares the model that keeps the car catalogue together with the state of the car in use. Cars
 * arrive through `AddVehicle`, which `ParseVehicleCatalogue` can reach because it works on the
 * interface alone. The simple accessors store or return a member and do nothing more, while
 * choosing, stepping and upgrading are defined out of line.
 */
#pragma once

#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"

namespace dustline {

class VehicleModel final : public IVehicleModel, public Injectable {
public:
    // Returns a reference to the member itself, so it follows a later change of choice; copy the
    // pointer to hold on to one car. It is null until a car is chosen.
    const std::shared_ptr<VehicleVo>& CurrentVehicle() const override { return current_; }
    void Disable() override;
    void Enable() override;
    void PreVehicle() override;
    void NextVehicle() override;
    void SetById(int id) override;
    int SetByIdOrOwned(int savedId, const std::vector<int>& ownedIds) override;
    void AddVehicle(std::shared_ptr<VehicleVo> vehicle) override;
    float UpgradeMaxValueByType(UpgradeType type) const override;
    float CurrentVehicleUpgradeBaseValueByType(UpgradeType type) const override;
    float CurrentVehicleUpgradeValueByType(UpgradeType type, const VehicleStateVo& state) const override;
    std::shared_ptr<VehicleVo> GetVehicleById(int id) const override;
    const VehicleList& Vehicles() const override { return list_; }
    int Count() const override { return static_cast<int>(list_.size()); }

    Ref<SceneObject> Vehicle() const override { return vehicle_; }
    void SetVehicle(Ref<SceneObject> vehicle) override { vehicle_ = vehicle; }
    Enum::CameraMode CameraMode() const override { return cameraMode_; }
    void SetCameraMode(Enum::CameraMode mode) override { cameraMode_ = mode; }
    void SetCamera(Enum::CameraMode mode) override;
    void SetUpgrades(const VehicleStateVo& state) override;
    void LoadData(std::string_view path) override;
    void ResetPositions(Ref<Transform> start) override;
    // Callers get the model's own map and can edit it in place, whereas `SetBundles` replaces the
    // whole map.
    BundleMap& Bundles() override { return bundles_; }
    void SetBundles(BundleMap bundles) override { bundles_ = std::move(bundles); }
    // The type is written with its namespace because, inside this class, plain `Color` names this
    // method.
    dustline::Color Color() const override { return color_; }
    void SetColor(dustline::Color color) override { color_ = color; }

private:
    Inject<Dispatcher> dispatcher_{this};
    VehicleList list_;
    std::map<int, std::shared_ptr<VehicleVo>> map_;
    BundleMap bundles_;
    dustline::Color color_;
    std::shared_ptr<VehicleVo> current_;
    Ref<SceneObject> vehicle_;
    Enum::CameraMode cameraMode_ = Enum::CameraMode::Follow;

    void Select(std::shared_ptr<VehicleVo> vehicle);
    void Step(int by);
};

/// Adds the cars of a catalogue document to `model`; `file` names it in errors.
void ParseVehicleCatalogue(std::string_view xml, std::string_view file, IVehicleModel& model);

}  // namespace dustline
