#pragma once

namespace dustline {
namespace detail {
void AtEndOfRun(void* holder, void (*reset)(void*));
}

/// Destroys every `PerRun` value, the newest first. The engine calls it as it shuts down.
void EndRun();

/// A process-wide value that is made on first use and destroyed when the engine shuts down, so that the next
/// engine in the same process starts afresh. Declare it at namespace scope or as a static member.
template <class T>
class PerRun {
public:
    constexpr PerRun() = default;
    PerRun(const PerRun&) = delete;
    PerRun& operator=(const PerRun&) = delete;

    T& operator*() {
        if (!value_) {
            value_ = new T();
            detail::AtEndOfRun(this, [](void* holder) {
                T*& value = static_cast<PerRun*>(holder)->value_;
                delete value;
                value = nullptr;
            });
        }
        return *value_;
    }
    T* operator->() { return &**this; }
    /// Null before the first use. For destructors, which may run after the value has gone.
    T* IfCreated() const { return value_; }

private:
    T* value_ = nullptr;
};

}  // namespace dustline
