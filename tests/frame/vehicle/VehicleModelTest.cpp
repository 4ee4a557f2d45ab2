/*
 * Runs the vehicle model against small catalogues made in memory, against scene objects that stand
 * for a car and a camera, and once against the shipped car data. Catalogue text is parsed into the
 * model that the injector hands out, and the tests then read the chosen car, its upgrade values
 * and the settings that land on the car's components. The model announces car changes on the
 * fixture's dispatcher, where a listener counts them. Upgrade checks on a car object need both a
 * loaded catalogue and a car handed to the model.
 */
#include "frame/vehicle/VehicleModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleViewConfig.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/vehicle/CameraRig.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using testing::HasSubstr;

// A car whose every value tells its id, type and level: brakes of car 2 at level 3 are 2203.
std::string Car(int id, std::string_view extra = "") {
    std::string tables;
    for (int type = 0; type < 3; ++type) {
        std::string values;
        // The digits show which part of a look-up went wrong: 2103 in place of 2102 is the right
        // car and table at the wrong level. The same four values fill both rows of a table, so the
        // first index of Value does not change the expected number.
        for (int level = 0; level < 4; ++level)
            values += fmt::format("<data>{}</data>", id * 1000 + type * 100 + level);
        // Only three types get a table, which leaves FuelTank as the type without one.
        tables += fmt::format(
            "<item><Type>{}</Type><PropertyValues><item>{}</item><item>{}</item></PropertyValues>"
            "<PriceList><data>0</data><data>10</data><data>20</data><data>30</data></PriceList></item>",
            std::array{"Engine", "Brakes", "Tires"}[type], values, values);
    }
    // Price and mass are joined as text, not multiplied: car 2 costs "2" and "00", so 200, and
    // weighs "1", "2" and "00", so 1200. Colour is there to be passed over without an error.
    return fmt::format(
        "<Vehicle><Id>{0}</Id><Name>Car{0}</Name><Price>{0}00</Price><Mass>1{0}00</Mass>"
        "<UpdrageList>{1}{2}</UpdrageList><Colour>ignored</Colour></Vehicle>",
        id, tables, extra);
}

std::string Catalogue(std::string_view cars) { return fmt::format("<?xml version=\"1.0\"?>\n<Cars>{}</Cars>", cars); }

class VehicleModelTest : public EngineTest {
protected:
    VehicleModelTest() {
        // Bound before a test asks for the model, so that the model announces its changes on the
        // dispatcher that the fixture listens to.
        injector.BindValue(dispatcher);
        injector.BindSingleton<IVehicleModel, VehicleModel>();
        dispatcher.AddListener(GameEvent::VehicleChanged, Listener(this, [this](const Event&) { ++changes; }));
    }

    IVehicleModel& Model() { return injector.Get<IVehicleModel>(); }
    // Parses the text directly, without LoadData; the path serves as the place to name in an
    // error.
    void Load(std::string_view cars) { ParseVehicleCatalogue(Catalogue(cars), "Data/CarData.xml", Model()); }

    // A car with what the model drives on it.
    SceneObject& MakeCar() {
        SceneObject& car = SceneObject::Create("Car1");
        car.Add<BoxCollider>();
        car.Add<Rigidbody>();
        car.Add<VehicleController>();
        car.Add<VehicleAudio>();
        VehicleViewConfig& view = car.Add<VehicleViewConfig>();
        // The two values differ from each other and from the zeros that RecordingRig starts with,
        // so the camera test notices if they are swapped or never arrive.
        view.viewDistance = 7;
        view.viewHeight = 2.5f;
        Model().SetVehicle(car);
        return car;
    }

    Dispatcher dispatcher;
    Injector injector;
    int changes = 0;
};

