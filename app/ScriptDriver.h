#pragma once
// ScriptDriver: the studio's QA bot interface. It boots the game headless (HeadlessSession),
// plays a parsed script command by command through the game's controls (PlayerControls),
// prints a JSON line for every `dump` (DumpWriter) and then quits the application — unless
// the script ends with `crash`, which leaves without quitting.
//
// A command whose control is not on screen does nothing and says so on the error stream
// ("line 7: (no effect) ..."), and a strict run (--strict) stops there with exit status 3; a
// command naming a factory, floor, CEO, item or slot the tables
// do not have stops the run before any command is played ("line 7: no floor 301", exit 2).

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"

namespace app {

class HeadlessSession;

struct DriverOptions {
    int fps = 60;
    std::int64_t clockStartMs = 0;      // wall clock at the first frame, Unix milliseconds
    std::optional<std::uint64_t> seed;  // the engine's random seed
    std::string scene = "Main";
    // --strict: the first command that has no effect ends the run with exit status 3 (its line
    // and why are said first), so a script cannot silently play something else than it says.
    bool strict = false;
    // In a window (harborworks --script FILE): every frame drawn, `shot FILE` saves one.
    bool window = false;
    int width = 540;
    int height = 960;
    bool hidden = false;
    // Called at every `shot` line once its frame has run, with the line's file name. With it a
    // headless run replays a windowed one frame for frame (the shot's frame runs there too, at
    // `width` x `height`), so a test can look up where things are in the window's pictures.
    std::function<void(HeadlessSession&, const std::string& file)> onShot;
};

struct DriverOutcome {
    int exitCode = 0;      // 0 played, 1 the game did not boot, 2 a bad argument,
                           // 3 a strict run met a command with no effect
    bool crashed = false;  // the script ended with crash: leave without any further cleanup
};

class ScriptDriver {
public:
    ScriptDriver(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    DriverOutcome Run(const DriverOptions& options, const std::vector<ScriptCommand>& commands);

    // The fault of the first command that names something the loaded tables lack, or "".
    static std::string Validate(const std::vector<ScriptCommand>& commands);

private:
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace app
