/*
 * Finds out whether the machine has a network by listing its interfaces on another thread, and
 * passes the result to Application. WatchReachability is the step for each poll: it collects a
 * finished look, sets the time of the next and starts it when due. The future in Watch serves as
 * the state, being valid from the start of a look until its result is taken, so looks never
 * overlap.
 */
#include "engine/net/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <chrono>
#include <cstring>
#include <future>

#include "engine/core/Application.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"

namespace dustline::Net {
namespace {

struct Watch {
    ReachabilitySource source;
    std::future<std::optional<bool>> look;
    double nextLook = 0;  // on the real-time clock
};

PerRun<Watch> watch;

// The address must be IPv4 or IPv6, which AnyNetwork checks first; any other family would be
// misread as IPv6.
bool Loopback(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* ip = reinterpret_cast<const sockaddr_in*>(address);
        // The top byte decides, so all of 127.x.x.x counts as loopback.
        return (ntohl(ip->sin_addr.s_addr) >> 24) == 127;
    }
    const auto* ip = reinterpret_cast<const sockaddr_in6*>(address);
    return IN6_IS_ADDR_LOOPBACK(&ip->sin6_addr) || IN6_IS_ADDR_UNSPECIFIED(&ip->sin6_addr);
}

}  // namespace

bool AnyNetwork(const ifaddrs* interfaces) {
    for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
        const sockaddr* address = each->ifa_addr;
        // An interface without an address is listed with a null pointer.
        if (!address || (address->sa_family != AF_INET && address->sa_family != AF_INET6)) continue;
        if (!(each->ifa_flags & IFF_UP) || (each->ifa_flags & IFF_LOOPBACK)) continue;
        if (!Loopback(address)) return true;
    }
    return false;
}

std::optional<bool> MachineHasNetwork() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return std::nullopt;
    const bool any = AnyNetwork(interfaces);
    freeifaddrs(interfaces);
    return any;
}

void SetReachabilitySource(ReachabilitySource source) {
    Watch& w = *watch;
    // Waits out a look by the old source, whose result is then dropped unreported.
    if (w.look.valid()) w.look.wait();
    w.look = {};
    w.source = std::move(source);
    w.nextLook = 0;
}

void WatchReachability() {
    Watch& w = *watch;
    if (!w.source) {
        if (Application::Options().fixedStep) return;
        w.source = MachineHasNetwork;
    }
    if (w.look.valid()) {
        if (w.look.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        // An empty result leaves the last known state as it is.
        if (const std::optional<bool> seen = w.look.get()) Application::ObserveNetwork(*seen);
        w.nextLook = Time::RealNow() + kReachabilityInterval;
    }
    if (Time::RealNow() >= w.nextLook) w.look = std::async(std::launch::async, w.source);
}

}  // namespace dustline::Net
