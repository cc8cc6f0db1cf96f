/*
 * Turns the program's arguments into an Options value or a message saying what was wrong. An
 * optional first word picks the mode, which sets defaults and decides which options are accepted;
 * a loop then reads the options one by one with the small number parsers, and checks that involve
 * several options run after it. The first fault ends the parsing, so partly filled options never
 * reach the caller. UsageText is the matching help text.
 */
#include "app/CommandLine.h"

#include "app/GalleryOpener.h"

#include <algorithm>
#include <cctype>

#include <charconv>

#include "engine/platform/TestAdConfig.h"

namespace app {
namespace {

// Accepts `text` only when all of it is a number in int's range and at least `minimum`. from_chars
// stops at the first character that does not fit, so "12a" is caught by comparing `end` with the
// end of the text; empty text and overflow come back in `ec`. `out` changes only on success, which
// keeps a default intact.
bool ParseInt(const std::string& text, int minimum, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < minimum) {
        return false;
    }
    out = value;
    return true;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. Each side must be at least 64. `width` may already be written when the
// height fails, so callers must drop both on false.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseInt(text.substr(0, x), 64, width) && ParseInt(text.substr(x + 1), 64, height);
}

// The type of `out` sets the range: an unsigned T refuses a minus sign, a signed one accepts it,
// so a caller with a signed T must check for negatives itself.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return false;
    }
    out = value;
    return true;
}

// Accepts fractions and exponents, so "0.5" and "1e3" both pass, up to a million.
bool ParsePositive(const std::string& text, double& out) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as !(value > 0.0) rather than value <= 0.0 so that "nan", which from_chars can
    // parse, is refused too; "inf" falls to the upper limit.
    if (ec != std::errc() || end != text.data() + text.size() || !(value > 0.0) || value > 1.0e6) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// The defaults quoted here are typed by hand, not read from Options: changing the 540x960 size,
