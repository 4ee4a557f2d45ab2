/*
 * Switches components on and off, finds their handlers by name, and keeps the table of component
 * classes that templates can create. Handlers are not stored: each lookup runs `Describe` with a
 * `Members` that carries the wanted name. The table is filled by `Registered` objects during
 * start-up and searched by name or by type.
 */
#include "engine/scene/Component.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldInternals.h"

namespace dustline {

// Needs an owner: the pointer starts null, so a constructor must not call this or `Name`.
Transform& Component::GetTransform() const { return Owner().GetTransform(); }

const std::string& Component::Name() const { return Owner().Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Otherwise only the flag changes, and no callback runs now.
    if (!owner_ || !owner_->Active() || dying_ || !created_) return;
    if (enabled && !running_) {
        World::Internals::Enable(*this);
    } else if (!enabled && running_) {
        World::Internals::Disable(*this);
    }
}

bool Component::CallHandler(std::string_view name, const Json& argument) {
    Members members(*this, name);
    Describe(members);
    if (!members.FoundHandler()) return false;
    members.FoundHandler()(argument);
    return true;
}

bool Component::HasHandler(std::string_view name) {
    Members members(*this, name);
    Describe(members);
    return static_cast<bool>(members.FoundHandler());
}

namespace ComponentTypes {
namespace {

struct Entry {
    std::string name;
    const std::type_info* type;
    Factory factory;
};

// Filled while the program starts, before any engine runs.
std::vector<Entry>& Registry() {
    // Created on first use, because `Registered` objects in other source files may be constructed
    // in any order, and never deleted, so it outlasts every static object.
    static std::vector<Entry>* registry = new std::vector<Entry>();
    return *registry;
}

}  // namespace

void Add(const std::type_info& type, Factory factory) {
    for (const Entry& entry : Registry()) {
        // Registering a class again changes nothing. Two classes with the same name are both kept,
        // and the error comes only when `Find` is asked for that name.
        if (*entry.type == type) return;
    }
    Registry().push_back({World::Internals::ClassName(type), &type, factory});
}

Factory Find(std::string_view name) {
    const Entry* found = nullptr;
    for (const Entry& entry : Registry()) {
        if (entry.name != name) continue;
        if (found) throw Error("two component classes are called {}: a template cannot tell them apart", name);
        // The search goes on after a match, to notice a second class of that name.
        found = &entry;
    }
    return found ? found->factory : nullptr;
}

Factory Find(const std::type_info& type) {
    for (const Entry& entry : Registry()) {
        if (*entry.type == type) return entry.factory;
    }
    return nullptr;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Entry& entry : Registry()) names.push_back(entry.name);
    return names;
}

std::string NameOf(const std::type_info& type) { return World::Internals::ClassName(type); }

}  // namespace ComponentTypes
}  // namespace dustline
