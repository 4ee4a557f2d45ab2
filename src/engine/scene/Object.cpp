#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldInternals.h"

namespace dustline {
namespace {

// Process-wide and never freed, so that an id from an earlier run can never resolve to a newer object.
struct Slots {
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Entry> entries{1};  // slot 0 stays empty: the default id names nothing
    std::vector<std::uint32_t> free;
};

Slots& TheSlots() {
    static Slots* slots = new Slots();
    return *slots;
}

}  // namespace

Object* ObjectId::Resolve() const {
    const Slots& slots = TheSlots();
    if (slot >= slots.entries.size()) return nullptr;
    const Slots::Entry& entry = slots.entries[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

Object::Object() {
    Slots& slots = TheSlots();
    if (slots.free.empty()) {
        slots.entries.push_back({this, 1});
        id_ = {static_cast<std::uint32_t>(slots.entries.size() - 1), 1};
    } else {
        const std::uint32_t slot = slots.free.back();
        slots.free.pop_back();
        slots.entries[slot].object = this;
        id_ = {slot, slots.entries[slot].generation};
    }
}

Object::~Object() { Retire(); }

void Object::Retire() { World::Internals::Retire(*this); }

void World::Internals::Retire(const Object& object) {
    Slots& slots = TheSlots();
    const ObjectId id = object.Id();
    Slots::Entry& entry = slots.entries[id.slot];
    if (entry.object != &object || entry.generation != id.generation) return;
    entry.object = nullptr;
    ++entry.generation;
    slots.free.push_back(id.slot);
}

void RaiseEmptyReference(const char* where) {
    // `where` is the compiler's name for the accessor, which ends "[with T = Type]".
    std::string_view type = where;
    if (const auto start = type.find("T = "); start != std::string_view::npos) type = type.substr(start + 4);
    type = type.substr(0, type.find_first_of(";]"));
    if (type.starts_with("dustline::")) type.remove_prefix(10);
    throw Error("A reference to a {} was used while it was empty or its object was destroyed", type);
}

}  // namespace dustline
