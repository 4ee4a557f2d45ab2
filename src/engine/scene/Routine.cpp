/*
 * Runs coroutines in steps across frames, each on behalf of an owning component. `Start` files a
 * `RoutineState` under a new id and resumes it at once; when the coroutine awaits a `Wait`,
 * `await_suspend` finds that state through `state->current` and notes when to go on. `Step` and
 * `StepEndOfFrame` then resume those whose wait is over. Finishing, stopping and losing the owner
 * all lead to `Remove`, which destroys the coroutine.
 */
#include "engine/scene/Routine.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

// Clock values read at the start of a frame carry rounding; a wait that is due within this is due.
constexpr double kTimeSlack = 1e-5;  // s

struct RoutineState {
    RoutineState(std::uint64_t id, const Component& owner, Routine&& routine, std::shared_ptr<void> keepAlive)
        : id(id), owner(const_cast<Component*>(&owner)), routine(std::move(routine)), keepAlive(std::move(keepAlive)) {}

    std::uint64_t id;
    Ref<Component> owner;
    Routine routine;
    std::shared_ptr<void> keepAlive;
    // May belong to a routine nested inside `routine`, since the innermost one is what waits.
    std::coroutine_handle<> next;  // what goes on when the wait is over
    Wait wait{Wait::Kind::Frame};
    double dueAt = 0;  // s, on the wait's clock
    std::int64_t suspendedFrame = 0;
    bool waiting = false;  // set by the wait that suspended it
    bool inside = false;   // being resumed right now
    bool stopped = false;
};

struct State {
    std::map<std::uint64_t, std::unique_ptr<RoutineState>> routines;  // by id, so in the order they started
    std::uint64_t nextId = 1;
    // Null unless a routine is being resumed.
    RoutineState* current = nullptr;
};

PerRun<State> state;

void Remove(std::uint64_t id) {
    const auto found = state->routines.find(id);
    if (found == state->routines.end()) return;
    // Taken out first: destroying its frames may stop other routines.
    auto node = state->routines.extract(found);
}

// A coroutine must not be destroyed while it runs, so one that is stopped from inside is only
// marked; `Resume` removes it when control comes back.
void Stop(RoutineState& routine) {
    routine.stopped = true;
    if (!routine.inside) Remove(routine.id);
}

void Resume(RoutineState& routine) {
    // A routine may start another: if 1 starts 2, `current` goes from 1 to 2 and must return to 1
    // for the next wait of 1.
    RoutineState* const outer = state->current;
    state->current = &routine;
    routine.inside = true;
    routine.waiting = false;
    routine.next.resume();
    routine.inside = false;
    state->current = outer;

    // Asks the outermost routine, not `next`. A nested routine's error is raised in its caller
    // first, and arrives here only if nobody catches it.
    const Routine::Handle top = routine.routine.GetHandle();
    if (top.done()) {
        if (const std::exception_ptr error = top.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& raised) {
                Log::Error("{}", raised.what());
            }
        }
        Remove(routine.id);
    } else if (routine.stopped || !routine.waiting) {
        // Neither done nor waiting means that it suspended on something other than a `Wait`, so
        // nothing would ever resume it.
        Remove(routine.id);
    }
}

/// Whether the routine's owner can still run it; ends it otherwise.
bool OwnerLives(RoutineState& routine) {
    const Component* owner = routine.owner.Get();
    // An inactive owner ends the routine for good; activating it again does not bring the routine
    // back.
    if (owner && owner->Owner().Active()) return true;
    Stop(routine);
    return false;
}

bool Due(const RoutineState& routine) {
    // A wait never ends in the frame it began, so even `Seconds(0)` lasts until a later frame.
    if (routine.suspendedFrame >= Time::FrameCount()) return false;
    switch (routine.wait.kind) {
        case Wait::Kind::Frame: return true;
        // With `dueAt` 2.0, a clock at 1.999995 is due, and one at 1.99998 is not.
        case Wait::Kind::GameTime: return Time::ExactNow() + kTimeSlack >= routine.dueAt;
        case Wait::Kind::RealTime: return Time::RealNow() + kTimeSlack >= routine.dueAt;
        case Wait::Kind::EndOfFrame: return false;
    }
    return false;
}

