#pragma once
// NumberText: numbers to and from text the way the game's fixed "en-US" culture writes them.
//
// Built on std::to_chars / std::from_chars only, so the text never depends on the C locale,
// the iostream locale or the device's language: "." is always the decimal separator and there
// are no group separators.
//
// Default text forms (what a value shows when nothing else is asked):
//   double: up to 15 significant digits, no trailing zeros, fixed form for decimal exponents
//           from -5 (exclusive) to 15 (exclusive), otherwise d[.ddd]E+XX / E-XX with at least
//           two exponent digits ("1E+15", "1.5E+20", "1E-05"). Negative zero prints "0" (as the
//           classic desktop runtime does), NaN "NaN", infinities "Infinity" / "-Infinity".
//   float:  the same with 7 significant digits ("1.677722E+07").
//   int64:  plain decimal.
//
// Custom patterns ("#0", "#0.0", "#0.00", "0", "0000"; generally [#...][0...][.[0...][#...]]):
// the value is first reduced to 15 significant digits (7 for a float, exact for integers), then
// the last shown digit is rounded half away from zero: 999.6 "#0" -> "1000", 0.125 "#0.00" ->
// "0.13", -1.5 "#0" -> "-2". A result that rounds to zero has no sign.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class NumberText {
public:
    // ---- default text forms
    static std::string ToText(double value);
    static std::string ToText(float value);
    static std::string ToText(std::int64_t value);
    // The saved form of a double: the default form's layout (fixed below 1E+15, "1.5E+20"
    // above, "NaN", "Infinity"), with the fewest significant digits (up to 17) that read back
    // to exactly the same double. Texts written with 15 digits read as before.
    static std::string ToRoundTripText(double value);
    // The same text written into `out` (its old content replaced, its buffer reused), so a
    // periodic save formats without allocating once the buffer has room.
    static void ToRoundTripText(double value, std::string& out);

    // ---- custom patterns; an unsupported pattern logs an error and gives the default text
    static std::string Format(double value, std::string_view pattern);
    static std::string Format(float value, std::string_view pattern);
    static std::string Format(std::int64_t value, std::string_view pattern);
    // True when `pattern` is one this class understands.
    static bool IsSupportedPattern(std::string_view pattern);

    // ---- parsing (nothing is logged; the caller decides what a failure means)
    // Optional blanks around, optional sign, digits with an optional ".", optional exponent
    // (e/E, optional sign, digits); also "NaN", "Infinity", "-Infinity". At least one mantissa
    // digit is required. Values beyond the double range fail; values below it give zero.
    static std::optional<double> ParseDouble(std::string_view text);
    // Optional blanks around, optional sign, decimal digits; out-of-range values fail.
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
};
