/*
 * Plays one keyboard script twice, with a relaunch of the engine between, and compares the car's
 * pose, the printed report and the bytes of the screenshot. Drive returns its results by value, so
 * those of the first run outlive the relaunch.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/launcher/Script.h"
#include "app/launcher/ScriptRunner.h"
#include "engine/core/Files.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleGround.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

// A drive on the proving ground with the keys: away, a turn, a brake, and a picture of the end.
constexpr std::string_view kDrive = R"(wait 1
key W down
wait 3
key D down
wait 0.8
key D up
wait 1.5
key W up
key Space down
wait 1
shot {}
report
)";

struct RunResult {
    std::string report;
    std::string picture;
    Vec3 carPosition;
    Quat carRotation;
};

class RepeatableRunTest : public EngineTest {
protected:
    RunResult Drive(int run) {
        LoadProvingGround([&] { RunFrames(2); });
        const std::string shot = folder.Path() + "/run" + std::to_string(run) + ".png";
        std::string script(kDrive);
        // The placeholder must be in kDrive: without it find gives npos and replace throws.
        script.replace(script.find("{}"), 2, shot);
        std::ostringstream out;
        ScriptRunner runner(*engine, out, true);
        EXPECT_TRUE(runner.Run(ParseScript(script))) << runner.Failure();
        const Ref<VehicleController> car = Scenes::FindComponent<VehicleController>();
        EXPECT_TRUE(car);
        // An ASSERT cannot be used in a function that returns a value, so a missing car is
        // recorded above and left here.
        if (!car) return {};
        return {out.str(), Files::Read(shot), car->GetTransform().Position(), car->GetTransform().Rotation()};
    }
};

TEST_F(RepeatableRunTest, TheSameScriptGivesTheSameStateTwice) {
    const RunResult first = Drive(1);
    Relaunch();
    const RunResult second = Drive(2);

    // Keeps two runs in which the car never moved from passing as equal.
    EXPECT_GT(glm::length(first.carPosition), 10) << "the car drove somewhere";
    EXPECT_EQ(first.carPosition, second.carPosition);
    EXPECT_EQ(first.carRotation, second.carRotation);
    EXPECT_EQ(first.report, second.report);
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole PNG files.
    EXPECT_TRUE(first.picture == second.picture) << "the two frames differ";
}

}  // namespace
}  // namespace dustline