TEST_F(VehicleModelTest, TheFirstCarIsChosenQuietlyAndTheOthersComeRoundInTurn) {
    Load(Car(1) + Car(2) + Car(3));
    ASSERT_EQ(Model().Count(), 3);
    EXPECT_EQ(Model().CurrentVehicle()->Id, 1);
    EXPECT_EQ(changes, 0);
    // Stepping back from the first car wraps to the last, and stepping on from there wraps to the
    // first again. Each step raises one event.
    Model().PreVehicle();
    EXPECT_EQ(Model().CurrentVehicle()->Id, 3);
    Model().NextVehicle();
    EXPECT_EQ(Model().CurrentVehicle()->Id, 1);
    EXPECT_EQ(changes, 2);
    // Choosing the car that is already current is no change, so the count stays at 2.
    Model().SetById(1);
    EXPECT_EQ(changes, 2);
    Model().SetById(2);
    EXPECT_EQ(changes, 3);
    Model().SetById(9);  // not in the catalogue: no car at all, until the next one is asked for
    EXPECT_EQ(Model().CurrentVehicle(), nullptr);
    Model().NextVehicle();
    EXPECT_EQ(Model().CurrentVehicle()->Id, 1);

    const VehicleVo& car = *Model().GetVehicleById(2);
    EXPECT_EQ(car.Name, "Car2");
    EXPECT_EQ(car.Price, 200);
    EXPECT_EQ(car.Mass, 1200);
    // Car 2, Brakes as type 1, level 2: 2 * 1000 + 1 * 100 + 2.
    EXPECT_EQ(car.Upgrade(UpgradeType::Brakes)->Value(1, 2), 2102);
    EXPECT_EQ(car.Upgrade(UpgradeType::Tires)->PriceList.at(3), 30);
    EXPECT_EQ(Model().GetVehicleById(9), nullptr);
}

TEST_F(VehicleModelTest, AOneCarCatalogueNeverChangesCarAndADuplicateIdIsSkipped) {
    Load(Car(2) + Car(2));
    EXPECT_EQ(Model().Count(), 1);
    EXPECT_TRUE(Logged("Vehicle already added with id :2"));
    // With a single car both steps lead back to the one already chosen, which raises no event.
    Model().NextVehicle();
    Model().PreVehicle();
    EXPECT_EQ(changes, 0);
}

TEST_F(VehicleModelTest, ValuesForTheShopComeFromTheRightCarAndLevel) {
    Load(Car(1) + Car(2) + Car(3));
    Model().SetById(2);
    // The current car plays no part in this maximum: car 2 is chosen, and its own top value would
    // be 2103.
    EXPECT_EQ(Model().UpgradeMaxValueByType(UpgradeType::Brakes), 3103);  // the last car's, level 3
    EXPECT_EQ(Model().CurrentVehicleUpgradeBaseValueByType(UpgradeType::Engine), 2000);
    VehicleStateVo owned(2);
    owned.Updrages->Set(UpgradeType::Tires, 2);
    // Tires is type 2 and owned at level 2, hence 2202. Brakes was not set in the owned state,
    // which counts as level 0, hence 2100.
    EXPECT_EQ(Model().CurrentVehicleUpgradeValueByType(UpgradeType::Tires, owned), 2202);
    EXPECT_EQ(Model().CurrentVehicleUpgradeValueByType(UpgradeType::Brakes, owned), 2100);
    EXPECT_EQ(Model().CurrentVehicleUpgradeValueByType(UpgradeType::FuelTank, owned), 0);  // no such table
}

TEST_F(VehicleModelTest, ASavedCarThatTheCatalogueLacksFallsBackToAnOwnedOne) {
    Load(Car(1) + Car(2) + Car(3));
    EXPECT_EQ(Model().SetByIdOrOwned(3, {1, 3}), 3);
    // Car 7 heads the owned list as well, but the catalogue lacks it, so the search goes on to 2.
    // The result is the id really chosen, which may differ from the one asked for.
    EXPECT_EQ(Model().SetByIdOrOwned(7, {7, 2, 3}), 2);
    EXPECT_EQ(Model().CurrentVehicle()->Id, 2);
    // With nothing owned, the first car of the catalogue is taken.
    EXPECT_EQ(Model().SetByIdOrOwned(7, {}), 1);
    EXPECT_TRUE(Logged("no car 7"));
}

