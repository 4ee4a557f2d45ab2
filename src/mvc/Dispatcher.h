#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "mvc/Event.h"

namespace dustline {

/// A method of an object, as a listener. The method takes nothing, the `Event`, or the payload.
struct Listener {
    template <class Owner, class Class, class... Argument>
    Listener(Owner* object, void (Class::*method)(Argument...)) : owner(object) {
        static_assert(sizeof(method) <= sizeof(identity) && sizeof...(Argument) <= 1);
        std::memcpy(identity.data(), &method, sizeof(method));
        call = [object, method]([[maybe_unused]] const Event& event) {
            (object->*method)(ArgumentFrom<std::decay_t<Argument>>(event)...);
        };
    }
    /// Any function; `object` stands for it when listeners are compared or removed.
    Listener(const void* object, std::function<void(const Event&)> function)
        : owner(object), call(std::move(function)) {}

    bool operator==(const Listener& other) const { return owner == other.owner && identity == other.identity; }

    const void* owner;
    std::array<char, 2 * sizeof(void*)> identity{};
    std::function<void(const Event&)> call;

private:
    template <class T>
    static const T& ArgumentFrom(const Event& event) {
        if constexpr (std::is_same_v<T, Event>) {
            return event;
        } else {
            return event.Data<T>();
        }
    }
};

/// Calls the listeners of an event at once, in the order in which they were added. One added during a dispatch waits
/// for the next; one removed during it is not called. An error in a listener is logged and the others still run.
class Dispatcher {
public:
    Dispatcher();
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    /// Adding a listener twice adds it once.
    void AddListener(const EventKey& key, Listener listener);
    void RemoveListener(const EventKey& key, const Listener& listener);
    void Dispatch(const EventKey& key, std::any data = {});

    /// Listeners on all dispatchers.
    static int TotalListeners();

private:
    friend class Context;
    friend class Subscriptions;
    struct Entry;
    struct State;

    void Deliver(const Event& event);

    std::shared_ptr<State> state_;
    std::function<void(const Event&)> route_;  // a context's dispatcher hands its events to the context
};

/// Listeners that are removed together, at the latest when this is destroyed. Their dispatchers may go first.
class Subscriptions {
public:
    Subscriptions();
    ~Subscriptions();
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    void Add(Dispatcher& dispatcher, const EventKey& key, Listener listener);
    void Clear();

private:
    std::vector<std::weak_ptr<Dispatcher::Entry>> entries_;
};

}  // namespace dustline
