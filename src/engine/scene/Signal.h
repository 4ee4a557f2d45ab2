/*
 * Keeps callbacks under their owner's id and calls, in order of subscription, those whose owner
 * still exists.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"

namespace dustline {

/// A notification. Each subscription ends with its owner.
template <class... Args>
class Signal {
public:
    void Connect(const Object& owner, std::function<void(Args...)> call) {
        // Emit skips the slots of dead owners without removing them, so they are cleared out here.
        std::erase_if(slots_, [](const Slot& slot) { return !slot.owner.Resolve(); });
        slots_.push_back({owner.Id(), std::move(call)});
    }

    void Disconnect(const Object& owner) {
        std::erase_if(slots_, [&](const Slot& slot) { return slot.owner == owner.Id(); });
    }

    void Emit(Args... args) const {
        const std::vector<Slot> slots = slots_;  // a call may subscribe or unsubscribe
        for (const Slot& slot : slots) {
            // Asked just before each call, as an earlier one may have destroyed this owner.
            if (slot.owner.Resolve()) Guarded([&] { slot.call(args...); });
        }
    }

private:
    struct Slot {
        ObjectId owner;
        std::function<void(Args...)> call;
    };
    std::vector<Slot> slots_;
};

}  // namespace dustline
