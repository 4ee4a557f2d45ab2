#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// Names of the values of an `enum class` that counts up from 0 without gaps.
namespace dustline {
namespace detail {

template <auto Value>
constexpr std::string_view EnumeratorName() {
    // The compiler spells a named value "Value = Type::Name" and any other "Value = (Type)7".
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("Value = ") + 8);
    text = text.substr(0, text.find_first_of(";]"));
    text.remove_prefix(text.find_last_of(":)") + 1);
    return text.front() >= '0' && text.front() <= '9' ? std::string_view() : text;
}

template <class E, int Count = 0>
constexpr int CountEnumerators() {
    if constexpr (EnumeratorName<static_cast<E>(Count)>().empty()) {
        return Count;
    } else {
        return CountEnumerators<E, Count + 1>();
    }
}

template <class E, int... Values>
constexpr auto EnumeratorNames(std::integer_sequence<int, Values...>) {
    return std::array<std::string_view, sizeof...(Values)>{EnumeratorName<static_cast<E>(Values)>()...};
}

}  // namespace detail

template <class E>
inline constexpr int kEnumCount = detail::CountEnumerators<E>();

template <class E>
inline constexpr auto kEnumNames = detail::EnumeratorNames<E>(std::make_integer_sequence<int, kEnumCount<E>>());

template <class E>
constexpr bool IsNamed(E value) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) < kEnumCount<E>;
}

/// Empty for a value without a name.
template <class E>
constexpr std::string_view EnumName(E value) {
    return IsNamed(value) ? kEnumNames<E>[static_cast<std::size_t>(value)] : std::string_view();
}

template <class E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (int value = 0; value < kEnumCount<E>; ++value) {
        if (kEnumNames<E>[value] == name) return static_cast<E>(value);
    }
    return std::nullopt;
}

}  // namespace dustline