// the 80 hours or a frame rate there or in ParseCommandLine means changing this text as well.
std::string UsageText() {
    return "Harborworks - an idle food-factory tycoon\n"
           "\n"
           "usage:\n"
           "  harborworks [options]             open the game window (scene Main)\n"
           "  harborworks headless [options]    run the game without a window\n"
           "  harborworks balance [options]     simulate a player from a fresh save\n"
           "  harborworks events [--prefs FILE] [--clear]\n"
           "                                    print the queued analytics events as JSON lines\n"
           "                                    (--clear: then empty the queue)\n"
           "  harborworks --help                show this text\n"
           "\n"
           "options:\n"
           "  --assets DIR     the assets folder (default: beside the program, then the source "
           "tree)\n"
           "  --prefs FILE     the saved-game store (default: the user's data directory; "
           "with a\n"
           "                   script: a fresh temporary store, so it never touches a real "
           "save)\n"
           "  --scene NAME     scene under assets/Scenes/ (default Main; Showcase shows the "
           "engine)\n"
           "  --frames N       frames to run (headless default 1; the window runs until closed)\n"
           "  --ad KEY=VALUE   the test ad network: fill=0..1, latency=S, length=S, fail=none|\n"
           "                   nofill|network|internal, failshow=1, delivery=thread|timer\n"
           "\n"
           "window options:\n"
           "  --size WxH       window size in pixels (default 540x960)\n"
           "  --screenshot F   save the last frame as a PNG (with --frames)\n"
           "  --hidden         do not show the window\n"
           "  --timings        log the start-up timeline (a line per stage, ms since start)\n"
           "  --script FILE    play a command script in the window; `shot FILE` saves a frame\n"
           "  --clock UNIX_S   with --script: the wall clock at the first frame (default: now)\n"
           "  --seed N         with --script: the random seed (default: the engine's)\n"
           "  --strict         with --script: a command with no effect ends the run (status 3)\n"
           "  --window A,B     open those windows in turn once play starts (ShopWindow,...)\n"
           "  --gallery DIR    with --window: save a shot of each as DIR/<Name>_<W>x<H>.png\n"
           "\n"
           "headless options:\n"
           "  --fps N          fixed frame rate (default 60)\n"
           "  --clock UNIX_S   wall clock at the first frame (default: now)\n"
           "  --seed N         random seed (default: the engine's)\n"
           "  --script FILE    play a command script (- reads standard input)\n"
           "  --strict         a script command with no effect ends the run (exit status 3)\n"
           "  --commit-log F   after each commit of the saved game, a line with its fingerprint\n"
           "  --size WxH       the screen the scene is laid out for (default 540x960; `dump\n"
           "                   scene` measures on it)\n"
           "\n"
           "balance options:\n"
           "  --hours H        hours of play to simulate (default 80)\n"
           "  --policy P       greedy, greedy-ads or greedy-boosts (default greedy)\n"
           "  --out DIR        where report.md and progress.svg go (default balance)\n"
           "  --fps N          simulation frame rate (default 20)\n"
           "  --seed N         random seed (default 1)\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    size_t i = 0;
    // The mode word counts only as the first argument; further on, "headless" is an unknown
    // option. Without one the mode stays Window.
    if (i < args.size() && args[i] == "headless") {
        options.mode = Options::Mode::Headless;
        ++i;
    } else if (i < args.size() && args[i] == "events") {
        options.mode = Options::Mode::Events;
        ++i;
    } else if (i < args.size() && args[i] == "balance") {
        options.mode = Options::Mode::Balance;
        // Set before the options are read, so an explicit --fps still replaces it.
        options.fps = 20;
        ++i;
    }
    const bool balance = options.mode == Options::Mode::Balance;
    const bool headless = options.mode == Options::Mode::Headless;
    const bool events = options.mode == Options::Mode::Events;
    // Replaces the struct's default of 1 for modes other than headless; 0 means no limit was
    // given, which the checks after the loop rely on.
    options.frames = headless ? 1 : 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Wins over whatever follows it, but a fault in an earlier argument has already been
        // reported by then.
        if (arg == "--help" || arg == "-h") {
            options.mode = Options::Mode::Help;
            return {options, {}};
        }
        // Takes the next argument and moves `i` past it, so the loop does not read it again as an
        // option. It is taken as it stands, even with a leading dash, which lets `--script -`
        // work. At the end of the list it returns false and leaves `out` alone.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Comes before the chain so that the events mode refuses the other options with its own
        // message. In the chain itself, an option used in the wrong mode fails its condition and
        // falls through to "unknown option".
        if (events && arg != "--prefs" && arg != "--clear") {
            return {std::nullopt, "events takes only --prefs FILE and --clear, not " + arg};
        }
        if (arg == "--clear" && events) {
            options.clearEvents = true;
        } else if (arg == "--ad") {
            // The pair is tried on a throwaway config just to find mistakes now. The text itself
            // is kept, in order and repeats included, and applied later through InstallAdSettings.
            engine::TestAdConfig scratch;
            std::string error;
            if (!value(v) || !scratch.SetPair(v, error)) {
                // `v` is empty when the argument is missing or blank; otherwise the message comes
                // from SetPair.
                return {std::nullopt, v.empty() ? "--ad needs KEY=VALUE" : "--" + error};
            }
            options.adSettings.push_back(v);
        } else if (arg == "--assets") {
            if (!value(options.assetsDir)) {
                return {std::nullopt, "--assets needs a folder"};
            }
        } else if (arg == "--prefs" && !balance) {
            if (!value(options.prefsFile)) {
                return {std::nullopt, "--prefs needs a file"};
            }
        } else if (arg == "--size") {
            if (!value(v) || !ParseSize(v, options.width, options.height)) {
                return {std::nullopt, "--size needs WIDTHxHEIGHT, for example 540x960"};
            }
        } else if (arg == "--screenshot" && !headless) {
            if (!value(options.screenshot) || options.screenshot.empty()) {
                return {std::nullopt, "--screenshot needs a file"};
            }
        } else if (arg == "--hidden" && !headless) {
            options.hidden = true;
        } else if (arg == "--timings" && !headless && !balance && !events) {
            options.timings = true;
        } else if (arg == "--window" && !headless && !balance) {
            // Letters and digits only, since the name also becomes part of a screenshot's file
            // name, where a slash or dot would matter. The unsigned char parameter is needed
            // because isalnum is undefined for negative values.
            const auto isName = [](const std::string& name) {
                return !name.empty() && name.size() <= 64 &&
                       std::all_of(name.begin(), name.end(),
                                   [](unsigned char c) { return std::isalnum(c) != 0; });
            };
            std::string list;
            if (!value(list) || list.empty()) {
                return {std::nullopt, "--window needs window names, for example ShopWindow"};
            }
            // A repeated --window replaces the earlier list, unlike --ad, which adds to it.
            options.openWindow.clear();
            // The <= makes a trailing comma count: for "A," the second round starts at 2, the
            // list's size, finds an empty name and refuses it. For "A" alone, `start` becomes 2,
            // past the size of 1, and the loop ends.
            for (std::size_t start = 0; start <= list.size();) {
                std::size_t end = list.find(',', start);
                end = end == std::string::npos ? list.size() : end;
                const std::string name = list.substr(start, end - start);
                if (!isName(name)) {
                    return {std::nullopt, "--window: \"" + name + "\" is not a window name"};
                }
                options.openWindow.push_back(name);
                start = end + 1;
            }
        } else if (arg == "--gallery" && !headless && !balance) {
            if (!value(options.galleryDir) || options.galleryDir.empty()) {
                return {std::nullopt, "--gallery needs a folder"};
            }
        } else if (arg == "--frames" && !balance) {
            if (!value(v) || !ParseInt(v, 0, options.frames)) {
                return {std::nullopt, "--frames needs a whole number of frames"};
            }
        } else if (arg == "--clock" && !balance && !events) {
            std::int64_t seconds = 0;
            // The type is signed, so "-5" parses and has to be refused here.
            if (!value(v) || !ParseWhole(v, seconds) || seconds < 0) {
                return {std::nullopt, "--clock needs Unix seconds (a whole number, 0 or more)"};
            }
            // Dates are written with four-digit years; the clock counts milliseconds in 64 bits.
            constexpr std::int64_t kLastSecondOf9999 = 253402300799;
            // Even at this limit the time in milliseconds is about 2.5e14, far below the 64-bit
            // maximum of about 9.2e18.
            if (seconds > kLastSecondOf9999) {
                return {std::nullopt, "--clock is beyond the year 9999 (at most 253402300799)"};
            }
            options.clockStart = seconds;
        } else if (arg == "--seed" && !events) {
            std::uint64_t seed = 0;
            // Unsigned, so a negative seed fails in the parser and the full 64-bit range is
            // allowed.
            if (!value(v) || !ParseWhole(v, seed)) {
                return {std::nullopt, "--seed needs a whole number, 0 or more"};
            }
            options.seed = seed;
        } else if (arg == "--script" && !balance) {
            if (!value(options.script) || options.script.empty()) {
                return {std::nullopt, "--script needs a file (or - for standard input)"};
            }
        } else if (arg == "--strict" && !balance && !events) {
            options.strict = true;
        } else if (arg == "--commit-log" && headless) {
            if (!value(options.commitLog) || options.commitLog.empty()) {
                return {std::nullopt, "--commit-log needs a file"};
            }
        } else if (arg == "--hours" && balance) {
            if (!value(v) || !ParsePositive(v, options.hours)) {
                return {std::nullopt, "--hours needs a positive number of hours"};
            }
        } else if (arg == "--policy" && balance) {
            // The policy is written before it is checked, which is harmless because a refusal
            // discards all the options.
            if (!value(options.policy) ||
                (options.policy != "greedy" && options.policy != "greedy-ads" &&
                 options.policy != "greedy-boosts")) {
                return {std::nullopt, "--policy needs greedy, greedy-ads or greedy-boosts"};
            }
        } else if (arg == "--out" && balance) {
            if (!value(options.outDir) || options.outDir.empty()) {
                return {std::nullopt, "--out needs a folder"};
            }
        } else if (arg == "--fps" && (headless || balance)) {
            // The minimum of 1 keeps a zero frame rate out of the options.
            if (!value(v) || !ParseInt(v, 1, options.fps)) {
                return {std::nullopt, "--fps needs a positive whole number"};
            }
        } else if (arg == "--scene" && !balance) {
            if (!value(options.scene) || options.scene.empty()) {
                return {std::nullopt, "--scene needs a scene name"};
            }
        } else {
            return {std::nullopt, "unknown option: " + arg};
        }
    }
    // These checks wait until the loop is done, so the order of the options does not matter:
    // --gallery may come before --window.
    if (!options.galleryDir.empty() && options.openWindow.empty()) {
        return {std::nullopt, "--gallery needs --window"};
    }
    // Without a positive --frames, the length of the run follows from the number of windows to
    // show. This has to stay ahead of the --screenshot check, which looks at the resulting count.
    if (!options.galleryDir.empty() && options.frames <= 0) {
        options.frames = GalleryOpener::FramesFor(static_cast<int>(options.openWindow.size()));
    }
    if (options.strict && options.script.empty()) {
        return {std::nullopt, "--strict needs --script"};
    }
    // `seed` is an optional, so this tests whether it was given: --seed 0 counts too. Headless and
    // balance runs take a seed without a script.
    if (options.mode == Options::Mode::Window && options.seed && options.script.empty()) {
        return {std::nullopt, "--seed needs --script in the window"};
    }
    // The picture is taken of the last frame, so a run with no set end has none to save.
    if (!options.screenshot.empty() && options.frames <= 0) {
        return {std::nullopt, "--screenshot needs --frames N"};
    }
    return {options, {}};
}

}  // namespace app
