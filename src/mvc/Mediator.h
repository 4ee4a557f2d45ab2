#pragma once

#include "engine/scene/SceneObject.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"

namespace dustline {

/// A component that the context adds beside a view, to connect it with models and events.
class MediatorBase : public Component, public Injectable {
protected:
    /// The context's.
    Inject<Dispatcher> dispatcher{this};

    virtual void OnRegister() {}
    /// Afterwards its routines are stopped and its `Listen`ers removed.
    virtual void OnRemove() {}
    /// True: it is removed whenever its object becomes inactive, and registers again when it becomes active.
    /// False: it stays registered until its view is destroyed.
    virtual bool RegistersWhileActive() const { return false; }

    /// Listens until this mediator is removed. The method takes nothing, the `Event`, or the payload.
    template <class Class, class... Argument>
    void Listen(Dispatcher& source, const EventKey& key, void (Class::*method)(Argument...)) {
        subscriptions_.Add(source, key, Listener(static_cast<Class*>(this), method));
    }
    /// The same on the context's dispatcher.
    template <class Class, class... Argument>
    void Listen(const EventKey& key, void (Class::*method)(Argument...)) {
        Listen(*dispatcher, key, method);
    }
    template <class Class, class... Argument>
    void StopListening(Dispatcher& source, const EventKey& key, void (Class::*method)(Argument...)) {
        source.RemoveListener(key, Listener(static_cast<Class*>(this), method));
    }
    void Dispatch(const EventKey& key, std::any data = {}) { dispatcher->Dispatch(key, std::move(data)); }

private:
    friend class Context;
    friend class View;
    void OnLifeEvent(LifeEvent event) final;
    void Register();
    void Remove();

    Subscriptions subscriptions_;
    bool attached_ = false;
    bool registered_ = false;
};

/// `ViewType` is the view's class, or an interface that it implements.
template <class ViewType>
class Mediator : public MediatorBase {
public:
    using MediatedView = ViewType;
    Ref<ViewType> view;
};

}  // namespace dustline
