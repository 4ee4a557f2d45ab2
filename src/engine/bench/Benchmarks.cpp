/*
 * Keeps the list of benchmark cases that `Registered` objects fill and refuses duplicate names.
 */
#include "engine/bench/Benchmarks.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace dustline::Benchmarks {
namespace {

// Filled during static initialisation, before any engine runs, and never reset.
std::vector<Case>& All() {
    // Made on first call, so it exists however early another file's static `Registered` object
    // runs.
    static std::vector<Case> cases;
    return cases;
}

}  // namespace

Registered::Registered(Case benchCase) {
    if (Find(benchCase.name)) throw Error("two benchmark cases are named \"{}\"", benchCase.name);
    All().push_back(std::move(benchCase));
}

const std::vector<Case>& Cases() { return All(); }

const Case* Find(const std::string& name) {
    const auto found = std::find_if(All().begin(), All().end(), [&](const Case& c) { return c.name == name; });
    // Points into the vector, so a later registration can invalidate it.
    return found == All().end() ? nullptr : &*found;
}

}  // namespace dustline::Benchmarks
