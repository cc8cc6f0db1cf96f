/*
 * Converts between civil date fields, a count of seconds since 1970-01-01 and en-US text.
 * Arithmetic goes through the seconds: AddDays and AddSeconds flatten the fields, add, and rebuild
 * them, so carries across months and years need no code of their own. Parsing walks a Reader over
 * the text and checks the finished fields with IsValid. No zone is stored; Now simply feeds local
 * milliseconds into the same conversion.
 */
#include "game/framework/DateTime.h"

#include <charconv>

#include "engine/core/Clock.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last, where it shifts no other month.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 makes the division round down for negative years (-1 gives era -1, not 0),
    // which keeps yoe in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // 153 days per five months reproduces the 31/30 pattern from March on: 1 April gives (153 * 1
    // + 2) / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01.
    // For that date era is 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. On an era's last day, 146096 - 100 + 4 - 1 =
    // 145999 gives year 399, where a plain division would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March: 0 is March, 9 is December, 10 is January.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Rounds toward negative infinity, where plain division rounds toward zero: -1 / 86400 gives -1,
// so a moment before 1970 lands on the day before.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void AppendNumber(std::string& out, int value, int minDigits) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    for (int n = static_cast<int>(res.ptr - buf); n < minDigits; ++n) {
        out.push_back('0');
    }
    out.append(buf, res.ptr);
}

// A small cursor over the text being parsed.
struct Reader {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    void SkipBlanks() {
        while (!AtEnd() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) {
            ++pos;
        }
    }
    bool Take(char c) {
        if (!AtEnd() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // 1 to `maxDigits` decimal digits.
    std::optional<int> Number(int maxDigits) {
        int value = 0;
        int count = 0;
        while (!AtEnd() && text[pos] >= '0' && text[pos] <= '9') {
            // A digit too many fails the whole number instead of ending it, so "123/" is not read
            // as 12. The limit also keeps value far from overflow.
            if (++count > maxDigits) {
                return std::nullopt;
            }
            value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        if (count == 0) {
            return std::nullopt;
        }
        return value;
    }
};

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    // Never negative thanks to FloorDiv: -1 second gives day -1 and rest 86399, which is
    // 1969-12-31 23:59:59.
    const std::int64_t rest = seconds - days * kSecondsPerDay;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

DateTime DateTime::Now() {
    return FromUnixSeconds(FloorDiv(engine::Clock::NowLocalMilliseconds(), 1000));
}

DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::Yesterday() {
    return Today().AddDays(-1);
}

std::int64_t DateTime::ToUnixSeconds() const {
    return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::AddDays(int days) const {
    return AddSeconds(static_cast<std::int64_t>(days) * kSecondsPerDay);
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    return FromUnixSeconds(ToUnixSeconds() + seconds);
}

std::int64_t DateTime::WholeDaysBetween(const DateTime& from, const DateTime& to) {
    // Two midnights give the exact number of calendar days, but 23:00 to 01:00 the next day gives
    // 0.
    return (to.ToUnixSeconds() - from.ToUnixSeconds()) / kSecondsPerDay;
}

bool DateTime::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside the table gives 0 days instead of an index out of bounds.
    if (m < 1 || m > 12) {
        return 0;
    }
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

std::string DateTime::ToText() const {
    std::string out;
    out.reserve(24);
    AppendNumber(out, month, 1);
    out.push_back('/');
    AppendNumber(out, day, 1);
    out.push_back('/');
    AppendNumber(out, year, 4);
    out.push_back(' ');
    // Hours 0 and 12 are both written as 12, told apart by AM and PM; 15 becomes 3.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    AppendNumber(out, hour12, 1);
    out.push_back(':');
    AppendNumber(out, minute, 2);
    out.push_back(':');
    AppendNumber(out, second, 2);
    out.append(hour < 12 ? " AM" : " PM");
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Reader r{text};
    DateTime t;
    r.SkipBlanks();
    auto month = r.Number(2);
    if (!month || !r.Take('/')) {
        return std::nullopt;
    }
    auto day = r.Number(2);
    if (!day || !r.Take('/')) {
        return std::nullopt;
    }
    // One to four digits are taken literally: "26" is the year 26, with no century added.
    auto year = r.Number(4);
    if (!year) {
        return std::nullopt;
    }
    t.year = *year;
    t.month = *month;
    t.day = *day;
    r.SkipBlanks();
    // A date alone keeps the default time, midnight.
    if (!r.AtEnd()) {
        auto hour = r.Number(2);
        if (!hour || !r.Take(':')) {
            return std::nullopt;
        }
        auto minute = r.Number(2);
        if (!minute) {
            return std::nullopt;
        }
        int second = 0;
        if (r.Take(':')) {
            auto s = r.Number(2);
            if (!s) {
                return std::nullopt;
            }
            second = *s;
        }
        r.SkipBlanks();
        int hour24 = *hour;
        if (!r.AtEnd()) {
            // Two characters must remain before the second one is read.
            if (r.text.size() - r.pos < 2 || Upper(r.text[r.pos + 1]) != 'M') {
                return std::nullopt;
            }
            const char designator = Upper(r.text[r.pos]);
            if ((designator != 'A' && designator != 'P') || *hour < 1 || *hour > 12) {
                return std::nullopt;
            }
            // The remainder turns 12 into 0 first, so 12 AM is 0, 12 PM is 12 and 3 PM is 15.
            hour24 = *hour % 12 + (designator == 'P' ? 12 : 0);
            r.pos += 2;
            r.SkipBlanks();
        }
        t.hour = hour24;
        t.minute = *minute;
        t.second = second;
    }
    // Leftover text fails here, as do fields that were read but do not exist, such as 2/30 or hour
    // 24.
    if (!r.AtEnd() || !t.IsValid()) {
        return std::nullopt;
    }
    return t;
}
