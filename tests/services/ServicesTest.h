#pragma once

#include <memory>
#include <vector>

#include "engine/core/Files.h"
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
    ServicesTest() { MakeRoot(); }

    /// Starts the engine again with a deployment file of that text, and a fresh root and injector.
    void RelaunchWith(const std::string& deployment) {
        Files::Replace(folder.Path() + "/deployment.json", deployment);
        options.deploymentFile = folder.Path() + "/deployment.json";
        Relaunch();
        MakeRoot();
    }
    void MakeRoot() {
        SceneObject& object = SceneObject::Create("ServiceRoot");
        root = object.Add<ServiceRoot>();
        injector = std::make_unique<Injector>();
        injector->BindValue<Dispatcher>(dispatcher);
        injector->BindValue<ContextRoot>(*root);
    }

    template <class Service>
    std::shared_ptr<Service> Make() {
        auto service = std::make_shared<Service>();
        injector->InjectInto(*service);
        return service;
    }
    template <class E>
    void Record(E event) {
        dispatcher.AddListener(event, Listener(this, [this, event](const Event&) { sent.push_back(EventKey(event)); }));
    }

    Ref<ServiceRoot> root;
    Dispatcher dispatcher;
    std::unique_ptr<Injector> injector;
    std::vector<EventKey> sent;
};

}  // namespace dustline
