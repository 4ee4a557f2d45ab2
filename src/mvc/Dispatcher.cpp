/*
 * Keeps listeners by event key and calls them in order. `Dispatch` hands an event to the route if
 * one is set, and otherwise delivers it to the dispatcher's own listeners. The entries sit in a
 * shared state, which a running delivery keeps alive; `Subscriptions` refers to the entries it
 * added only weakly, so it can take back just those, whichever side goes first.
 */
#include "mvc/Dispatcher.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace dustline {
namespace {

int totalListeners = 0;  // accurate at every moment, so it needs no reset between runs

}  // namespace

struct Dispatcher::Entry {
    EventKey key;
    Listener listener;
    // Weak, because the state owns its entries: a shared pointer back would keep both alive for
    // good.
    std::weak_ptr<State> dispatcher;
    bool removed = false;
};

struct Dispatcher::State {
    std::vector<std::shared_ptr<Entry>> entries;  // in the order in which they were added

    ~State() { totalListeners -= static_cast<int>(entries.size()); }

    std::shared_ptr<Entry> Find(const EventKey& key, const Listener& listener) const {
        for (const auto& entry : entries) {
            if (entry->listener == listener && entry->key == key) return entry;
        }
        return nullptr;
    }

    void Remove(const std::shared_ptr<Entry>& entry) {
        auto found = std::find(entries.begin(), entries.end(), entry);
        if (found == entries.end()) return;
        // The flag reaches a delivery under way, whose snapshot still holds the entry after it has
        // left the list.
        entry->removed = true;
        entries.erase(found);
        --totalListeners;
    }
};

Dispatcher::Dispatcher() : state_(std::make_shared<State>()) {}

Dispatcher::~Dispatcher() = default;

void Dispatcher::AddListener(const EventKey& key, Listener listener) {
    if (state_->Find(key, listener)) return;
    state_->entries.push_back(std::make_shared<Entry>(Entry{key, std::move(listener), state_}));
    ++totalListeners;
}

void Dispatcher::RemoveListener(const EventKey& key, const Listener& listener) {
    if (auto entry = state_->Find(key, listener)) state_->Remove(entry);
}

void Dispatcher::Dispatch(const EventKey& key, std::any data) {
    const Event event{key, std::move(data)};
    if (route_) {
        route_(event);
    } else {
        Deliver(event);
    }
}

void Dispatcher::Deliver(const Event& event) {
    // Listeners may add and remove listeners, or end this dispatcher: work on a snapshot that keeps them alive.
    const std::shared_ptr<State> state = state_;
    std::vector<std::shared_ptr<Entry>> called;
    for (const auto& entry : state->entries) {
        if (entry->key == event.key) called.push_back(entry);
    }
    for (const auto& entry : called) {
        if (!entry->removed) Guarded([&] { entry->listener.call(event); });
    }
}

int Dispatcher::TotalListeners() { return totalListeners; }

Subscriptions::Subscriptions() = default;

Subscriptions::~Subscriptions() { Clear(); }

void Subscriptions::Add(Dispatcher& dispatcher, const EventKey& key, Listener listener) {
    if (dispatcher.state_->Find(key, listener)) return;  // not ours to take back
    dispatcher.AddListener(key, std::move(listener));
    // The listener was not there before, so `AddListener` has just appended it and the last entry
    // is the new one.
    entries_.push_back(dispatcher.state_->entries.back());
}

void Subscriptions::Clear() {
    for (const auto& weak : std::exchange(entries_, {})) {
        const std::shared_ptr<Dispatcher::Entry> entry = weak.lock();
        // Either its dispatcher has gone or `RemoveListener` took it out earlier.
        if (!entry || entry->removed) continue;
        if (const auto dispatcher = entry->dispatcher.lock()) dispatcher->Remove(entry);
    }
}

}  // namespace dustline
