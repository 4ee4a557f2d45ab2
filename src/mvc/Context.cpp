/*
 * Runs one context: it supplies views and their mediators with injected values, and answers events
 * with commands. `Start` maps the bindings, takes in the views already in the scenes and then
 * sends the start event. Each event sent through the dispatcher goes to `Route`, which picks the
 * receiving contexts; `Receive` then runs the bound commands before the dispatcher's listeners
 * hear of it. All contexts share one process-wide list, and any of them may vanish while an event
 * is under way, so pointers from it are checked again before use.
 */
#include "mvc/Context.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

// Every context of the process, oldest first. Contexts take themselves out as they go, so the list needs no reset
// between runs; it is never destroyed, since a context may outlive the statics.
std::vector<Context*>& AllContexts() {
    static auto* all = new std::vector<Context*>();
    return *all;
}

// Compares addresses only and never reads through the pointer, so it may be asked about a context
// that is already destroyed.
bool Exists(const Context* context) {
    const std::vector<Context*>& all = AllContexts();
    return std::find(all.begin(), all.end(), context) != all.end();
}

}  // namespace

Context::CommandBinding::CommandBinding(EventKey key, std::vector<Factory> commands)
    : key_(std::move(key)), commands_(std::move(commands)) {}

Context::CommandBinding& Context::CommandBinding::InSequence() {
    inSequence_ = true;
    return *this;
}

Context::CommandBinding& Context::CommandBinding::Once() {
    once_ = true;
    return *this;
}

Context::Context(ContextRoot& root, Startup startup) : root_(root), startup_(startup) {
    AllContexts().push_back(this);
    injector_.BindValue<Dispatcher>(dispatcher_);
    injector_.BindValue<ContextRoot>(root_);
    // Hands each dispatched event to `Route`, so that relayed keys can reach other contexts.
    dispatcher_.route_ = [this](const Event& event) { Route(*this, event); };
}

Context::~Context() {
    Shutdown();
    std::erase(AllContexts(), this);
}

Context* Context::First() {
    for (Context* context : AllContexts()) {
        if (context->live_) return context;
    }
    return nullptr;
}

void Context::Start() {
    if (live_) return;
    MapBindings();
    // Live before the views are gathered: a view with no root above it belongs to the first live
    // context, which this one could not be until now.
    live_ = true;

    std::vector<Ref<View>> views;
    for (SceneObject* top : Scenes::Roots()) {
        if (!top->Active()) continue;
        for (const Ref<View>& view : top->GetAllInChildren<View>()) {
            if (!view->registered_ && Of(*view) == this) views.push_back(view);
        }
    }
    for (const Ref<View>& view : views) {
        // Checked again, since adding an earlier view may have destroyed this one or registered
        // it.
        if (view && !view->registered_) Guarded([&] { AddView(*view); });
    }
    dispatcher_.Dispatch(ContextEvent::Start);
}

Context* Context::Of(const View& view) {
    // The nearest root above the view decides; only a view without one falls to the oldest live
    // context, which may be none.
    if (Ref<ContextRoot> root = view.Owner().GetInParents<ContextRoot>()) return root->GetContext();
    return First();
}

// One live context that relays the key is enough: if A relays it and B sends it, both receive it,
// as does every other live context. An event from a sender that is not live stays with that
// sender.
void Context::Route(Context& sender, const Event& event) {
    bool relayed = false;
    for (const Context* context : AllContexts()) {
        if (context->live_ &&
            std::find(context->relayed_.begin(), context->relayed_.end(), event.key) != context->relayed_.end()) {
            relayed = true;
            break;
        }
    }
    if (!relayed || !sender.live_) {
        sender.Receive(event);
        return;
    }
    // Only the contexts that are live as it is sent, and only while they stay so.
    std::vector<Context*> receivers;
    for (Context* context : AllContexts()) {
        if (context->live_) receivers.push_back(context);
    }
    for (Context* context : receivers) {
        // `Exists` has to come first, since an earlier receiver may have destroyed this context,
        // and then `live_` could not be read.
        if (Exists(context) && context->live_) context->Receive(event);
    }
}

void Context::AddMediation(const std::type_info& view, MediatorFactory factory) {
    mediations_.emplace_back(&view, factory);
}

Context::CommandBinding& Context::AddCommands(EventKey key, std::vector<CommandBinding::Factory> commands) {
    // Each binding is allocated by itself, so the reference returned here, and the one a held
    // command keeps, stay valid as the list grows.
    commandBindings_.push_back(
        std::unique_ptr<CommandBinding>(new CommandBinding(std::move(key), std::move(commands))));
    return *commandBindings_.back();
}

void Context::Relay(EventKey key) {
    if (std::find(relayed_.begin(), relayed_.end(), key) == relayed_.end()) relayed_.push_back(std::move(key));
}

