#pragma once

#include <functional>
#include <optional>

struct ifaddrs;

/// Whether the device has a network, as the engine reports it through `Application::NetworkReachable`. The machine is
/// looked at again every `kReachabilityInterval` seconds of real time, away from the main thread, so that no frame
/// waits for it; what it says arrives at a later poll. `Application::SetNetworkReachable` overrides it for the rest
/// of the run. Under a fixed step nothing is looked at unless a source has been set, so that a script gives the same
/// output on any machine.
namespace dustline::Net {

constexpr double kReachabilityInterval = 2;  // s

/// One look at the network: whether it is there, or nothing when it cannot be told.
using ReachabilitySource = std::function<std::optional<bool>()>;

/// The machine's own answer: an interface that is up with an address other than a loopback one.
std::optional<bool> MachineHasNetwork();
/// The same rule over a list of interfaces as the system gives it.
bool AnyNetwork(const ifaddrs* interfaces);

/// Replaces the machine as the source for this run, and looks at once. For tests.
void SetReachabilitySource(ReachabilitySource source);

// For the engine's poll.
/// Hands over a look that has finished, and starts the next one when it is due.
void WatchReachability();

}  // namespace dustline::Net
