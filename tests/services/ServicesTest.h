#pragma once

#include <memory>
#include <vector>

#include "mvc/Context.h"
#include "mvc/Injection.h"
#include "support/EngineTest.h"

namespace dustline {

/// A root for services that run routines on it, with nothing bound in its own context.
class ServiceRootContext : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {}
};
class ServiceRoot : public Bootstrap<ServiceRootContext> {};

/// The real engine, a root object and an injector that offers its dispatcher and root, and records the events sent.
class ServicesTest : public EngineTest {
protected:
    ServicesTest() {
        SceneObject& object = SceneObject::Create("ServiceRoot");
        root = object.Add<ServiceRoot>();
        injector.BindValue<Dispatcher>(dispatcher);
        injector.BindValue<ContextRoot>(*root);
    }

    template <class Service>
    std::shared_ptr<Service> Make() {
        auto service = std::make_shared<Service>();
        injector.InjectInto(*service);
        return service;
    }
    template <class E>
    void Record(E event) {
        dispatcher.AddListener(event, Listener(this, [this, event](const Event&) { sent.push_back(EventKey(event)); }));
    }

    Ref<ServiceRoot> root;
    Dispatcher dispatcher;
    Injector injector;
    std::vector<EventKey> sent;
};

}  // namespace dustline
