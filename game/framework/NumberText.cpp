/*
 * Converts numbers to text and back by fixed rules, independent of the device's locale. Writing a
 * double goes through sign, significant digits and decimal point position: std::to_chars supplies
 * the digits, then AppendGeneral lays out the default form or PatternText applies a custom
 * pattern. Under a pattern a double is therefore rounded twice, first to its significant digits
 * and then to the pattern's decimals. Reading trims blanks, checks the syntax by hand and leaves
 * the conversion to std::from_chars. Text that does not parse gives std::nullopt, while an
 * unsupported pattern is logged and falls back to the default form.
 */
#include "game/framework/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace {

// Rounding to these counts hides binary noise: 0.1 + 0.2 is written "0.3" at 15 digits, and 0.1f,
// which widens to 0.100000001490116, is written "0.1" at 7.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

// A finite number as sign, significant digits and decimal point position:
// value = 0.d1 d2 d3 ... x 10^scale. Zero has no digits. Trailing zeros are dropped.
struct Decimal {
    // 1234.5 is digits "12345" with scale 4; 0.05 is digits "5" with scale -1.
    bool negative = false;
    std::string digits;
    int scale = 0;
};

enum class Special { None, NaN, PositiveInfinity, NegativeInfinity };

// Has to run before a value is turned into digits, because NaN and the infinities have none to
// scan.
Special Classify(double value) {
    if (std::isnan(value)) {
        return Special::NaN;
    }
    if (std::isinf(value)) {
        return value > 0 ? Special::PositiveInfinity : Special::NegativeInfinity;
    }
    return Special::None;
}

// ParseDouble compares against these exact spellings, so a special value that was written reads
// back.
const char* SpecialText(Special s) {
    switch (s) {
        case Special::NaN:
            return "NaN";
        case Special::PositiveInfinity:
            return "Infinity";
        case Special::NegativeInfinity:
            return "-Infinity";
        case Special::None:
            break;
    }
    return "";
}

// The scale counts from the front of the digits, so dropping zeros at the end leaves it valid.
// When no digit remains the value is zero, and its scale is reset so that zero has a single form.
void DropTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.scale = 0;
    }
}

// Asks ToDecimal for the fewest significant digits that read back to the same double.
constexpr int kShortest = 0;

// A Decimal whose digits sit in a fixed buffer (at most 17 of a double), so making one and
// writing it out allocates nothing.
struct ShortDecimal {
    bool negative = false;
    char digits[24] = {};
    int count = 0;
    int scale = 0;
    // Points into this object's own buffer, so the view must not outlive it.
    std::string_view view() const { return {digits, static_cast<size_t>(count)}; }
};

// `value` (finite) correctly rounded to `precision` significant digits (or kShortest).
ShortDecimal ToShortDecimal(double value, int precision) {
    ShortDecimal d;
    // signbit also reports -0.0, which a comparison with zero would miss; both layouts leave the
    // sign out when there are no digits.
    d.negative = std::signbit(value);
    if (value == 0.0) {
        return d;
    }
    // Room for the longest form requested here: a sign, 17 digits, the point and an exponent such
    // as e-308.
    char buf[64];
    // Scientific form "-d.ddde+XX", with precision - 1 digits after the point.
    auto res = precision == kShortest
                   ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific)
                   : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                   precision - 1);
    const char* p = buf;
    if (*p == '-') {
        ++p;
    }
    while (p < res.ptr && *p != 'e') {
        if (*p != '.' && d.count < static_cast<int>(sizeof d.digits)) {
            d.digits[d.count++] = *p;
        }
        ++p;
    }
    int exponent = 0;
    // `p` stands on the 'e'. from_chars reads a minus sign but not a plus, so the plus is stepped
    // over.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
    // The scientific form has one digit before the point and this form has none, hence the extra
    // one: 1.2345e+03 becomes "12345" with scale 4.
    d.scale = exponent + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0') {
        --d.count;
    }
    if (d.count == 0) {
        d.scale = 0;
    }
    return d;
}

Decimal ToDecimal(double value, int precision) {
    const ShortDecimal s = ToShortDecimal(value, precision);
    Decimal d;
    d.negative = s.negative;
    d.digits.assign(s.view());
    d.scale = s.scale;
    return d;
}

