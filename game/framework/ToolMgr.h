#pragma once
// ToolMgr: small shared helpers of the windows and views: "mm:ss" time texts, HTML colors,
// the game's random-number conventions, whole-number interpolation and point rotation.
//
// Stateless, so its operations are static: ToolMgr::GetTimeDesc(75.9f, false) == "01:15".
// All randomness comes from engine::Random.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/math/Vector3.h"
#include "game/framework/Singleton.h"

namespace engine {
class Image;
}

class ToolMgr : public Singleton<ToolMgr> {
public:
    // ---- text
    // "mm:ss" of whole seconds (minutes keep counting past 59: 3600 s -> "60:00"); "--:--" for
    // 0 unless `containZero`. Negative or NaN seconds count as 0.
    static std::string GetTimeDesc(float second, bool containZero);
    // A length of time as players say it: "45 s", "5 min", "1 min 30 s", "2 h 05 min", "2 h",
    // "3 d 4 h". Negative seconds count as 0.
    static std::string GetDurationDesc(std::int64_t seconds);

    // ---- colors
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (any case). Anything else logs
    // "Hex <hex> To Color Failed!" and gives opaque white.
    static engine::Color HexToColor(std::string_view hex);

    // ---- random numbers
    // A whole number from min to max - 1 (min when the range is empty).
    static int Range(int min, int max);
    // A whole number from min to max, both included.
    static int RangeWithMax(int min, int max);
    // True when a uniform float in [0, 1] is at least 0.5.
    static bool RangeTrueOrFalse();
    // Empty: logs "getrandom list is null" and gives 0; one element: that element; otherwise
    // RangeWithMax(list[0], list[1]).
    static int RandomRange(std::span<const int> list);

    // ---- interpolation and rotation
    // a for t <= 0, b for t >= 1, otherwise a + trunc((b - a) * t) in single precision.
    static int Lerp(int a, int b, float t);
    // `point` turned around `center` by `angle` degrees: in the horizontal X/Z plane when
    // `yAxis` (keeping the center's height), else in the X/Y plane (keeping its depth).
    static engine::Vector3 GetRotPos(engine::Vector3 point, engine::Vector3 center, float angle,
                                     bool yAxis);

    // Puts the sprite "Atlas/<atlasName>/<spriteName>" on the image (none when missing, after
    // "setsprite is null" + atlas + "/" + name); with setNative the image takes its size.
    static void SetSprite(engine::Image* image, std::string_view spriteName,
                          std::string_view atlasName, bool setNative);
};
