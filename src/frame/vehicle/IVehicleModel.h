#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "frame/types/GameTypes.h"
#include "frame/vehicle/VehicleVo.h"

namespace dustline {

class Bundle;
struct VehicleStateVo;

/// Loaded car bundles by location.
using BundleMap = std::map<std::string, std::shared_ptr<Bundle>>;
using VehicleList = std::vector<std::shared_ptr<VehicleVo>>;

/// The car catalogue, the chosen car, and the car in the scene with the camera that follows it. A change of the chosen
/// car sends `GameEvent::VehicleChanged`.
class IVehicleModel {
public:
    virtual ~IVehicleModel() = default;

    /// Null only after `SetById` with an id that the catalogue lacks.
    virtual const std::shared_ptr<VehicleVo>& CurrentVehicle() const = 0;
    /// Switches the car's physics, engine sound and tyre dust off, its body kinematic. Raises an error without a car.
    virtual void Disable() = 0;
    /// Switches them back on; nothing without a car.
    virtual void Enable() = 0;
    /// The catalogue's previous and next car, around the ends.
    virtual void PreVehicle() = 0;
    virtual void NextVehicle() = 0;
    /// Nothing for the current car's id; an id that the catalogue lacks leaves no current car.
    virtual void SetById(int id) = 0;
    /// Selects the saved car, or when the catalogue lacks it the first catalogue car among `ownedIds`, or else the
    /// first catalogue car. Returns the id selected, for the record to keep.
    virtual int SetByIdOrOwned(int savedId, const std::vector<int>& ownedIds) = 0;
    /// A second car with the same id is refused with a warning. The first car added becomes the current one.
    virtual void AddVehicle(std::shared_ptr<VehicleVo> vehicle) = 0;
    /// Level 3 of list 0 of that type of the catalogue's last car: the top of the shop's sliders.
    virtual float UpgradeMaxValueByType(UpgradeType type) const = 0;
    /// Level 0 of list 0 of that type of the current car.
    virtual float CurrentVehicleUpgradeBaseValueByType(UpgradeType type) const = 0;
    /// List 0 of that type of the current car, at the owned car's level of that type (0 when it has none).
    virtual float CurrentVehicleUpgradeValueByType(UpgradeType type, const VehicleStateVo& state) const = 0;
    /// Null when the catalogue lacks it.
    virtual std::shared_ptr<VehicleVo> GetVehicleById(int id) const = 0;
    virtual const VehicleList& Vehicles() const = 0;
    virtual int Count() const = 0;

    /// The car's object in the scene; empty until a car is loaded.
    virtual Ref<SceneObject> Vehicle() const = 0;
    virtual void SetVehicle(Ref<SceneObject> vehicle) = 0;
    /// The player's camera setting; setting it moves no camera.
    virtual Enum::CameraMode CameraMode() const = 0;
    virtual void SetCameraMode(Enum::CameraMode mode) = 0;
    /// Points the camera rig at the car: Follow and Driver chase it at the car's view distance and height, Top orbits.
    /// Does not store the setting.
    virtual void SetCamera(Enum::CameraMode mode) = 0;
    /// Gives the car the catalogue's level-0 drive force, curve, brakes, tyre grip and mass, and the configured
    /// steering angle.
    virtual void SetUpgrades(const VehicleStateVo& state) = 0;
    /// Reads the catalogue "Data/<path>". A damaged one raises "Car Data xml Loading Problem : " and the cause; the
    /// cars before the fault stay.
    virtual void LoadData(std::string_view path) = 0;
    /// Puts the car at `start` (empty: the object "StartPoint") and the camera rig 10 m behind and 10 m above it,
    /// looking at it.
    virtual void ResetPositions(Ref<Transform> start) = 0;
    virtual BundleMap& Bundles() = 0;
    virtual void SetBundles(BundleMap bundles) = 0;
    /// The paint being tried in the paint shop.
    virtual dustline::Color Color() const = 0;
    virtual void SetColor(dustline::Color color) = 0;
};

}  // namespace dustline