Decimal ToDecimal(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic avoids overflow: the smallest int64 gives
    // 9223372036854775808, which int64 cannot hold.
    std::uint64_t magnitude =
        d.negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
    d.digits.assign(buf, res.ptr);
    // Set before the trailing zeros go, because they count towards the position of the point: 1200
    // ends as "12" with scale 4.
    d.scale = static_cast<int>(d.digits.size());
    if (magnitude == 0) {
        d.digits.clear();
        d.scale = 0;
    }
    DropTrailingZeros(d);
    return d;
}

// Appends the general ("G") form of a decimal (digits without trailing zeros, value
// 0.digits x 10^scale) with `precision` significant digits at most.
void AppendGeneral(bool negative, std::string_view digits, int scale, int precision,
                   std::string& out) {
    if (digits.empty()) {
        out.push_back('0');  // negative zero included
        return;
    }
    if (negative) {
        out.push_back('-');
    }
    const int exponent = scale - 1;
    const int count = static_cast<int>(digits.size());
    // At precision 15, 123456789012345 (exponent 14) stays plain and 1e15 becomes "1E+15"; 0.0001
    // stays plain and 0.00001 becomes "1E-05". The precision only selects the layout here, it does
    // not cut digits.
    if (exponent >= precision || exponent < -4) {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits.substr(1));
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            out.push_back('0');
        }
        char buf[8];
        auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
        out.append(buf, res.ptr);
        return;
    }
    if (scale <= 0) {
        // The negative scale is the number of zeros after the point: "1" with scale -3 gives
        // 0.0001.
        out.append("0.");
        out.append(static_cast<size_t>(-scale), '0');
        out.append(digits);
        return;
    }
    // The digits end at or before the point, so the dropped zeros are put back: "12" with scale 4
    // gives 1200.
    if (count <= scale) {
        out.append(digits);
        out.append(static_cast<size_t>(scale - count), '0');
        return;
    }
    out.append(digits.substr(0, static_cast<size_t>(scale)));
    out.push_back('.');
    out.append(digits.substr(static_cast<size_t>(scale)));
}

std::string GeneralText(const Decimal& d, int precision) {
    std::string out;
    AppendGeneral(d.negative, d.digits, d.scale, precision, out);
    return out;
}

// A parsed custom pattern: [#...][0...][.[0...][#...]].
struct Pattern {
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Consumes the placeholders in one fixed order, so "0.0#" yields one integer digit, at least one
// decimal and at most two. Anything out of order, such as the comma in "#,##0", stops the scan
// early and the pattern is refused. A leading '#' is accepted but demands no digit: "#.##" writes
// 0.5 as ".5".
std::optional<Pattern> ParsePattern(std::string_view text) {
    Pattern p;
    size_t i = 0;
    int placeholders = 0;
    while (i < text.size() && text[i] == '#') {
        ++i;
        ++placeholders;
    }
    while (i < text.size() && text[i] == '0') {
        ++i;
        ++placeholders;
        ++p.minIntegerDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] == '0') {
            ++i;
            ++placeholders;
            ++p.minDecimals;
            ++p.maxDecimals;
        }
        while (i < text.size() && text[i] == '#') {
            ++i;
            ++placeholders;
            ++p.maxDecimals;
        }
    }
    // The placeholder count refuses the empty text and a lone ".", which the scan itself reads to
    // the end.
    if (i != text.size() || placeholders == 0) {
        return std::nullopt;
    }
    return p;
}

// Keeps `keep` digits, rounding the first dropped digit half away from zero.
void RoundDigits(Decimal& d, int keep) {
    // `keep` may be negative: 0.0004 at two decimals gives -1, so the first dropped digit is an
    // implied zero and the result is zero. With `keep` 0 the first digit still decides: 0.006 at
    // two decimals becomes 0.01.
    const int count = static_cast<int>(d.digits.size());
    if (keep < 0) {
        d.digits.clear();
    } else if (keep < count) {
        const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
        d.digits.resize(static_cast<size_t>(keep));
        if (up) {
            // Carries past the nines, which would become trailing zeros and so are cut off: 1.299
            // at two decimals keeps "129", shortens it to "12" and raises it to "13", that is 1.3.
            int i = keep;
            while (i > 0 && d.digits[static_cast<size_t>(i - 1)] == '9') {
                --i;
            }
            d.digits.resize(static_cast<size_t>(i));
            if (i > 0) {
                d.digits.back()++;
            } else {
                // Every kept digit was a nine, so the value gains a place: 9.99 at one decimal
                // becomes "1" with scale 2, which is 10.
                d.digits.assign(1, '1');
                d.scale++;
            }
        }
    }
    DropTrailingZeros(d);
}

