#pragma once

#include <any>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace dustline {

/// What kind of event it is: a value of any enum, or a text.
class EventKey {
public:
    template <class E>
    requires std::is_enum_v<E> EventKey(E value) : type_(&typeid(E)), value_(static_cast<int>(value)) {}
    EventKey(const char* text) : text_(text) {}
    EventKey(std::string text) : text_(std::move(text)) {}

    bool operator==(const EventKey& other) const;

private:
    const std::type_info* type_ = nullptr;
    int value_ = 0;
    std::string text_;
};

[[noreturn]] void RaiseWrongPayload(const std::type_info& wanted, const std::type_info& found);

struct Event {
    EventKey key;
    std::any data;  // the payload, if any; scene objects travel as `Ref`s

    bool HasData() const { return data.has_value(); }
    /// Null unless the payload is of exactly that type.
    template <class T>
    const T* TryData() const {
        return std::any_cast<T>(&data);
    }
    /// Raises an error unless the payload is of exactly that type.
    template <class T>
    const T& Data() const {
        if (const T* value = TryData<T>()) return *value;
        RaiseWrongPayload(typeid(T), data.type());
    }
};

/// Sent on a context's dispatcher once its bindings and its scene's mediators are in place.
enum class ContextEvent { Start };

}  // namespace dustline
