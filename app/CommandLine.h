#pragma once
// CommandLine: the options of the harborworks executable.
//
//   harborworks [--size WxH] [--assets DIR] [--prefs FILE]        open the game window
//   harborworks headless [--frames N] [--fps N] [--scene NAME] [--assets DIR] [--prefs FILE]
//   harborworks --help
//
// Unknown options and malformed values are refused with a message naming them.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    enum class Mode { Window, Headless, Help };
    Mode mode = Mode::Window;
    std::string assetsDir;  // empty: look beside the executable, then in the source tree
    std::string prefsFile;  // empty: the user's data directory
    std::string scene = "Main";
    int frames = 1;  // headless: frames to run
    int fps = 60;    // headless: fixed frame rate
    int width = 540;
    int height = 960;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