std::string PatternText(Decimal d, const Pattern& p) {
    // The digits up to the cut are those before the point plus the allowed decimals. 2.675 under
    // "0.00" arrives as "2675" with scale 1, keeps three digits and gives 2.68, although the
    // binary value lies slightly below 2.675.
    RoundDigits(d, d.scale + p.maxDecimals);
    const int count = static_cast<int>(d.digits.size());
    auto digitAt = [&](int index) {
        // Positions outside the stored digits are zeros: before the start for values such as 0.05,
        // past the end for dropped trailing zeros.
        return index >= 0 && index < count ? d.digits[static_cast<size_t>(index)] : '0';
    };
    std::string out;
    // Tested after rounding, so -0.001 under "0.00" is written "0.00" without a minus.
    if (d.negative && !d.digits.empty()) {
        out.push_back('-');
    }
    const int integerDigits = d.scale > 0 ? d.scale : 0;
    for (int i = integerDigits; i < p.minIntegerDigits; ++i) {
        out.push_back('0');
    }
    for (int i = 0; i < integerDigits; ++i) {
        out.push_back(digitAt(i));
    }
    std::string decimals;
    for (int i = 0; i < p.maxDecimals; ++i) {
        decimals.push_back(digitAt(d.scale + i));
    }
    // Only the optional decimals may go: under "0.0#", 2 is written "2.0". If none are left, the
    // point is omitted as well.
    while (static_cast<int>(decimals.size()) > p.minDecimals && decimals.back() == '0') {
        decimals.pop_back();
    }
    if (!decimals.empty()) {
        out.push_back('.');
        out.append(decimals);
    }
    return out;
}

bool IsBlank(char c) {
    // The range covers tab, line feed, vertical tab, form feed and carriage return. Unlike
    // std::isspace this ignores the locale and accepts negative char values.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Significant digits of integer and fraction digits, without leading or trailing zeros.
std::string SignificantDigits(std::string_view integer, std::string_view fraction) {
    // The point's position is lost here ("0012" and "3400" give "1234"), so results are comparable
    // only between numbers of equal magnitude.
    std::string digits(integer);
    digits.append(fraction);
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return {};
    }
    digits.erase(0, first);
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// Digits of the largest double at 15 significant digits (x 10^308).
constexpr std::string_view kLargestText = "179769313486232";

std::optional<Pattern> PatternOrLog(std::string_view pattern) {
    auto parsed = ParsePattern(pattern);
    if (!parsed) {
        engine::Log::Error("NumberText: unsupported number pattern \"" + std::string(pattern) +
                           "\"");
    }
    return parsed;
}

// A double (or a widened float) at `precision` significant digits: the default text form, or
// through `pattern` when one is given. An unsupported pattern is logged and gives the default.
std::string FloatingText(double value, int precision, std::string_view pattern) {
    std::optional<Pattern> parsed;
    // Parsed before the special values are handled, so a bad pattern is logged even when the value
    // is NaN. NaN and the infinities then ignore the pattern.
    if (!pattern.empty()) {
        parsed = PatternOrLog(pattern);
    }
    if (Special s = Classify(value); s != Special::None) {
        return SpecialText(s);
    }
    const Decimal d = ToDecimal(value, precision);
    return parsed ? PatternText(d, *parsed) : GeneralText(d, precision);
}

}  // namespace

std::string NumberText::ToText(double value) {
    return FloatingText(value, kDoubleDigits, {});
}

std::string NumberText::ToRoundTripText(double value) {
    std::string out;
    ToRoundTripText(value, out);
    return out;
}

void NumberText::ToRoundTripText(double value, std::string& out) {
    out.clear();
    if (Special s = Classify(value); s != Special::None) {
        out.append(SpecialText(s));
        return;
    }
    // The layout's switch to the exponent form stays at 15 digits, as in the default form.
    const ShortDecimal d = ToShortDecimal(value, kShortest);
    // All the shortest digits are written, so 0.1 + 0.2 gives "0.30000000000000004" here where
    // ToText gives "0.3".
    AppendGeneral(d.negative, d.view(), d.scale, kDoubleDigits, out);
}

std::string NumberText::ToText(float value) {
    return FloatingText(static_cast<double>(value), kFloatDigits, {});
}

