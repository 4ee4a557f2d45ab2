#pragma once

#include "engine/scene/SceneObject.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"

namespace dustline {

class Context;
class MediatorBase;

/// A component that holds scene references and raises events for its mediator. It registers with the context of the
/// nearest root above it, or else with the first context: before that context's start event if it is active by then,
/// otherwise just before its own first frame. Registering fills its `Inject` members and gives it its mediator.
class View : public Component, public Injectable {
public:
    /// Only its mediator listens here.
    Dispatcher dispatcher;

private:
    friend class Context;
    void OnLifeEvent(LifeEvent event) final;
    void Register();

    bool registered_ = false;
    Ref<MediatorBase> mediator_;
};

}  // namespace dustline
