/*
 * Compares the registered classes with those placed by content, listed as made by code, or bound
 * by a scene's context, and words each mismatch as a line. It only reads its input; an empty
 * result means that everything agrees.
 */
#include "bake/Wiring.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

namespace dustline::bake {

std::vector<std::string> WiringFaults(const Wiring& wiring) {
    std::vector<std::string> faults;
    const auto registered = [&](std::string_view name) {
        return std::find(wiring.registered.begin(), wiring.registered.end(), name) != wiring.registered.end();
    };
    // Filled completely by the first loop, since both later loops take a listed class as accounted
    // for.
    std::map<std::string, int, std::less<>> listed;
    for (const MadeByCode& entry : wiring.madeByCode) {
        // Testing for exactly 2 reports a class once, even if it is listed three times.
        if (++listed[std::string(entry.component)] == 2)
            faults.push_back(fmt::format("{} is listed twice as made by code", entry.component));
        if (!registered(entry.component))
            faults.push_back(
                fmt::format("{} is listed as made by code, but no such class is registered", entry.component));
    }
    for (const std::string& name : wiring.registered) {
        if (!wiring.placed.contains(name) && !listed.contains(name))
            faults.push_back(fmt::format(
                "{} is registered, but no template or scene places it, nor is it listed as made by code", name));
    }
    for (const Wiring::SceneContext& context : wiring.contexts) {
        for (const std::string& view : context.mediated) {
            if (!context.placed.contains(view) && !wiring.placedByTemplates.contains(view) && !listed.contains(view))
                faults.push_back(
                    fmt::format("{}: its context mediates {}, which neither the scene nor any template holds",
                                context.scene, view));
        }
    }
    return faults;
}

}  // namespace dustline::bake
