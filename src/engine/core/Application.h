#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace dustline {

struct LaunchOptions {
    bool headless = false;   // no window and no sound device; draws only on request
    bool fixedStep = false;  // every frame lasts 1/30 s on all clocks, frames don't wait, and no link is opened
    int width = 1280;
    int height = 720;
    std::string dataFolder;      // empty: the user's own
    std::string contentFolder;   // empty: found beside the program
    std::string deploymentFile;  // empty: the one in the content folder
    std::optional<std::uint64_t> seed;
    double startTime = 1'800'000'000;  // the wall clock at launch under a fixed step, in Unix seconds
};

/// The running program and the device around it.
namespace Application {

/// The options with every folder filled in.
const LaunchOptions& Options();
/// Where the player's files go.
const std::string& DataFolder();
/// Where the shipped bundles lie.
const std::string& ContentFolder();

/// The content folder's "project.json": name, version, identifier, layers.
const Json& Project();
const std::string& ProductName();
const std::string& Version();
const std::string& PackageId();
/// An address or identifier from the deployment file; empty when it has none of that key.
std::string Deployment(std::string_view key);
/// The device's two-letter language code.
std::string DeviceLanguage();

/// The drawable area in pixels.
Vec2 ScreenSize();
void SetScreenSize(Vec2 size);

/// Whether the device has a network: as last set, else as the machine was last seen (see `Net::WatchReachability`);
/// true until either has spoken.
bool NetworkReachable();
/// Holds the answer for the rest of the run, whatever the machine says: a script's `network on|off`, or a test.
void SetNetworkReachable(bool reachable);
/// What a look at the machine found; the engine's watch reports it.
void ObserveNetwork(bool reachable);

/// Hands an http or https link to the browser; refuses any other with a warning.
bool OpenUrl(const std::string& url);
/// The links opened so far.
const std::vector<std::string>& OpenedUrls();

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// Ends the program after this frame.
void Quit();
bool QuitRequested();

/// For the engine's start.
void Start(LaunchOptions options);

}  // namespace Application
}  // namespace dustline
