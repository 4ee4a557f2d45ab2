#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Routine.h"
#include "mvc/ContextRoot.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"

namespace dustline {

/// One action, made anew for each event that it is bound to. An error in it is logged and ends its sequence.
class Command : public Injectable, public std::enable_shared_from_this<Command> {
public:
    virtual void Execute() = 0;

protected:
    /// The context's.
    Inject<Dispatcher> dispatcher{this};
    Inject<ContextRoot> contextRoot{this};
    /// The event that it answers.
    Event event{ContextEvent::Start, {}};

    void Dispatch(const EventKey& key, std::any data = {}) { dispatcher->Dispatch(key, std::move(data)); }
    /// Runs a routine on the context's root. The command lives at least until the routine ends.
    RoutineHandle Run(Routine routine);

    /// Holds the command open: it lives on after `Execute`, and its sequence waits, until `Release` or `Fail`.
    void Retain() { retained_ = true; }
    void Release() { Finish(true); }
    /// Releases it, and drops the rest of its sequence.
    void Fail() { Finish(false); }

private:
    friend class Context;
    void Finish(bool succeeded);

    bool retained_ = false;
    bool failed_ = false;
    std::function<void()> onFinished_;  // set while it is held open
};

}  // namespace dustline
