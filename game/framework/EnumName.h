#pragma once
// HasEnumName: an enumeration whose values have names, for keys and texts that use the name
// ("BestScore", "Boost_x2").
//
// Convention: next to the enumeration, declare a free function found by argument-dependent
// lookup that gives the value's name,
//     enum class BoostType { Boost_x2, ... };
//     std::string_view EnumName(BoostType value);
// and LocalSave, SaveKeys and Format accept values of that enumeration wherever a key or a text
// argument is expected. The name must stay valid for the whole run (a literal or a table).
// The enumerations of the reference tables get theirs from their EnumTraits name tables (the
// global EnumName template there), so they plug in without more code. A value without a name
// gives "" there; keys and texts then write its decimal number instead (EnumText).

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

template <class E>
concept HasEnumName = std::is_enum_v<E> && requires(E value) {
    { EnumName(value) } -> std::convertible_to<std::string_view>;
};

// The value's text as keys and texts write it: its name, or its decimal number when it has none
// (a value read back from a damaged slot), so no two such values share an empty key.
template <HasEnumName E>
std::string EnumText(E value) {
    const auto& name = EnumName(value);
    const std::string_view view(name);
    if (!view.empty()) {
        return std::string(view);
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}
