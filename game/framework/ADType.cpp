/*
 * Turns a placement into its name by indexing an array, so kNames must follow the enumerators'
 * values.
 */
#include "game/framework/ADType.h"

#include <array>

std::string_view EnumName(ADType value) {
    static constexpr std::array<std::string_view, 7> kNames = {
        "None", "Spin", "FlyCoin", "FlyAutoCollect", "FlyBoost", "Offline", "SkipBuildTime"};
    const auto index = static_cast<int>(value);
    // A cast value such as -1 or 7 gets an empty view.
    if (index < 0 || index >= static_cast<int>(kNames.size())) {
        return {};
    }
    return kNames[static_cast<std::size_t>(index)];
}
