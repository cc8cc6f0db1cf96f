#pragma once
// EnumTraits: name <-> value tables for the enumerations that appear in data and saved keys.
//
// Each enumeration specialises EnumTraits with its type name and a small constexpr table of
// (value, name) pairs, in declaration order:
//
//   template <> struct EnumTraits<ItemType> {
//       static constexpr std::string_view typeName = "ItemType";
//       static constexpr std::array<EnumEntry<ItemType>, 2> entries{{
//           {ItemType::TimeWarp, "TimeWarp"}, {ItemType::Boost, "Boost"}}};
//   };
//
// Then ToString(value), ParseEnumName<E>(text) and ParseEnum<E>(text) work for it. Table cells
// name values with exact case or give their number; saved keys are built from the names.

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumTraits;

// An enumeration that has a name table.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::typeName;
    EnumTraits<E>::entries;
};

// The enumeration's type name ("BoostType"), as messages print it.
template <NamedEnum E>
constexpr std::string_view EnumTypeName() {
    return EnumTraits<E>::typeName;
}

// The value's name, or empty when the value has none.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumTraits<E>::entries) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return {};
}

// The value's name; a value without a name prints as its number.
template <NamedEnum E>
std::string ToString(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) {
        return std::string(name);
    }
    return std::to_string(static_cast<long long>(value));
}

// True when the value is one of the named values.
template <NamedEnum E>
constexpr bool IsDefined(E value) {
    return !EnumName(value).empty();
}

namespace enum_detail {
constexpr char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}
}  // namespace enum_detail

// The value named `text` (exact case unless `ignoreCase`), or nothing.
template <NamedEnum E>
constexpr std::optional<E> ParseEnumName(std::string_view text, bool ignoreCase = false) {
    for (const auto& entry : EnumTraits<E>::entries) {
        if (ignoreCase ? enum_detail::EqualsIgnoreCase(entry.name, text) : entry.name == text) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// The value named `text` (exact case) or numbered `text` in decimal, or nothing. Only named
// values are accepted: a number that names no value is refused like an unknown name.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    if (auto byName = ParseEnumName<E>(text)) {
        return byName;
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    for (const auto& entry : EnumTraits<E>::entries) {
        if (static_cast<long long>(entry.value) == number) {
            return entry.value;
        }
    }
    return std::nullopt;
}
