#include "engine/core/PerRun.h"

#include <mutex>
#include <utility>
#include <vector>

namespace dustline {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<void*, void (*)(void*)>> resets;
};

Registry& Shared() {
    static Registry registry;
    return registry;
}

}  // namespace

namespace detail {
void AtEndOfRun(void* holder, void (*reset)(void*)) {
    Registry& registry = Shared();
    std::lock_guard lock(registry.mutex);
    registry.resets.emplace_back(holder, reset);
}
}  // namespace detail

void EndRun() {
    Registry& registry = Shared();
    // A destructor may use another value, even one made during this loop: that one goes next.
    for (;;) {
        std::pair<void*, void (*)(void*)> last;
        {
            std::lock_guard lock(registry.mutex);
            if (registry.resets.empty()) return;
            last = registry.resets.back();
            registry.resets.pop_back();
        }
        last.second(last.first);
    }
}

}  // namespace dustline