std::string NumberText::ToText(std::int64_t value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string NumberText::Format(double value, std::string_view pattern) {
    return FloatingText(value, kDoubleDigits, pattern);
}

std::string NumberText::Format(float value, std::string_view pattern) {
    return FloatingText(static_cast<double>(value), kFloatDigits, pattern);
}

std::string NumberText::Format(std::int64_t value, std::string_view pattern) {
    if (pattern.empty()) {
        return ToText(value);
    }
    auto parsed = PatternOrLog(pattern);
    if (!parsed) {
        return ToText(value);
    }
    // The digits come straight from the integer: through a double, 9007199254740993 would lose its
    // last digit.
    return PatternText(ToDecimal(value), *parsed);
}

bool NumberText::IsSupportedPattern(std::string_view pattern) {
    // False for an empty pattern, which Format nevertheless takes as a request for the default
    // form.
    return ParsePattern(pattern).has_value();
}

std::optional<double> NumberText::ParseDouble(std::string_view text) {
    text = Trim(text);
    // The match is exact: "nan" and "+Infinity" go on to the digit scan and are refused there.
    if (text == "NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == "Infinity") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == "-Infinity") {
        return -std::numeric_limits<double>::infinity();
    }
    bool negative = false;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // The sign is held back and applied at the end, since from_chars takes no plus and the
        // range handling below works on magnitudes.
        negative = text[i] == '-';
        ++i;
    }
    // Normalised copy for from_chars: digits, an optional ".", digits, an optional exponent.
    std::string core;
    const size_t integerStart = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    const size_t integerCount = i - integerStart;
    size_t fractionStart = i;
    size_t fractionCount = 0;
    if (i < text.size() && text[i] == '.') {
        fractionStart = ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        fractionCount = i - fractionStart;
    }
    // One digit on either side of the point is enough: "5." and ".5" are read, "." is not.
    if (integerCount + fractionCount == 0) {
        return std::nullopt;
    }
    // ".5" is passed on as "0.5", and "5." as "5".
    core.append(integerCount ? text.substr(integerStart, integerCount) : "0");
    if (fractionCount) {
        core.push_back('.');
        core.append(text.substr(fractionStart, fractionCount));
    }
    // Decimal exponent of the first significant digit (saturated), to tell overflow from
    // underflow when the value does not fit.
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        const size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            // Further digits are consumed but no longer added, so a very long exponent cannot
            // overflow; the value stays below 10^10.
            if (exponent < 1'000'000'000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
        }
        if (i == exponentStart) {
            return std::nullopt;
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
        core.push_back('e');
        core.append(std::to_string(exponent));
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    double value = 0.0;
    auto res = std::from_chars(core.data(), core.data() + core.size(), value);
    // from_chars reports this for too large and too small alike and leaves `value` unchanged, so
    // the case is worked out from the text.
    if (res.ec == std::errc::result_out_of_range) {
        // Position of the first non-zero digit relative to the decimal point.
        std::string_view digits = text.substr(integerStart, integerCount);
        long long magnitude = 0;
        size_t lead = digits.find_first_not_of('0');
        if (lead != std::string_view::npos) {
            // Counts as Decimal's scale does: "123.4" gives 3 and "0.05" gives -1.
            magnitude = static_cast<long long>(digits.size() - lead);
        } else {
            std::string_view fraction = text.substr(fractionStart, fractionCount);
            size_t first = fraction.find_first_not_of('0');
            magnitude = first == std::string_view::npos ? 0 : -static_cast<long long>(first);
        }
        // "1e-400" sums to -399 and reads as zero, while "1e400" sums to 401 and is refused. The
        // largest double has the sum 309, so only there do the digits have to be compared.
        if (magnitude + exponent <= 0) {
            value = 0.0;  // below the smallest double
        } else if (magnitude + exponent == 309 &&
                   SignificantDigits(text.substr(integerStart, integerCount),
                                     text.substr(fractionStart, fractionCount)) <= kLargestText) {
            // The largest double written with 15 digits, 1.79769313486232E+308, lies just
            // above it: read it back as the largest double rather than refuse our own text.
            value = std::numeric_limits<double>::max();
        } else {
            // "1.8E+308" also sums to 309 but ends here, because "18" sorts after kLargestText.
            return std::nullopt;  // beyond the largest double
        }
    } else if (res.ec != std::errc() || res.ptr != core.data() + core.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::int64_t> NumberText::ParseInt64(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a plus, so it is removed; the check after it keeps "+-5" from
    // reading as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '-')) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses values beyond int64 and text with anything left over, such as "12.0".
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> NumberText::ParseInt(std::string_view text) {
    auto wide = ParseInt64(text);
    // Compared in 64 bits before narrowing, so 2147483648 is refused instead of wrapping.
    if (!wide || *wide < std::numeric_limits<int>::min() ||
        *wide > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*wide);
}