template <class Select>
void ResumeWhere(Select select) {
    // Resuming may start or remove routines, so ids are gathered first and each is looked up
    // again. Routines started during the pass are not part of it.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, routine] : state->routines) {
        if (select(*routine)) ids.push_back(id);
    }
    for (const std::uint64_t id : ids) {
        const auto found = state->routines.find(id);
        if (found == state->routines.end()) continue;
        RoutineState& routine = *found->second;
        if (routine.stopped || routine.inside || !OwnerLives(routine)) continue;
        // Only held back, not ended. `dueAt` does not move, so a wait can run out meanwhile.
        if (Scenes::IsSuspended(routine.owner->Owner())) continue;
        Resume(routine);
    }
}

RoutineState* Find(std::uint64_t id) {
    const auto found = state->routines.find(id);
    return found == state->routines.end() ? nullptr : found->second.get();
}

}  // namespace

void Wait::await_suspend(std::coroutine_handle<> waiting) const {
    RoutineState* routine = state->current;
    if (!routine) throw Error("A routine waited without being started by Component::Run");
    // `waiting` is the coroutine that wrote the `co_await`, while `routine` is the state of the
    // outermost one around it.
    routine->next = waiting;
    routine->wait = *this;
    routine->waiting = true;
    routine->suspendedFrame = Time::FrameCount();
    if (kind == Kind::GameTime) routine->dueAt = Time::ExactNow() + seconds;
    if (kind == Kind::RealTime) routine->dueAt = Time::RealNow() + seconds;
}

bool RoutineHandle::Running() const {
    // Ids start at 1, so 0 marks a handle that was never given a routine.
    const auto* routine = id_ ? Find(id_) : nullptr;
    // One that was stopped from inside stays in the map until it next suspends or ends.
    return routine && !routine->stopped;
}

void RoutineHandle::Stop() const {
    if (auto* routine = id_ ? Find(id_) : nullptr) dustline::Stop(*routine);
}

namespace Routines {

RoutineHandle Start(Component& owner, Routine routine, std::shared_ptr<void> keepAlive) {
    if (!owner.Alive() || !owner.Owner().Active())
        throw Error("A routine cannot start on \"{}\", which is inactive or destroyed", owner.Name());
    const std::uint64_t id = state->nextId++;
    auto running = std::make_unique<RoutineState>(id, owner, std::move(routine), std::move(keepAlive));
    running->next = running->routine.GetHandle();
    RoutineState& started = *running;
    // Filed before its first step, so that code in that step can already find it by id.
    state->routines.emplace(id, std::move(running));
    // The routine may end in this first step and be removed, so `started` must not be used
    // afterwards. The handle then simply reads as not running.
    Resume(started);
    return RoutineHandle(id);
}

void StopAll(const Component& owner) {
    if (!state.IfCreated()) return;
    std::vector<RoutineState*> owned;
    for (const auto& [id, routine] : state->routines) {
        // Compares ids rather than calling `Get`, which would give null for an owner that is
        // already retired.
        if (routine->owner.Id() == owner.Id()) owned.push_back(routine.get());
    }
    for (RoutineState* routine : owned) dustline::Stop(*routine);
}

void Step() { ResumeWhere(Due); }

void StepEndOfFrame() {
    // Only those that waited before this point; one that waits again goes on at the next frame's end.
    ResumeWhere([](const RoutineState& routine) { return routine.wait.kind == Wait::Kind::EndOfFrame; });
}

// Takes the first entry afresh each time, because destroying one routine may remove others and
// invalidate an iterator.
void Clear() {
    if (!state.IfCreated()) return;
    while (!state->routines.empty()) Remove(state->routines.begin()->first);
}

}  // namespace Routines
}  // namespace dustline
