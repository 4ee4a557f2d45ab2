/*
 * Feeds WiringFaults one hand-made Wiring that mixes faulty and allowed cases, then looks for each
 * expected fault by its words and checks the total.
 */
#include "bake/Wiring.h"

#include <gtest/gtest.h>

namespace dustline::bake {
namespace {

// A fragment is enough, so the rest of a fault's text may change freely; an empty list gives
// false.
bool Says(const std::vector<std::string>& faults, std::string_view words) {
    for (const std::string& fault : faults) {
        if (fault.find(words) != std::string::npos) return true;
    }
    return false;
}

TEST(WiringTest, EveryClassIsPlacedOrListedOnceAndEveryBoundViewIsPlaced) {
    constexpr MadeByCode kList[] = {
        {"Listener", "the harness adds one"},  // a view that code makes
        {"Spawned", "spawned by code"},
        {"Spawned", "twice"},
        {"Placed", "also made by code where none is placed"},
        {"Gone", "stale: no longer a class"},
    };
    Wiring wiring;
    wiring.registered = {"Placed", "Listener", "Spawned", "Forgotten", "PaintView", "ScreenView"};
    wiring.madeByCode = kList;
    wiring.placed = {"Placed", "PaintView", "ScreenView"};
    wiring.placedByTemplates = {"ScreenView"};
    // PaintView is placed, but only in the garage's own list, which does not serve the main
    // scene's context.
    wiring.contexts = {{"Main.scene.json", {"ScreenView", "Listener", "PaintView"}, {}},  // paint only in the garage
                       {"Garage.scene.json", {"ScreenView"}, {"PaintView"}}};
    const std::vector<std::string> faults = WiringFaults(wiring);

    EXPECT_TRUE(Says(faults, "Forgotten is registered, but no template or scene places it"));
    EXPECT_TRUE(Says(faults, "Spawned is listed twice"));
    EXPECT_TRUE(Says(faults, "Gone is listed as made by code, but no such class is registered"));
    EXPECT_TRUE(Says(faults, "Main.scene.json: its context mediates PaintView"));
    // The count keeps the allowed cases silent: Placed may be both placed and listed, the list
    // excuses Listener, and a template supplies ScreenView to both contexts.
    EXPECT_EQ(faults.size(), 4u) << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace dustline::bake
