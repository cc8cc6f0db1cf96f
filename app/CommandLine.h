#pragma once
// CommandLine: the options of the harborworks executable.
//
//   harborworks [--size WxH] [--scene NAME] [--frames N] [--screenshot FILE] [--hidden]
//               [--assets DIR] [--prefs FILE] [--timings]         open the game window
//   harborworks headless [--frames N] [--fps N] [--scene NAME] [--assets DIR] [--prefs FILE]
//               [--clock UNIX_S] [--seed N] [--script FILE|-] [--strict]
//                                                                  the scripted QA driver
//   harborworks balance [--hours H] [--policy greedy|greedy-ads|greedy-boosts] [--out DIR]
//               [--fps N]
//               [--seed N]                                         the balance simulator
//   harborworks events [--prefs FILE] [--clear]     print (and empty) the analytics queue
// The game window, headless and balance runs also take --ad KEY=VALUE (the test ad network's
// settings: fill=0.5, latency=2, fail=nofill, length=15, ...), as often as needed.
//   harborworks --help
//
// Unknown options and malformed values are refused with a message naming them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    enum class Mode { Window, Headless, Balance, Events, Help };
    Mode mode = Mode::Window;
    std::string assetsDir;  // empty: look beside the executable, then in the source tree
    std::string prefsFile;  // empty: the user's data directory
    std::string scene = "Main";
    // Frames to run: headless defaults to 1; the window runs until closed (0) unless given.
    int frames = 1;
    int fps = 60;  // headless: fixed frame rate
    int width = 540;
    int height = 960;
    std::string screenshot;  // window: PNG of the last frame (needs --frames)
    bool hidden = false;     // window: do not show it (screenshots under a virtual display)
    bool timings = false;    // window: log the start-up timeline (StartupTimings)
    // window: the windows to open in turn once play starts, and where their shots go
    std::vector<std::string> openWindow;
    std::string galleryDir;
    // headless driver
    std::string script;                      // command script ("-": standard input); empty: none
    std::optional<std::int64_t> clockStart;  // wall clock at the first frame, Unix seconds
    std::optional<std::uint64_t> seed;       // the engine's random seed
    std::string commitLog;  // a line per commit of the saved game (crash tests); empty: none
    bool strict = false;    // a script command with no effect fails the run (exit status 3)
    // balance simulator
    double hours = 80.0;            // simulated hours of play
    std::string policy = "greedy";  // greedy | greedy-ads | greedy-boosts
    std::string outDir = "balance";
    // the test ad network's settings, KEY=VALUE, in order
    std::vector<std::string> adSettings;
    // events: empty the queue once it has been printed
    bool clearEvents = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