TEST_F(VehicleModelTest, ATypeIsReadByNameOrNumberAndAnEmptyOneIsTheEngine) {
    const auto typeOf = [](std::string_view text) {
        UpgradeVo upgrade;
        // Starts from a type that none of the cases expects, so an empty text that merely left the
        // field alone would show.
        upgrade.Type = UpgradeType::FuelTank;
        upgrade.SetTypeAsString(text);
        return upgrade.Type;
    };
    EXPECT_EQ(typeOf(""), UpgradeType::Engine);
    EXPECT_EQ(typeOf("Tires"), UpgradeType::Tires);
    EXPECT_EQ(typeOf("1"), UpgradeType::Brakes);
    // Names must match in case, and a number must belong to a known type.
    EXPECT_THROW(typeOf("tires"), std::exception);
    EXPECT_THROW(typeOf("4"), std::exception);
}

TEST_F(VehicleModelTest, ADamagedCatalogueRaisesAnErrorAndKeepsTheCarsBefore) {
    // Each case puts a sound car before the damage and pairs the text with a part of the expected
    // message. An item without a Type counts as Engine, which is why an empty item followed by an
    // Engine table makes two of them.
    const std::pair<std::string, std::string> cases[] = {
        {Car(1) + "<Truck><Id>2</Id></Truck>", "<Truck> where a <Vehicle> belongs"},
        {Car(1) + "<Vehicle><Id>two</Id></Vehicle>", "\"two\", which is no integer"},
        {Car(1) + "<Vehicle><Id>2</Id><UpdrageList><item><Type>Wings</Type></item></UpdrageList></Vehicle>",
         "\"Wings\" is no upgrade type"},
        {Car(1) + "<Vehicle><Id>2</Id><UpdrageList><item/><item><Type>Engine</Type></item></UpdrageList></Vehicle>",
         "car 2 has two Engine tables"},
        {Car(1) + "<Vehicle><Id>2</Id><Mass>1,5</Mass></Vehicle>", "\"1,5\", which is no integer"},
        {Car(1) + "<Vehicle>", "Data/CarData.xml:2:"},
        {Car(1) + "stray", "the text \"stray\" where a <Vehicle> belongs"},
    };
    for (const auto& [cars, cause] : cases) {
        // A fresh model for each case, or car 1 would be a duplicate from the second case on.
        VehicleModel model;
        try {
            ParseVehicleCatalogue(Catalogue(cars), "Data/CarData.xml", model);
            ADD_FAILURE() << cars;
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), HasSubstr("Car Data xml Loading Problem : "));
            EXPECT_THAT(error.what(), HasSubstr(cause));
        }
        // The unclosed element is a syntax error, found before a car is added, so it leaves 0
        // cars; its cause is the one that starts with the path. The others fail while the cars are
        // read, after car 1 went in, and leave 1.
        EXPECT_EQ(model.Count(), cause.starts_with("Data/") ? 0 : 1) << cars;
    }
    VehicleModel model;
    EXPECT_THROW(ParseVehicleCatalogue("<Cars>" + Car(1) + "</Cars>", "Data/CarData.xml", model), std::exception)
        << "without a declaration the catalogue is not the second node";
}

TEST_F(VehicleModelTest, TheShippedCatalogueStartsWithCarOne) {
    Model().LoadData("CarData");
    const VehicleVo& first = *Model().CurrentVehicle();
    EXPECT_EQ(first.Id, 1);
    EXPECT_FALSE(first.Name.empty());
    for (UpgradeType type : {UpgradeType::Engine, UpgradeType::Brakes, UpgradeType::Tires}) {
        ASSERT_NE(first.Upgrade(type), nullptr);
        EXPECT_GT(first.Upgrade(type)->Value(0, 0), 0);
    }
    VehicleModel missing;
    EXPECT_THROW(missing.LoadData("NoCars"), std::exception);
}

