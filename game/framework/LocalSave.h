#pragma once
// LocalSave: the game's thin static wrapper over the preference store, with the conventions
// every saved value follows:
//   bool          int 1 / 0; reads true only when the stored int is exactly 1
//   double        text with 15 significant digits ("1.5E+20"), see NumberText
//   time stamp    64-bit seconds as plain decimal text
//   calendar day  the day's midnight as "M/d/yyyy h:mm:ss tt" text, see DateTime
//   enum as key   the value's name (see EnumName.h)
// Every Set writes through at once; a write the store refuses throws engine::PrefsError to
// the caller. Nothing is cached here.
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
    // Cash and diamonds: a text that does not parse (or is not a finite number) reads as 0.
    static double GetDoubleLenient(std::string_view key, double defaultValue = 0.0);

    // ---- 64-bit time stamp as text
    static void SetTimeStamp(std::string_view key, std::int64_t value);
    static std::optional<std::int64_t> GetTimeStamp(std::string_view key,
                                                    std::int64_t defaultValue = 0);

    // ---- calendar day as text (the time of day is dropped: the day's midnight is written)
    static void SetDate(std::string_view key, const DateTime& day);
    static std::optional<DateTime> GetDate(std::string_view key, const DateTime& defaultValue);

    // ---- keys
    static bool HasKey(std::string_view key);
    static void DeleteAll();
};
