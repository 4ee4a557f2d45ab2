/*
 * Fills an object's `Inject` members by type, making each bound instance when it is first asked
 * for and injecting into it in turn. An injector looks among its own bindings first, then among
 * those that others share through one process-wide list. The binding keeps the instance alive
 * while the slots refer to it weakly, so a slot can tell when the injector that owned its value
 * has gone.
 */
#include "mvc/Injection.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"

namespace dustline {

struct Injector::Binding {
    const std::type_info* type;
    std::function<Instance()> make;
    Injector* owner;
    Instance instance;
    std::uint64_t madeAt = 0;  // orders the instances, so that they go in the reverse order of their making
};

namespace {

struct SharedBinding {
    const std::type_info* type;
    Injector* owner;
};

// The bindings that injectors offer one another, oldest first. Each injector takes its own out as it goes, so the
// list is never stale; it is never destroyed, since injectors may outlive the statics.
std::vector<SharedBinding>& SharedBindings() {
    static auto* shared = new std::vector<SharedBinding>();
    return *shared;
}

std::uint64_t makings = 0;

}  // namespace

InjectionSlot::InjectionSlot(Injectable* owner, const std::type_info& type) : type_(type), next_(owner->slots_) {
    // Goes in at the head of the list, so members are filled in the reverse of the order in which
    // they were constructed.
    owner->slots_ = this;
}

void* InjectionSlot::Value() const {
    if (address_ == nullptr) throw Error("{} is used before it has been injected", TypeName(type_));
    if (value_.expired()) throw Error("{} is used after the context that owned it has gone", TypeName(type_));
    return address_;
}

Injector::Injector() = default;

Injector::~Injector() {
    std::erase_if(SharedBindings(), [this](const SharedBinding& shared) { return shared.owner == this; });
    std::vector<Binding*> made;
    for (const auto& binding : bindings_) {
        if (binding->instance.value) made.push_back(binding.get());
    }
    // Newest first: if A is number 1 and B, made while A was being injected, is number 2, B goes
    // before A.
    std::sort(made.begin(), made.end(), [](const Binding* a, const Binding* b) { return a->madeAt > b->madeAt; });
    for (Binding* binding : made) binding->instance = {};
}

void Injector::Bind(const std::type_info& type, std::function<Instance()> make) {
    // An injector's own bindings are found first, so this catches real duplicates but still allows
    // a type that another injector shares.
    if (Binding* existing = FindBinding(type); existing && existing->owner == this) {
        throw Error("{} is bound twice", TypeName(type));
    }
    bindings_.push_back(std::make_unique<Binding>(Binding{&type, std::move(make), this, {}}));
}

void Injector::Share(const std::type_info& type) { SharedBindings().push_back({&type, this}); }

Injector::Binding* Injector::FindBinding(const std::type_info& type) {
    for (const auto& binding : bindings_) {
        if (*binding->type == type) return binding.get();
    }
    for (const SharedBinding& shared : SharedBindings()) {
        if (*shared.type != type || shared.owner == this) continue;
        for (const auto& binding : shared.owner->bindings_) {
            if (*binding->type == type) return binding.get();
        }
    }
    return nullptr;
}

bool Injector::CanResolve(const std::type_info& type) { return FindBinding(type) != nullptr; }

std::shared_ptr<void> Injector::Resolve(const std::type_info& type, const std::type_info& asker) {
    Binding* binding = FindBinding(type);
    if (binding == nullptr) throw Error("{} needs {}, but nothing is bound to it", TypeName(asker), TypeName(type));
    if (binding->instance.value) return binding->instance.value;
    binding->instance = binding->make();
    binding->madeAt = ++makings;
    // Kept before it is injected, so that two singletons may refer to each other.
    if (binding->instance.injectable) {
        try {
            // The owner injects, not the injector that was asked, so a shared instance gets the
            // same members whoever asks first.
            binding->owner->InjectInto(*binding->instance.injectable);
        } catch (...) {
            // Nothing half-filled is kept; the next request makes the instance anew.
            binding->instance = {};
            throw;
        }
    }
    return binding->instance.value;
}

void Injector::InjectInto(Injectable& target) {
    for (InjectionSlot* slot = target.slots_; slot != nullptr; slot = slot->next_) {
        std::shared_ptr<void> value = Resolve(slot->type_, typeid(target));
        slot->address_ = value.get();
        slot->value_ = value;
    }
    // When two singletons refer to each other, the second one's `OnInjected` runs while the first
    // still has a member to fill.
    target.OnInjected();
}

bool Injector::Supplies(const Injectable& target) const {
    for (const InjectionSlot* slot = target.slots_; slot != nullptr; slot = slot->next_) {
        // An expired value is passed over, since its old address may by now belong to something
        // else.
        if (slot->address_ == nullptr || slot->value_.expired()) continue;
        for (const auto& binding : bindings_) {
            if (binding->instance.value && binding->instance.value.get() == slot->address_) return true;
        }
    }
    return false;
}

}  // namespace dustline
