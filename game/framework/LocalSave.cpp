/*
 * Typed reads and writes pass straight to engine::Prefs, and doubles, time stamps and dates are
 * kept there as text. Their readers share one path: an absent key gives the default, otherwise
 * StoredText fetches the text, a parser checks it, and a failure is logged. GetDouble,
 * GetTimeStamp and GetDate then hand back an empty optional, while GetAmount and the range readers
 * substitute a usable value. A substitute is only returned, not written back, so a bad entry is
 * reported on each read until its key is set again.
 */
#include "game/framework/LocalSave.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/GameServices.h"
#include "game/framework/NumberText.h"

namespace {

// The text under a key, or nothing when the key holds an int or a float (a store written by
// another build or edited by hand): then the line says so rather than quoting an empty text.
// (The default asked for is a control character no text the game writes can be.)
std::optional<std::string> StoredText(std::string_view key) {
    constexpr std::string_view kNoText = "\x1f";
    std::string text = engine::Prefs::GetString(key, kNoText);
    // An absent key would also come back as this marker, so callers test HasKey first; otherwise a
    // missing value would be logged as damaged.
    if (text == kNoText) {
        return std::nullopt;
    }
    return text;
}

std::string Holds(std::string_view key, const std::optional<std::string>& text) {
    return "LocalSave: key \"" + std::string(key) + "\" holds " +
           (text ? "\"" + *text + "\"" : std::string("a value of another kind than text"));
}

void LogDamaged(std::string_view key, const std::optional<std::string>& text,
                std::string_view expected) {
    engine::Log::Error(Holds(key, text) + ", which is not " + std::string(expected));
}

// `readAs` only feeds the log line; the caller must return the matching value itself.
void LogRepaired(std::string_view key, const std::optional<std::string>& text,
                 std::string_view expected, std::string_view readAs) {
    engine::Log::Error(Holds(key, text) + ", which is not " + std::string(expected) + "; read as " +
                       std::string(readAs));
}

}  // namespace

int LocalSave::GetInt(std::string_view key, int defaultValue) {
    return engine::Prefs::GetInt(key, defaultValue);
}
void LocalSave::SetInt(std::string_view key, int value) {
    engine::Prefs::SetInt(key, value);
}
float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    return engine::Prefs::GetFloat(key, defaultValue);
}
void LocalSave::SetFloat(std::string_view key, float value) {
    engine::Prefs::SetFloat(key, value);
}
std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    return engine::Prefs::GetString(key, defaultValue);
}
void LocalSave::SetString(std::string_view key, std::string_view value) {
    engine::Prefs::SetString(key, value);
}

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    // The default takes the same 1/0 form as a stored value. A stored 2 reads false even when the
    // default is true.
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void LocalSave::SetBool(std::string_view key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
}

void LocalSave::SetDouble(std::string_view key, double value) {
    // Formatted into a buffer kept between calls: the coin of every factory is saved every
    // few seconds of play, and a new string per value would be a heap allocation each.
    thread_local std::string text;
    // The call replaces the old content, so no clear is needed, and each thread has its own
    // buffer, so no lock is either.
    NumberText::ToRoundTripText(value, text);
    engine::Prefs::SetString(key, text);
}

std::optional<double> LocalSave::GetDouble(std::string_view key, double defaultValue) {
    if (!engine::Prefs::HasKey(key)) {
        return defaultValue;
    }
    // A key of another kind is reported as damaged like any other bad text.
    const std::optional<std::string> text = StoredText(key);
    // Anything ParseDouble accepts is returned, including negative numbers, "NaN" and "Infinity";
    // GetAmount is the reader that excludes them.
    auto value = text ? NumberText::ParseDouble(*text) : std::nullopt;
    if (!value) {
        LogDamaged(key, text, "a number");
    }
    return value;
}

double LocalSave::GetDoubleLenient(std::string_view key, double defaultValue) {
    return GetAmount(key, defaultValue);
}

