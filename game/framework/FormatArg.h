#pragma once
// FormatArg: one argument of a composite format ("{0} of {1}"), holding the value with its
// type so it is written the way that type writes itself: whole numbers in decimal, doubles
// with 15 significant digits, floats with 7, bools "True"/"False", texts as they are and
// named enumerations by name.
//
// It is a call argument only: a text argument is viewed, not copied, so a FormatArg must not
// outlive the expression it was built in.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "game/framework/EnumName.h"

class FormatArg {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        FormatArg(T value) {  // NOLINT: implicit on purpose, call sites read Format("{0}", 3)
        if constexpr (std::is_signed_v<T>) {
            value_ = static_cast<std::int64_t>(value);
        } else {
            value_ = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(bool value) : value_(value) {}
    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string_view(value ? value : "")) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}
    template <HasEnumName E>
    FormatArg(E value) {
        // A name returned by value is kept; a view into a static name table is only viewed.
        if constexpr (std::is_same_v<decltype(EnumName(value)), std::string>) {
            value_ = EnumText(value);
        } else if (std::string_view name(EnumName(value)); !name.empty()) {
            value_ = name;
        } else {
            value_ = EnumText(value);  // no name: its number
        }
    }

    // The value's text; `format` is a number pattern such as "#0.0" ("" for the default
    // text). Texts and bools ignore the format.
    std::string ToText(std::string_view format = {}) const;

private:
    std::variant<std::int64_t, std::uint64_t, double, float, bool, std::string_view, std::string>
        value_;
};
