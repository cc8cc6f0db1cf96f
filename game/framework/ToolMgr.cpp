/*
 * Turns numbers and strings into what the windows show, and holds the random draws, interpolation
 * and rotation they share. The functions keep no state of their own between calls. Unusable input
 * mostly ends in a fallback: times are clamped, while an unreadable color or an empty list is
 * logged and replaced by a default. RandomRange draws through RangeWithMax, which raises the
 * engine's exclusive upper bound by one to include it.
 */
#include "game/framework/ToolMgr.h"

#include "engine/gui/Image.h"
#include "game/framework/LocalAssetMgr.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

std::string ToolMgr::GetTimeDesc(float second, bool containZero) {
    // Written as a negated comparison because NaN fails every ordering test, so it lands here
    // together with the negative values.
    if (!(second > 0.0f)) {
        second = 0.0f;  // a timer past its end (or a clock set back) shows no negative time
    }
    // Only an exact zero gives the dashes: 0.4 passes this test and prints "00:00" after
    // truncation.
    if (second == 0.0f && !containZero) {
        return "--:--";
    }
    // Converting a float beyond the int range is undefined, so 2^31 and above stop at INT_MAX.
    const int s = second >= 2147483648.0f ? INT_MAX : static_cast<int>(second);
    const int minutes = s / 60;
    const int rest = s - 60 * minutes;
    std::string text;
    // Below 600 s the minutes have one digit: 599 gives "09:59", 600 gives "10:00".
    if (s < 600) {
        text.push_back('0');
    }
    text += std::to_string(minutes);
    text.push_back(':');
    if (rest < 10) {
        text.push_back('0');
    }
    text += std::to_string(rest);
    return text;
}

std::string ToolMgr::GetDurationDesc(std::int64_t seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    const auto two = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (seconds < 60) {
        return std::to_string(seconds) + " s";
    }
    if (seconds < 3600) {
        const std::int64_t rest = seconds % 60;
        return std::to_string(seconds / 60) + " min" +
               (rest > 0 ? " " + std::to_string(rest) + " s" : "");
    }
    // Leftover seconds are dropped from here on: 7530 s leaves 330 / 60 = 5 minutes, so "2 h 05
    // min".
    if (seconds < 86400) {
        const std::int64_t minutes = seconds % 3600 / 60;
        return std::to_string(seconds / 3600) + " h" +
               (minutes > 0 ? " " + two(minutes) + " min" : "");
    }
    const std::int64_t hours = seconds % 86400 / 3600;
    return std::to_string(seconds / 86400) + " d" +
           (hours > 0 ? " " + std::to_string(hours) + " h" : "");
}

engine::Color ToolMgr::HexToColor(std::string_view hex) {
    engine::Color color;
    if (!engine::Color::TryParseHtml(hex, color)) {
        engine::Log::Error("Hex " + std::string(hex) + " To Color Failed!");
        return engine::Color{};
    }
    return color;
}

int ToolMgr::Range(int min, int max) {
    return engine::Random::Range(min, max);
}

int ToolMgr::RangeWithMax(int min, int max) {
    if (max < INT_MAX) {
        return engine::Random::Range(min, max + 1);
    }
    // max + 1 does not fit an int: draw from the raw bits instead.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // The remainder is at most span - 1, so the sum never passes max; 64 bits hold even the full
    // int range, whose span is 2^32.
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(engine::Random::NextBits() % span));
}

bool ToolMgr::RangeTrueOrFalse() {
    return engine::Random::value() >= 0.5f;
}

int ToolMgr::RandomRange(std::span<const int> list) {
    if (list.empty()) {
        engine::Log::Error("getrandom list is null");
        return 0;
    }
    if (list.size() == 1) {
        return list[0];
    }
    return RangeWithMax(list[0], list[1]);
}

// The step is cut toward zero, so results lean toward a in both directions: (10, 20, 0.25) steps
// 2.5 and gives 12, (20, 10, 0.25) steps -2.5 and gives 18.
int ToolMgr::Lerp(int a, int b, float t) {
    if (t <= 0.0f || std::isnan(t)) {
        return a;
    }
    if (t >= 1.0f) {
        return b;
    }
    // Whole-number arithmetic wraps, as the game's original integer maths did.
    const int difference =
        static_cast<int>(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a));
    const float step = static_cast<float>(difference) * t;
    const int whole = step >= 2147483648.0f ? INT_MAX : static_cast<int>(step);
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(whole));
}

engine::Vector3 ToolMgr::GetRotPos(engine::Vector3 point, engine::Vector3 center, float angle,
                                   bool yAxis) {
    const float radians = angle * 0.0174532924f;
    const float cos = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float sin = static_cast<float>(std::sin(static_cast<double>(radians)));
    const float dx = point.x - center.x;
    const float dy = point.y - center.y;
    const float dz = point.z - center.z;
    // A positive angle turns +X toward +Z here: (1, 0, 0) around the origin by 90 degrees lands
    // near (0, 0, 1).
    if (yAxis) {
        const float x = center.x + dx * cos - dz * sin;
        const float z = center.z + dx * sin + dz * cos;
        return {x, center.y, z};
    }
    const float x = center.x + dx * cos - dy * sin;
    const float y = center.y + dx * sin + dy * cos;
    return {x, y, center.z};
}

void ToolMgr::SetSprite(engine::Image* image, std::string_view spriteName,
                        std::string_view atlasName, bool setNative) {
    if (!image) {
        return;
    }
    auto sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (!sprite) {
        engine::Log::Error("setsprite is null" + std::string(atlasName) + "/" +
                           std::string(spriteName));
    }
    // Also reached with a null sprite, so a failed load does not leave the previous picture
    // standing.
    image->SetSprite(sprite);
    if (setNative) {
        image->SetNativeSize();
    }
}
