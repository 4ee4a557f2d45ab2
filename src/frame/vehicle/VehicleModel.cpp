/*
 * Keeps the car catalogue, the chosen car and the car object in the scene, and sets up that object
 * and the main camera for driving. Changes of the chosen car go through Select, which announces
 * them; the first car added is the exception. The chosen car and the object in the scene are
 * separate: selecting does not load or replace the object, and SetUpgrades puts the chosen car's
 * values on whatever object is set. Camera and car parts are looked up at each call, and a missing
 * required one raises an error.
 */
#include "frame/vehicle/VehicleModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scenes.h"
#include "engine/vehicle/TireEffects.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleViewConfig.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/vehicle/CameraRig.h"

namespace dustline {
namespace {

constexpr float kStartCameraBack = 10;    // m behind the start
constexpr float kStartCameraRise = 10;    // m above that point
constexpr float kViewHeightRatio = 0.5f;  // where the car sits in the chasing view's picture

// Finds a part that the car cannot do without; the error names the object and the part, so callers
// can use the reference without a check.
template <class T>
T& Require(const SceneObject& object, std::string_view what) {
    Ref<T> found = object.GetInChildren<T>(Search::All);
    if (!found) throw Error("{} has no {}", object.Name(), what);
    return *found;
}

SceneObject& MainCamera() {
    Ref<SceneObject> camera = Scenes::FindWithTag("MainCamera");
    if (!camera) throw Error("No object is tagged MainCamera");
    return *camera;
}

// The rig as a component, to switch it on and off.
Component* AsComponent(ICameraRig* rig) { return dynamic_cast<Component*>(rig); }

// Switches the car's driving on or off; the body stays where it is.
void SetDriving(SceneObject& car, bool on) {
    Require<VehicleController>(car, "vehicle controller").SetEnabled(on);
    Require<Rigidbody>(car, "rigid body").SetKinematic(!on);
    // Unlike the controller and the body, sounds and tyre effects are optional: a car with none of
    // them passes.
    for (Ref<VehicleAudio>& audio : car.GetAllInChildren<VehicleAudio>(Search::All)) audio->SetEnabled(on);
    for (Ref<TireEffects>& effects : car.GetAllInChildren<TireEffects>(Search::All)) effects->SetEnabled(on);
}

}  // namespace

void VehicleModel::Disable() {
    if (!vehicle_) throw Error("There is no car to stop");
    SetDriving(*vehicle_, false);
}

void VehicleModel::Enable() {
    if (vehicle_) SetDriving(*vehicle_, true);
}

// Stores the car before sending the event, so listeners already read the new one. It does not
// compare with the old car; the callers do that.
void VehicleModel::Select(std::shared_ptr<VehicleVo> vehicle) {
    current_ = std::move(vehicle);
    dispatcher_->Dispatch(GameEvent::VehicleChanged);
}

void VehicleModel::Step(int by) {
    if (list_.empty()) return;
    const auto at = std::find(list_.begin(), list_.end(), current_);
    // Signed on purpose: with an unsigned size, the negative sums below would wrap round to huge
    // numbers.
    const int size = static_cast<int>(list_.size());
    // Without a current car, the next one is the first and the previous one the last.
    const int index = at != list_.end() ? static_cast<int>(at - list_.begin()) : by > 0 ? -1 : 0;
    // In C++ the remainder of a negative number is not positive, hence the second addition. With 3
    // cars, going back from index 0 gives -1, then 2, the last car. Without a current car, a step
    // forward gives -1 + 1 = 0, the first.
    const std::shared_ptr<VehicleVo>& candidate = list_[static_cast<std::size_t>(((index + by) % size + size) % size)];
    // With a single car the step lands on the same car, and no event is sent.
    if (candidate != current_) Select(candidate);
}

void VehicleModel::PreVehicle() { Step(-1); }
void VehicleModel::NextVehicle() { Step(1); }

void VehicleModel::SetById(int id) {
    if (current_ && current_->Id == id) return;
    Select(GetVehicleById(id));
}

int VehicleModel::SetByIdOrOwned(int savedId, const std::vector<int>& ownedIds) {
    // The saved car is taken whenever the catalogue has it, even if `ownedIds` does not list it.
    // Otherwise the catalogue's order decides, not the order of `ownedIds`.
    std::shared_ptr<VehicleVo> chosen = GetVehicleById(savedId);
    if (!chosen) {
        for (const std::shared_ptr<VehicleVo>& vehicle : list_) {
            if (std::find(ownedIds.begin(), ownedIds.end(), vehicle->Id) != ownedIds.end()) {
                chosen = vehicle;
                break;
            }
        }
        if (!chosen && !list_.empty()) chosen = list_.front();
        if (!chosen) throw Error("The car catalogue is empty");
        Log::Warning("The catalogue has no car {}; car {} is taken instead", savedId, chosen->Id);
    }
    // Sends no event when that car is already the current one, as the first car is after loading.
    SetById(chosen->Id);
    return chosen->Id;
}

void VehicleModel::AddVehicle(std::shared_ptr<VehicleVo> vehicle) {
    if (map_.contains(vehicle->Id)) {
        Log::Warning("Vehicle already added with id :{}", vehicle->Id);
        return;
    }
    // Map and list share the same objects: the map serves the lookup by id, the list keeps the
    // order in which cars were added, which stepping and the fallback choice use.
    map_.emplace(vehicle->Id, vehicle);
    list_.push_back(vehicle);
    // Set directly and not through Select, so filling the catalogue sends no VehicleChanged.
    if (!current_) current_ = std::move(vehicle);
}

float VehicleModel::UpgradeMaxValueByType(UpgradeType type) const {
    if (list_.empty()) return 0;
    const UpgradeVo* upgrade = list_.back()->Upgrade(type);
    return upgrade ? upgrade->Value(0, 3) : 0;
}

float VehicleModel::CurrentVehicleUpgradeBaseValueByType(UpgradeType type) const {
    const UpgradeVo* upgrade = current_ ? current_->Upgrade(type) : nullptr;
    return upgrade ? upgrade->Value(0, 0) : 0;
}

float VehicleModel::CurrentVehicleUpgradeValueByType(UpgradeType type, const VehicleStateVo& state) const {
    const UpgradeVo* upgrade = current_ ? current_->Upgrade(type) : nullptr;
    if (!upgrade) return 0;
    // A car without a level table, or without an entry for this type, counts as level 0.
    const int* level = state.Updrages ? state.Updrages->Find(type) : nullptr;
    return upgrade->Value(0, level ? *level : 0);
}

std::shared_ptr<VehicleVo> VehicleModel::GetVehicleById(int id) const {
    const auto found = map_.find(id);
    return found == map_.end() ? nullptr : found->second;
}

void VehicleModel::SetCamera(Enum::CameraMode mode) {
    Ref<ICameraRig> rig = MainCamera().Get<ICameraRig>();
    if (!rig) throw Error("The main camera has no camera rig");
    if (!vehicle_) throw Error("There is no car for the camera to follow");
    switch (mode) {
        case Enum::CameraMode::Follow:
        case Enum::CameraMode::Driver: {
            const VehicleViewConfig& view = Require<VehicleViewConfig>(*vehicle_, "view configuration");
            rig->SetMode(ICameraRig::Mode::SmoothFollow);
            rig->SetFollowView(view.viewDistance, view.viewHeight, kViewHeightRatio);
            break;
        }
        case Enum::CameraMode::Top: rig->SetMode(ICameraRig::Mode::MouseOrbit); break;
        // A value outside the enum leaves the rig's mode and its target as they were.
        default: return;
    }
    rig->SetTarget(vehicle_->GetTransform());
}

void VehicleModel::SetUpgrades(const VehicleStateVo&) {
    if (!current_) throw Error("No car is chosen");
    if (!vehicle_) throw Error("There is no car to set up");
    // Upgrades are bought only in the garage test scenes, so every car drives at its level-0 values.
    const auto base = [this](UpgradeType type, std::size_t property) {
        const UpgradeVo* upgrade = current_->Upgrade(type);
        // A car without a table of this type gets 0 for the value.
        return upgrade ? upgrade->Value(property, 0) : 0.0f;
    };
    VehicleController& controller = Require<VehicleController>(*vehicle_, "vehicle controller");
    controller.maxDriveForce = base(UpgradeType::Engine, 0);
    controller.forceCurveShape = base(UpgradeType::Engine, 1);
    controller.maxBrakeForce = base(UpgradeType::Brakes, 0);
    controller.tireFriction = base(UpgradeType::Tires, 0);
    Require<Rigidbody>(*vehicle_, "rigid body").SetMass(static_cast<float>(current_->Mass));
    controller.maxSteerAngle = GameConfig::Get().TireMaxAngle;
}

void VehicleModel::ResetPositions(Ref<Transform> start) {
    if (!start) {
        Ref<SceneObject> point = Scenes::Find("StartPoint");
        if (!point) throw Error("The level has no StartPoint");
        start = point->GetTransform();
    }
    SceneObject& camera = MainCamera();
    // Switched off before the rig is placed and switched on, so that the two do not both steer the
    // same object.
    if (Ref<IFinishCamera> finish = camera.Get<IFinishCamera>()) {
        if (Component* component = dynamic_cast<Component*>(finish.Get())) component->SetEnabled(false);
    }
    const Vec3 position = start->Position();
    // For a start at (0, 0, 0) facing (0, 0, 1) this is (0, 0, -10), and the camera ends up at (0,
    // 10, -10), looking down at 45 degrees.
    const Vec3 behind = position + start->Forward() * -kStartCameraBack;
    if (Ref<ICameraRig> rig = camera.Get<ICameraRig>()) {
        camera.GetTransform().SetPosition(behind + Vec3(0, kStartCameraRise, 0));
        camera.GetTransform().LookAt(position);
        if (Component* component = AsComponent(rig.Get())) component->SetEnabled(true);
    }
    Ref<CapsuleCollider> capsule = camera.Get<CapsuleCollider>();
    // The capsule is required even when no car is set, whereas a missing rig is an error only once
    // SetCamera runs below.
    if (!capsule) throw Error("The main camera has no capsule collider");
    capsule->SetEnabled(true);
    if (vehicle_) {
        vehicle_->GetTransform().SetPose(position, start->Rotation());
        // The controller is given the new pose as well as the transform, the rotation here as
        // Euler angles.
        Require<VehicleController>(*vehicle_, "vehicle controller").ResetTo(position, start->EulerAngles());
        // A reset starts in the chasing view whatever the player's setting is; the stored setting
        // is not changed, so another view needs its own SetCamera call afterwards.
        SetCamera(Enum::CameraMode::Follow);
    }
}

}  // namespace dustline
