#pragma once
// NamedEnum: an enumeration whose values have names, for keys and texts that use the name
// ("BestScore", "Boost_x2").
//
// Convention: next to the enumeration, declare a free function found by argument-dependent
// lookup that gives the value's name,
//     enum class BoostType { Boost_x2, ... };
//     std::string_view EnumName(BoostType value);
// and LocalSave, SaveKeys and Format accept values of that enumeration wherever a key or a text
// argument is expected. The name must stay valid for the whole run (a literal or a table).

#include <concepts>
#include <string_view>
#include <type_traits>

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { EnumName(value) } -> std::convertible_to<std::string_view>;
};
