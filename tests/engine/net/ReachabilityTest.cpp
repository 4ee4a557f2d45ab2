/*
 * Checks the rule that decides from a list of interfaces whether there is a network, then the
 * repeated looks that keep the application's answer current. The rule is tested on hand-built
 * lists, the looks through a replaced source whose answer and duration the test controls. An
 * answer set by a script takes precedence over the looks.
 */
#include "engine/net/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

TEST(ReachabilityRuleTest, AnInterfaceThatIsUpWithAnAddressOtherThanLoopbackIsANetwork) {
    struct Interface {
        const char* name;
        unsigned flags;
        int family;      // 0: no address
        const char* ip;  // in the family's text form
    };
    // Builds a linked list like the one getifaddrs() returns. Entries and addresses share one
    // owner, because the entries point into both vectors; the result must stay alive while the
    // list is read.
    const auto listOf = [](std::vector<Interface> interfaces) {
        struct Built {
            std::vector<ifaddrs> entries;
            std::vector<sockaddr_in6> addresses;
        };
        auto built = std::make_shared<Built>();
        // Both vectors get their final size before any pointer into them is taken, as growing
        // later would move the elements. The new elements are zeroed, so an address not set stays
        // null.
        built->entries.resize(interfaces.size());
        built->addresses.resize(interfaces.size());
        for (std::size_t i = 0; i < interfaces.size(); ++i) {
            ifaddrs& entry = built->entries[i];
            entry.ifa_name = const_cast<char*>(interfaces[i].name);
            entry.ifa_flags = interfaces[i].flags;
            // Set before the early `continue`, so that an interface without an address still leads
            // on to the next.
            entry.ifa_next = i + 1 < interfaces.size() ? &built->entries[i + 1] : nullptr;
            if (interfaces[i].family == 0) continue;
            sockaddr_in6& storage = built->addresses[i];
            if (interfaces[i].family == AF_INET) {
                // A sockaddr_in6 is larger than a sockaddr_in, so one storage type has room for
                // either family.
                auto* ip = reinterpret_cast<sockaddr_in*>(&storage);
                ip->sin_family = AF_INET;
                inet_pton(AF_INET, interfaces[i].ip, &ip->sin_addr);
            } else {
                storage.sin6_family = AF_INET6;
                inet_pton(AF_INET6, interfaces[i].ip, &storage.sin6_addr);
            }
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
        }
        return built;
    };
    const Interface loopback{"lo", IFF_UP | IFF_LOOPBACK | IFF_RUNNING, AF_INET, "127.0.0.1"};
    const Interface loopback6{"lo", IFF_UP | IFF_LOOPBACK | IFF_RUNNING, AF_INET6, "::1"};
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        bool network;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"only loopback", {loopback, loopback6}, false},
        {"a wired interface that is down", {loopback, {"eth0", 0, AF_INET, "192.168.1.20"}}, false},
        {"an interface up without an address", {loopback, {"wlan0", IFF_UP | IFF_RUNNING, 0, ""}}, false},
        {"an address of the loopback range elsewhere", {{"dummy0", IFF_UP, AF_INET, "127.0.0.2"}}, false},
        {"a wired interface that is up", {loopback, {"eth0", IFF_UP | IFF_RUNNING, AF_INET, "192.168.1.20"}}, true},
        {"an IPv6 address only", {loopback6, {"wlan0", IFF_UP | IFF_RUNNING, AF_INET6, "2001:db8::5"}}, true},
    };
    for (const Case& c : cases) {
        const auto list = listOf(c.interfaces);
        // An empty list is a null pointer, and element 0 of an empty vector must not be touched.
        EXPECT_EQ(Net::AnyNetwork(list->entries.empty() ? nullptr : &list->entries[0]), c.network) << c.what;
    }
    // Only that there is an answer is checked, since its value depends on the machine.
    EXPECT_TRUE(Net::MachineHasNetwork().has_value()) << "the system lists its interfaces";
}

class ReachabilityTest : public EngineTest {
protected:
    ReachabilityTest() {
        // The source reads this fixture's members, so the destructor has to replace it before they
        // are gone.
        Net::SetReachabilitySource([this]() -> std::optional<bool> {
            std::this_thread::sleep_for(std::chrono::milliseconds(slowness.load()));
            return up.load();
        });
    }
    ~ReachabilityTest() override { Net::SetReachabilitySource({}); }  // waits for a look under way
    /// Frames until the device reports `reachable`, sleeping a little between them for the look to end.
    bool Becomes(bool reachable) {
        return RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return Application::NetworkReachable() == reachable;
            },
            10);
    }
    // Atomic because the test changes these while a look on another thread may read them.
    std::atomic<bool> up = true;
    std::atomic<int> slowness = 0;  // ms that a look takes
};

TEST_F(ReachabilityTest, TheMachineIsLookedAtAgainAndAScriptOverridesIt) {
    RunFrames(2);
    EXPECT_TRUE(Application::NetworkReachable());
    up = false;
    EXPECT_TRUE(Becomes(false)) << "the network went away";
    up = true;
    EXPECT_TRUE(Becomes(true)) << "and came back";

    Application::SetNetworkReachable(false);
    // Three intervals leave time for new looks, which would report true as `up` is still set.
    RunSeconds(3 * float(Net::kReachabilityInterval));
    EXPECT_FALSE(Application::NetworkReachable()) << "the script's word holds";
    Application::SetNetworkReachable(true);
    // Now the other way round: the looks would say false, and the script's true holds.
    up = false;
    RunSeconds(3 * float(Net::kReachabilityInterval));
    EXPECT_TRUE(Application::NetworkReachable());
}

TEST_F(ReachabilityTest, ASlowLookStallsNoFrame) {
    // A look takes 1.5 s of real time. A frame that waited for it would push the run past the 1 s
    // allowed below.
    slowness = 1500;
    up = false;
    const auto before = std::chrono::steady_clock::now();
    RunSeconds(float(Net::kReachabilityInterval) + 1);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
    EXPECT_TRUE(Application::NetworkReachable()) << "the look has not ended yet";
    EXPECT_TRUE(Becomes(false));
}

}  // namespace
}  // namespace dustline
