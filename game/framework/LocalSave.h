#pragma once
// LocalSave: the game's thin static wrapper over the preference store, with the conventions
// every saved value follows:
//   bool          int 1 / 0; reads true only when the stored int is exactly 1
//   double        the shortest text that reads back to the same double ("1.5E+20"), see
//                 NumberText::ToRoundTripText
//   time stamp    64-bit seconds as plain decimal text
//   calendar day  the day's midnight as "M/d/yyyy h:mm:ss tt" text, see DateTime
//   enum as key   the value's name (see EnumName.h)
// Every Set is seen by the next read at once and reaches the file with the rest of its frame
// (engine::Prefs commits each frame in one transaction); SaveNow commits at once. A write the
// store refuses never reaches the caller: the game plays on with the values in memory and the
// player is told by a tip (WatchSaving). Nothing is cached here.
//
// Exact readers (GetDouble, GetTimeStamp, GetDate) give the default when the key is absent
// and std::nullopt, with an error line, when the stored text does not parse: the owner of the
// key decides what a damaged value means. Cash and diamonds are read leniently instead.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/framework/DateTime.h"
#include "game/framework/EnumName.h"

class LocalSave {
public:
    // ---- store kinds
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    // The key is the enumeration value's name: GetInt(TaskType::BestScore, 0) reads "BestScore".
    template <HasEnumName E>
    static int GetInt(E key, int defaultValue = 0) {
        return GetInt(std::string_view(EnumText(key)), defaultValue);
    }
    template <HasEnumName E>
    static void SetInt(E key, int value) {
        SetInt(std::string_view(EnumText(key)), value);
    }

    // ---- bool
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    // ---- double as text
    static void SetDouble(std::string_view key, double value);
    static std::optional<double> GetDouble(std::string_view key, double defaultValue = 0.0);
    // Cash and diamonds: a text that does not parse, is not a finite number or is negative
    // reads as 0, with an error line naming the key.
    static double GetDoubleLenient(std::string_view key, double defaultValue = 0.0);

    // ---- 64-bit time stamp as text
    static void SetTimeStamp(std::string_view key, std::int64_t value);
    static std::optional<std::int64_t> GetTimeStamp(std::string_view key,
                                                    std::int64_t defaultValue = 0);

    // ---- calendar day as text (the time of day is dropped: the day's midnight is written)
    static void SetDate(std::string_view key, const DateTime& day);
    static std::optional<DateTime> GetDate(std::string_view key, const DateTime& defaultValue);

    // ---- checked reads of saved values
    // A damaged store (edited, or written by a faulty build) must not carry bad values into
    // play: a value outside its kind's range logs one error line naming the key and reads as
    // the nearest safe value.
    // An int in min..max; outside, the nearer bound.
    static int GetIntInRange(std::string_view key, int defaultValue, int min, int max);
    // A non-negative finite amount (coin, counters, targets): a text that does not parse,
    // NaN, an infinity or a negative value reads as 0.
    static double GetAmount(std::string_view key, double defaultValue = 0.0);
    // A time stamp in 0..maxTimeStamp; a text that does not parse reads as `defaultValue`.
    static std::int64_t GetTimeStampInRange(std::string_view key, std::int64_t defaultValue = 0);
    // The last second of the year 9999: no time stamp the game writes goes beyond it, and
    // sums of such stamps and any boost or build time stay far from the int64 limit.
    static constexpr std::int64_t maxTimeStamp = 253402300799;
    // Counters the game only increments (hires, days, grades, items held) stay below this, so
    // their next increment and the prices made from them never overflow an int.
    static constexpr int maxCount = 1'000'000'000;

    // ---- keys
    static bool HasKey(std::string_view key);
    static void DeleteAll();

    // ---- saving
    // Commits every write made so far now rather than at the end of the frame: after a
    // purchase or a reward, which an advertisement may deliver while no frame runs.
    static void SaveNow();
    // The tip the player sees when progress cannot be saved right now.
    static constexpr std::string_view SAVE_FAILED_TIP = "Progress cannot be saved right now";
    // Shows SAVE_FAILED_TIP through GameServices whenever saving starts failing.
    static void WatchSaving();
    // Shows SAVE_FAILED_TIP again when saving is failing now (play starting after a loading
    // screen that no tip can stay on).
    static void RemindIfNotSaving();
};
