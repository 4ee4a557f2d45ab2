#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Enums.h"
#include "mvc/Command.h"
#include "mvc/ContextRoot.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

/// A scene's wiring: what is injected, which view gets which mediator, and which event runs which commands.
class Context {
public:
    /// With `Manual`, the root leaves it to someone else to call `Start`.
    enum class Startup { Automatic, Manual };

    class CommandBinding {
    public:
        /// Each command starts when the one before has finished or been released.
        CommandBinding& InSequence();
        /// Answers the first such event only.
        CommandBinding& Once();

    private:
        friend class Context;
        using Factory = std::shared_ptr<Command> (*)();
        CommandBinding(EventKey key, std::vector<Factory> commands);

        EventKey key_;
        std::vector<Factory> commands_;
        bool inSequence_ = false;
        bool once_ = false;
        bool spent_ = false;
    };

    explicit Context(ContextRoot& root, Startup startup = Startup::Automatic);
    virtual ~Context();

    /// The oldest live context; null when there is none.
    static Context* First();

    /// Maps the bindings, mediates the scene's active views, and sends `ContextEvent::Start`.
    void Start();
    ContextRoot& Root() const { return root_; }
    Dispatcher& GetDispatcher() { return dispatcher_; }
    Injector& GetInjector() { return injector_; }

protected:
    virtual void MapBindings() = 0;

    /// One instance, owned by this context and injected in every context.
    template <class Interface, class Class = Interface>
    void BindShared() {
        injector_.BindSingleton<Interface, Class>();
        injector_.Share(typeid(Interface));
    }

    /// For views of exactly that class.
    template <class ViewClass, class MediatorClass>
    void Mediate() {
        AddMediation(typeid(ViewClass), [](View& view) -> std::unique_ptr<MediatorBase> {
            auto mediator = std::make_unique<MediatorClass>();
            mediator->view = {static_cast<ViewClass*>(&view), view};
            return mediator;
        });
    }

    /// An event runs its commands before it reaches the listeners.
    template <class... Commands>
    CommandBinding& On(EventKey key) {
        return AddCommands(std::move(key),
                           {[]() -> std::shared_ptr<Command> { return std::make_shared<Commands>(); }...});
    }

    /// While this context lives, the event reaches every live context once, whichever it is sent in.
    void Relay(EventKey key);
    template <class E>
    void RelayAll() {
        for (int value = 0; value < kEnumCount<E>; ++value) Relay(static_cast<E>(value));
    }

private:
    friend class ContextRoot;
    friend class View;
    using MediatorFactory = std::unique_ptr<MediatorBase> (*)(View&);

    static Context* Of(const View& view);
    static void Route(Context& sender, const Event& event);
    void AddMediation(const std::type_info& view, MediatorFactory factory);
    CommandBinding& AddCommands(EventKey key, std::vector<CommandBinding::Factory> commands);
    void AddView(View& view);
    void Receive(const Event& event);
    void RunCommands(const CommandBinding& binding, std::size_t first, const Event& event);
    void Shutdown();
    static void TakeBack(const Ref<MediatorBase>& mediator);

    ContextRoot& root_;
    Startup startup_;
    bool live_ = false;
    Dispatcher dispatcher_;
    Injector injector_;
    std::vector<EventKey> relayed_;
    std::vector<std::pair<const std::type_info*, MediatorFactory>> mediations_;
    std::vector<std::unique_ptr<CommandBinding>> commandBindings_;
    std::vector<std::shared_ptr<Command>> heldCommands_;
    std::vector<Ref<MediatorBase>> mediators_;  // taken back when the context goes, before its values do
};

}  // namespace dustline
