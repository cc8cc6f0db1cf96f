/*
 * Tries the possible asset folders in a fixed order and returns the first that is a directory.
 */
#include "app/AssetLocator.h"

namespace app {

std::optional<std::filesystem::path> LocateAssets(const std::string& requested,
                                                  const std::filesystem::path& executable) {
    std::error_code ec;
    if (!requested.empty()) {
        if (std::filesystem::is_directory(requested, ec)) {
            return std::filesystem::absolute(requested, ec);
        }
        // No fallback for an explicit folder: a mistyped path fails instead of silently loading
        // other assets.
        return std::nullopt;
    }
    // For /opt/game/harborworks this is /opt/game/assets.
    const std::filesystem::path beside = executable.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) {
        return beside;
    }
#ifdef HW_SOURCE_ASSETS_DIR
    if (std::filesystem::is_directory(HW_SOURCE_ASSETS_DIR, ec)) {
        return std::filesystem::path(HW_SOURCE_ASSETS_DIR);
    }
#endif
    return std::nullopt;
}

}  // namespace app