void Context::AddView(View& view) {
    // Marked before injection, so a view whose injection throws is not taken in again by `Start`.
    view.registered_ = true;
    injector_.InjectInto(view);
    const auto mediation = std::find_if(mediations_.begin(), mediations_.end(),
                                        [&](const auto& candidate) { return *candidate.first == typeid(view); });
    if (mediation == mediations_.end()) return;

    auto& mediator = static_cast<MediatorBase&>(view.Owner().Add(mediation->second(view)));
    const Ref<MediatorBase> added(mediator);
    try {
        injector_.InjectInto(mediator);
    } catch (...) {
        // A mediator that could not be fully injected is removed at once, before the view or the
        // context's list refers to it.
        DestroyNow(Ref<Component>(added));
        throw;
    }
    view.mediator_ = added;
    mediators_.push_back(added);
    mediator.attached_ = true;
    if (!mediator.RegistersWhileActive() || mediator.Running()) mediator.Register();
}

void Context::Receive(const Event& event) {
    if (live_) {
        // By index: a command may bind no further, but it may send events that come back here.
        for (std::size_t index = 0; index < commandBindings_.size(); ++index) {
            CommandBinding& binding = *commandBindings_[index];
            if (binding.spent_ || !(binding.key_ == event.key)) continue;
            // Spent before its commands run, so the same event sent from within them does not
            // start the binding again.
            if (binding.once_) binding.spent_ = true;
            RunCommands(binding, 0, event);
        }
    }
    dispatcher_.Deliver(event);
}

// Runs the commands from `first` on. If the second of three in a sequence is held open, the loop
// ends at index 1 and the command's release calls this again with 2. A failure ends a sequence,
// but commands that are not in sequence run regardless of each other.
void Context::RunCommands(const CommandBinding& binding, std::size_t first, const Event& event) {
    for (std::size_t index = first; index < binding.commands_.size(); ++index) {
        // Checked before each command, since the one before may have shut the context down.
        if (!live_) return;
        std::shared_ptr<Command> command = binding.commands_[index]();
        command->event = event;
        bool ran = true;
        try {
            injector_.InjectInto(*command);
            command->Execute();
        } catch (const std::exception& error) {
            Log::Error("{}: {}", TypeName(typeid(*command)), error.what());
            ran = false;
        }
        if (!ran || command->failed_) {
            if (binding.inSequence_) return;
            continue;
        }
        // A command that retained and released itself within `Execute` counts as finished here,
        // and the loop simply goes on.
        if (!command->retained_) continue;

        heldCommands_.push_back(command);
        Command* held = command.get();
        const bool next = binding.inSequence_ && index + 1 < binding.commands_.size();
        // Captures a plain pointer, as a shared one would make the command own itself.
        // `heldCommands_` keeps it alive, and its result is read before it is taken off that list.
        held->onFinished_ = [this, &binding, index, event, held, next] {
            const bool succeeded = !held->failed_;
            std::erase_if(heldCommands_, [held](const auto& candidate) { return candidate.get() == held; });
            if (next && succeeded) RunCommands(binding, index + 1, event);
        };
        if (binding.inSequence_) return;
    }
}

void Context::Shutdown() {
    // First of all, so that no further command starts while the mediators are taken down.
    live_ = false;
    // Mediators of other contexts may hold values of this one (a shared model): they go first, while their
    // `OnRemove` can still read them, and then this context's own.
    const std::vector<Context*> others = AllContexts();
    for (Context* other : others) {
        if (other == this || !Exists(other)) continue;
        std::vector<Ref<MediatorBase>> dependants;
        // Dependants leave the other context's list before any is taken back, so that list is not
        // being walked while their removal code runs.
        std::erase_if(other->mediators_, [&](const Ref<MediatorBase>& mediator) {
            if (!mediator || !injector_.Supplies(*mediator)) return false;
            dependants.push_back(mediator);
            return true;
        });
        for (const Ref<MediatorBase>& mediator : dependants) TakeBack(mediator);
    }
    for (const Ref<MediatorBase>& mediator : std::exchange(mediators_, {})) TakeBack(mediator);
    // A held command can outlive the context, for instance while its routine still runs. Without
    // its callback, a late release no longer reaches back into this context.
    for (const std::shared_ptr<Command>& command : heldCommands_) command->onFinished_ = nullptr;
    heldCommands_.clear();
}

void Context::TakeBack(const Ref<MediatorBase>& mediator) {
    if (!mediator) return;
    // A mediator that waits to be active may never have registered, and then has nothing to
    // remove.
    if (mediator->registered_) mediator->Remove();
    mediator->attached_ = false;
    Destroy(Ref<Component>(mediator));
}

}  // namespace dustline
