#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/launcher/Script.h"

namespace dustline {

class Engine;

/// Plays a script on a running engine, one frame after another as fast as they can run. Input enters as a
/// person's would, through the virtual device.
class ScriptRunner {
public:
    /// Shuts the running engine down and starts the game again on the same data folder, the wall clock that many
    /// hours on; gives the new engine.
    using Relauncher = std::function<Engine&(double hours)>;

    /// `out` receives the `report` and `bench` lines. With `strict`, any logged error fails the script. Without a
    /// relauncher, `relaunch` fails.
    ScriptRunner(Engine& engine, std::ostream& out, bool strict, Relauncher relaunch = {});

    /// False when a step failed; `Failure` then says which, why, and what was on screen.
    bool Run(const std::vector<ScriptStep>& steps);
    const std::string& Failure() const { return failure_; }

private:
    void RunStep(const ScriptStep& step);
    /// Runs one frame and checks what may end the script.
    void Frame(bool draw = false);
    /// Under `strict`, fails on an error logged since the last check.
    void CheckErrors();
    void Frames(float seconds);
    void Until(const std::string& name, float seconds);
    void Tap(const std::string& name, const std::optional<std::string>& argument);
    void Expect(const ScriptStep& step);
    void Relaunch(double hours);
    void Key(const std::string& name, const std::string& half);
    void Pointer(const ScriptStep& step);
    void Bench(float seconds);
    void Level(int number);
    void Drive(const std::string& goal);

    Engine* engine_;
    std::ostream& out_;
    bool strict_;
    Relauncher relaunch_;
    int errorsSeen_ = 0;
    std::string failure_;
};

}  // namespace dustline
