#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/scene/Template.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleController.h"
#include "frame/events/GameEvent.h"
#include "frame/loading/LoadCommands.h"
#include "frame/loading/LoadFailure.h"
#include "frame/scenes/BundleFetch.h"
#include "frame/scenes/BundlePaths.h"

namespace dustline {
namespace {

/// The car fetch in progress, which a later request stops.
struct CarFetch {
    bool loading = false;
    RoutineHandle routine;
    std::weak_ptr<LoadCarCommand> command;  // held open until its fetch ends or is stopped
};
PerRun<CarFetch> carFetch;

}  // namespace

bool LoadCarCommand::Loading() { return carFetch->loading; }

void LoadCarCommand::Execute() {
    Retain();
    if (const Ref<Transform>* parent = event.TryData<Ref<Transform>>()) view_ = *parent;
    const std::shared_ptr<VehicleVo>& car = vehicleModel->CurrentVehicle();
    if (!car) {
        Failed("no car is chosen");
        return;
    }
    bundleName_ = BundlePaths::GetAssetBundlePath(car->Name);
    if (vehicleModel->Bundles().contains(bundleName_)) {
        CreateCar();
        return;
    }
    if (carFetch->loading) {
        carFetch->routine.Stop();
        if (const std::shared_ptr<LoadCarCommand> earlier = carFetch->command.lock()) earlier->Release();
    }
    carFetch->command = std::static_pointer_cast<LoadCarCommand>(shared_from_this());
    carFetch->routine = Run(Fetch(bundleName_));
    carFetch->loading = true;
}

Routine LoadCarCommand::Fetch(std::string path) {
    auto fetched = std::make_shared<FetchedBundle>();
    Routine fetch = FetchBundle(path, fetched);  // a named local: see Routine
    co_await fetch;
    if (fetched->Failed()) {
        Failed(fetched->error);
        co_return;
    }
    Log::Info("Car bundle {} added", path);
    BundleMap& bundles = vehicleModel->Bundles();
    if (!bundles.contains(path)) {
        RebindShaders(*fetched->bundle);
        bundles.emplace(path, fetched->bundle);
    }
    CreateCar();
}

void LoadCarCommand::CreateCar() {
    try {
        MakeCar();
    } catch (const std::exception& error) {
        Failed(error.what());
    }
}

void LoadCarCommand::MakeCar() {
    bundle_ = vehicleModel->Bundles().at(bundleName_);
    const std::shared_ptr<VehicleVo> car = vehicleModel->CurrentVehicle();
    // The chosen car may have changed while its bundle was on its way: then this bundle is only kept.
    const std::shared_ptr<Template> made = car ? bundle_->Load<Template>(car->Name) : nullptr;
    if (!made) {
        if (car && BundlePaths::GetAssetBundlePath(car->Name) == bundleName_) {
            Failed(fmt::format("the bundle {} has no car {}", bundleName_, car->Name));
        } else {
            carFetch->loading = false;
            Release();
        }
        return;
    }
    if (Ref<SceneObject> previous = vehicleModel->Vehicle()) DestroyNow(previous);
    const Ref<Transform> parent = view_;
    SceneObject& copy = Instantiate(*made, nullptr, [&](SceneObject& object) {
        if (parent) object.GetTransform().SetParent(parent, Keep::WorldPose);
        object.GetTransform().SetLocalPosition({0, 0, 0});
    });
    vehicleModel->SetVehicle(copy);
    if (Ref<VehicleController> physics = copy.Get<VehicleController>()) physics->SetEnabled(true);
    if (Ref<VehicleAudio> sound = copy.Get<VehicleAudio>()) sound->SetEnabled(false);
    sceneModel->SetCarLoaded(true);
    Dispatch(GameEvent::StartLevel);
    Dispatch(GameEvent::CarLoaded);
    Dispatch(ScreenEvent::HideLoader);
    carFetch->loading = false;
    view_ = nullptr;
    Release();
}

void LoadCarCommand::Failed(const std::string& cause) {
    Log::Error("The car could not be loaded: {}", cause);
    carFetch->loading = false;
    const std::shared_ptr<VehicleVo>& car = vehicleModel->CurrentVehicle();
    Dispatch(LoadFailureEvent::Failed, LoadFailure{car ? "the car " + car->Name : "the car", cause});
    Fail();
}

}  // namespace dustline