double LocalSave::GetAmount(std::string_view key, double defaultValue) {
    if (!engine::Prefs::HasKey(key)) {
        return defaultValue;
    }
    const std::optional<std::string> text = StoredText(key);
    auto value = text ? NumberText::ParseDouble(*text) : std::nullopt;
    // The empty case must be tested first, because the later tests dereference the value. NaN
    // needs isfinite, since NaN < 0.0 is false. "1.5E+20" passes, while "-5" is logged and reads
    // as 0.
    if (!value || !std::isfinite(*value) || *value < 0.0) {
        LogRepaired(key, text, "a non-negative finite amount", "0");
        return 0.0;
    }
    // Negative zero gets past the check above because -0.0 < 0.0 is false; adding positive zero
    // clears its sign.
    return *value + 0.0;  // -0 reads as 0
}

int LocalSave::GetIntInRange(std::string_view key, int defaultValue, int min, int max) {
    // The default goes through the same range check, so one outside the bounds is logged and
    // clamped too.
    const int value = engine::Prefs::GetInt(key, defaultValue);
    if (value >= min && value <= max) {
        return value;
    }
    // With min <= max, a value that failed the check and is not below min must be above max: for
    // 1..10, 14 gives 10 and -3 gives 1.
    const int nearest = value < min ? min : max;
    LogRepaired(key, std::to_string(value),
                "in " + std::to_string(min) + ".." + std::to_string(max), std::to_string(nearest));
    return nearest;
}

std::int64_t LocalSave::GetTimeStampInRange(std::string_view key, std::int64_t defaultValue) {
    const std::optional<std::int64_t> value = GetTimeStamp(key, defaultValue);
    if (!value) {
        return defaultValue;  // GetTimeStamp said why
    }
    if (*value >= 0 && *value <= maxTimeStamp) {
        return *value;
    }
    // "-30" becomes 0, and "253402300800", one second past the limit, becomes 253402300799.
    const std::int64_t nearest = *value < 0 ? 0 : maxTimeStamp;
    LogRepaired(key, std::to_string(*value), "a time stamp from 0 to the year 9999",
                std::to_string(nearest));
    return nearest;
}

void LocalSave::SetTimeStamp(std::string_view key, std::int64_t value) {
    // Stamps up to maxTimeStamp do not fit a 32-bit int, hence the text form.
    engine::Prefs::SetString(key, NumberText::ToText(value));
}

std::optional<std::int64_t> LocalSave::GetTimeStamp(std::string_view key,
                                                    std::int64_t defaultValue) {
    if (!engine::Prefs::HasKey(key)) {
        return defaultValue;
    }
    const std::optional<std::string> text = StoredText(key);
    // Only the syntax and the 64-bit range are checked here, so "-30" comes back as -30;
    // GetTimeStampInRange adds the limits.
    auto value = text ? NumberText::ParseInt64(*text) : std::nullopt;
    if (!value) {
        LogDamaged(key, text, "a time stamp");
    }
    return value;
}

void LocalSave::SetDate(std::string_view key, const DateTime& day) {
    engine::Prefs::SetString(key, day.Date().ToText());
}

std::optional<DateTime> LocalSave::GetDate(std::string_view key, const DateTime& defaultValue) {
    if (!engine::Prefs::HasKey(key)) {
        // The default comes back as passed, with any time of day it carries.
        return defaultValue;
    }
    const std::optional<std::string> text = StoredText(key);
    auto value = text ? DateTime::Parse(*text) : std::nullopt;
    if (!value) {
        LogDamaged(key, text, "a date");
    }
    return value;
}

bool LocalSave::HasKey(std::string_view key) {
    return engine::Prefs::HasKey(key);
}
void LocalSave::DeleteAll() {
    engine::Prefs::DeleteAll();
}

void LocalSave::SaveNow() {
    engine::Prefs::Commit();
}

void LocalSave::WatchSaving() {
    // The lambda captures nothing and looks up GameServices when it is called, so it depends on no
    // object alive at registration. A call with `failing` false shows nothing.
    engine::Prefs::SetStatusListener([](bool failing, const std::string& /*reason*/) {
        if (failing) {
            GameServices::Get().showTip(std::string(SAVE_FAILED_TIP));
        }
    });
}

void LocalSave::RemindIfNotSaving() {
    // This asks for the current state instead of waiting for a change, so it also covers a failure
    // that began earlier.
    if (engine::Prefs::SaveFailing()) {
        GameServices::Get().showTip(std::string(SAVE_FAILED_TIP));
    }
}
