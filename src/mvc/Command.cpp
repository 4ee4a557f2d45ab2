#include "mvc/Command.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"

namespace dustline {
namespace {

// An error in a command's routine ends the command as one in `Execute` does.
Routine FailOnError(Routine routine, std::weak_ptr<Command> command, std::function<void(Command&)> fail) {
    try {
        co_await routine;
    } catch (const std::exception& error) {
        const std::shared_ptr<Command> failed = command.lock();
        Log::Error("{}: {}", failed ? TypeName(typeid(*failed)) : std::string("a command"), error.what());
        if (failed) fail(*failed);
    }
}

}  // namespace

RoutineHandle Command::Run(Routine routine) {
    std::shared_ptr<Command> self = shared_from_this();
    std::function<void(Command&)> fail = [](Command& command) { command.Fail(); };
    return Routines::Start(*contextRoot, FailOnError(std::move(routine), self, std::move(fail)), self);
}

void Command::Finish(bool succeeded) {
    const std::shared_ptr<Command> self = weak_from_this().lock();  // its context may let go of it in `onFinished_`
    retained_ = false;
    failed_ = !succeeded;
    if (std::function<void()> finished = std::exchange(onFinished_, nullptr)) finished();
}

}  // namespace dustline
