#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/scene/Ref.h"

namespace dustline {

class Component;

/// What a routine can `co_await`, besides another routine.
struct Wait {
    enum class Kind { Frame, GameTime, RealTime, EndOfFrame };
    Kind kind;
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}
};

inline Wait NextFrame() { return {Wait::Kind::Frame}; }
inline Wait Seconds(float seconds) { return {Wait::Kind::GameTime, seconds}; }
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealTime, seconds}; }
/// Goes on after this frame has been drawn.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }

/// A function that runs in steps across frames; start it with `Component::Run`.
/// Take arguments by value. g++ 12 destroys a lambda or aggregate temporary inside a `co_await` expression twice,
/// and runs both arms of a `?:` there: put such values in named locals first.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct ReturnToCaller {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept { return finished.promise().caller; }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        ReturnToCaller final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it to its end; an error that it raises is raised in the caller.
    bool await_ready() const noexcept { return false; }
    Handle await_suspend(std::coroutine_handle<> caller) const noexcept {
        handle_.promise().caller = caller;
        return handle_;
    }
    void await_resume() const {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

    Handle GetHandle() const { return handle_; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}

    bool Running() const;
    void Stop() const;

private:
    std::uint64_t id_ = 0;
};

namespace Routines {

/// Runs the routine up to its first wait. `keepAlive` is held until the routine has ended.
RoutineHandle Start(Component& owner, Routine routine, std::shared_ptr<void> keepAlive = nullptr);
void StopAll(const Component& owner);

// For the engine's loop.
void Step();
void StepEndOfFrame();
void Clear();

}  // namespace Routines
}  // namespace dustline
