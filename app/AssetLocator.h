#pragma once
// AssetLocator: finds the assets/ folder: the one given on the command line, else the one
// beside the executable, else the source tree the program was built from.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

std::optional<std::filesystem::path> LocateAssets(const std::string& requested,
                                                  const std::filesystem::path& executable);

}  // namespace app
