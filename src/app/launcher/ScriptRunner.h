#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/launcher/Script.h"
#include "engine/core/Json.h"

namespace dustline {

class Engine;

/// Plays a script on a running engine, one frame after another as fast as they can run. Input enters as a
/// person's would, through the virtual device.
class ScriptRunner {
public:
    /// Shuts the running engine down and starts the game again on the same data folder, the wall clock that many
    /// hours on; gives the new engine.
    using Relauncher = std::function<Engine&(double hours)>;

    /// `out` receives the `report`, `where` and `bench` lines. With `strict`, any logged error fails the script.
    /// Without a relauncher, `relaunch` fails.
    ScriptRunner(Engine& engine, std::ostream& out, bool strict, Relauncher relaunch = {});

    /// False when a step failed; `Failure` then says which, why, and what was on screen.
    bool Run(const std::vector<ScriptStep>& steps);
    const std::string& Failure() const { return failure_; }

    // The steps' parts for the benchmark; each raises an error where its step would fail.

    /// Runs one frame and checks what may end the script.
    void Frame(bool draw = false);
    /// Under `strict`, fails on an error logged since the last check.
    void CheckErrors();
    void Frames(float seconds);
    /// Each frame's time, and the triangles and draw calls of an average drawn frame.
    struct Sample {
        std::vector<double> milliseconds;
        double triangles = 0;
        double drawCalls = 0;
        double cpuMilliseconds = 0;  // a frame on average, of every thread of the process (the rasteriser's too)
    };
    /// Runs that long, driving while there is a car and a road, and times each frame. With `draw`, every frame is
    /// drawn and finished.
    Sample Measure(float seconds, bool draw);
    /// Runs frames until the game can be asked for a level.
    void AwaitLevelReady();
    /// Asks for level `number` and runs frames until its HUD has had a frame; drawing them with `draw`. Returns the
    /// frames that it ran.
    int LoadLevel(int number, bool draw);

private:
    void RunStep(const ScriptStep& step);
    void Until(const std::string& name, float seconds);
    void Tap(const std::string& name, const std::optional<std::string>& argument);
    void Where(const std::string& name, const std::optional<std::string>& argument);
    void Expect(const ScriptStep& step);
    void Relaunch(double hours);
    void Key(const std::string& name, const std::string& half);
    void Pointer(const ScriptStep& step);
    void Bench(float seconds);
    void Paint(const std::string& colour);
    /// 0 for the list's last level.
    void Level(int number);
    /// By the keys alone, as a person plays, when `byKeys`.
    void Drive(const std::string& goal, std::optional<float> seconds, bool byKeys);
    /// The report, with what the last shot showed once one was taken.
    Json FullReport() const;

    Engine* engine_;
    std::ostream& out_;
    bool strict_;
    Relauncher relaunch_;
    int errorsSeen_ = 0;
    std::optional<float> shotCar_;  // of the last shot's pixels, the car's
    std::string failure_;
};

}  // namespace dustline