TEST_F(VehicleModelTest, EnableAndDisableSwitchTheCarsDrivingAndASetUpGivesItLevelZero) {
    Model().Enable();  // without a car, nothing
    // The two calls differ when no car is set: Enable does nothing, but Disable throws.
    EXPECT_THROW(Model().Disable(), std::exception);

    Load(Car(2));
    SceneObject& car = MakeCar();
    Model().Disable();
    EXPECT_FALSE(car.Get<VehicleController>()->Enabled());
    EXPECT_TRUE(car.Get<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(car.Get<VehicleAudio>()->Enabled());
    Model().Enable();
    EXPECT_TRUE(car.Get<VehicleController>()->Enabled());
    EXPECT_FALSE(car.Get<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(car.Get<VehicleAudio>()->Enabled());

    GameConfig::Get().TireMaxAngle = 33;
    VehicleStateVo owned(2);
    // Level 3 would make the drive force 2003. The set-up takes level 0 whatever the owned state
    // says, so 2000 is expected below.
    owned.Updrages->Set(UpgradeType::Engine, 3);
    Model().SetUpgrades(owned);
    const VehicleController& controller = *car.Get<VehicleController>();
    EXPECT_EQ(controller.maxDriveForce, 2000);
    EXPECT_EQ(controller.forceCurveShape, 2000);
    EXPECT_EQ(controller.maxBrakeForce, 2100);
    EXPECT_EQ(controller.tireFriction, 2200);
    // The steering angle comes from GameConfig and the mass from the catalogue, not from an
    // upgrade table.
    EXPECT_EQ(controller.maxSteerAngle, 33);
    EXPECT_EQ(car.Get<Rigidbody>()->Mass(), 1200);
}

// Records what the vehicle model asks of it.
class RecordingRig final : public Component, public ICameraRig {
public:
    // Starts in the mode that the first SetCamera call has to leave, so a call that never came
    // would show.
    Mode mode = Mode::MouseOrbit;
    float distance = 0, height = 0, ratio = 0;
    Ref<Transform> target;

    void SetMode(Mode value) override { mode = value; }
    void SetFollowView(float d, float h, float r) override { distance = d, height = h, ratio = r; }
    void SetTarget(Ref<Transform> value) override { target = value; }
};

// Has nothing to record: the test only asks whether the component is switched off.
class RecordingFinishCamera final : public Component, public IFinishCamera {};

TEST_F(VehicleModelTest, TheCameraChasesOrOrbitsTheCarAndAStartPutsItBehindAndAbove) {
    Load(Car(1));
    SceneObject& car = MakeCar();
    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    RecordingRig& rig = camera.Add<RecordingRig>();
    RecordingFinishCamera& finish = camera.Add<RecordingFinishCamera>();
    CapsuleCollider& capsule = camera.Add<CapsuleCollider>();
    capsule.SetTrigger(true);
    // Capsule and rig start switched off, so the checks at the end pass only if they have been
    // turned on by then.
    capsule.SetEnabled(false);
    rig.SetEnabled(false);

    Model().SetCamera(Enum::CameraMode::Driver);
    EXPECT_EQ(rig.mode, ICameraRig::Mode::SmoothFollow);
    EXPECT_EQ(rig.distance, 7);
    EXPECT_EQ(rig.height, 2.5f);
    EXPECT_EQ(rig.ratio, 0.5f);
    EXPECT_TRUE(rig.target == Ref<Transform>(car.GetTransform()));
    // A marker: the switch to Top must not send the follow view again, which would put 7 back.
    rig.distance = 1;
    Model().SetCamera(Enum::CameraMode::Top);
    EXPECT_EQ(rig.mode, ICameraRig::Mode::MouseOrbit);
    EXPECT_EQ(rig.distance, 1);

    SceneObject& start = SceneObject::Create("StartPoint");
    start.GetTransform().SetPosition({5, 2, 30});
    start.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    Model().ResetPositions(nullptr);
    // Ten behind a start that faces +x is 5 - 10 = -5 in x, and ten above is 2 + 10 = 12 in y. The
    // camera looks at the start point itself: (5, 2, 30) - (-5, 12, 30) = (10, -10, 0).
    ExpectNear(camera.GetTransform().Position(), {-5, 12, 30});
    ExpectNear(camera.GetTransform().Forward(), glm::normalize(Vec3(10, -10, 0)));
    EXPECT_TRUE(rig.Enabled());
    EXPECT_FALSE(finish.Enabled());
    EXPECT_TRUE(capsule.Enabled());
    ExpectNear(car.GetTransform().Position(), {5, 2, 30});
    ExpectNear(car.GetTransform().Forward(), {1, 0, 0});
    // The reset also ends the Top mode chosen above.
    EXPECT_EQ(rig.mode, ICameraRig::Mode::SmoothFollow);
}

}  // namespace
}  // namespace dustline
