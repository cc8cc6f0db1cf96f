#include "app/HeadlessRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/HeadlessSession.h"
#include "app/ScriptDriver.h"
#include "app/ScriptParser.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace app {
namespace {

// No script a tester writes comes near this; an endless device or a wrong file does.
constexpr std::size_t kMaxScriptBytes = 4u << 20;

// Reads at most kMaxScriptBytes + 1 bytes of `in` into `text`; false on a read error.
bool ReadBounded(std::istream& in, std::string& text) {
    char chunk[64 * 1024];
    try {
        while (text.size() <= kMaxScriptBytes && in) {
            in.read(chunk, static_cast<std::streamsize>(
                               std::min(sizeof chunk, kMaxScriptBytes + 1 - text.size())));
            text.append(chunk, static_cast<std::size_t>(in.gcount()));
        }
    } catch (const std::ios_base::failure&) {
        return false;
    }
    return !in.bad();
}

// The script's text, or the reason it cannot be read (a folder, a file that cannot be opened
// or read, more than 4 MiB, as an endless device would give). A UTF-8 byte-order mark, which
// some editors put first, is dropped.
std::string ReadScript(const std::string& path, std::string& text) {
    text.clear();
    if (path == "-") {
        if (!ReadBounded(std::cin, text)) {
            return "standard input cannot be read";
        }
    } else {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            return "it is a folder, not a script file";
        }
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return std::filesystem::exists(path, ec) ? "it cannot be opened"
                                                     : "there is no such file";
        }
        if (!ReadBounded(file, text)) {
            return "it cannot be read";
        }
    }
    if (text.size() > kMaxScriptBytes) {
        text.clear();
        return "it is longer than 4 MiB, which is no script";
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return {};
}

// The option is in seconds and the session wants milliseconds: 1700000000 becomes 1700000000000.
// Without the option the start is the real time, so two runs then begin at different moments.
std::int64_t ClockStartMs(const Options& options) {
    if (options.clockStart) {
        return *options.clockStart * 1000;
    }
    return engine::SystemClock().NowUtcMilliseconds();
}

int RunFrames(const Options& options) {
    if (options.seed) {
        // Seeded before the session is built, so that random numbers drawn while the game installs
        // and loads its scene repeat as well. Without a seed the generator is left as it is.
        engine::Random::InitState(*options.seed);
    }
    HeadlessSession session(options.fps, ClockStartMs(options));
    if (!session.Load(options.scene)) {
        engine::Log::Error("headless: cannot load the scene \"" + options.scene + "\"");
        return 1;
    }
    session.RunFrames(options.frames);
    session.Quit();
    engine::Log::Info("headless: ran " + std::to_string(options.frames) + " frames of \"" +
                      options.scene + "\"");
    return 0;
}

}  // namespace

int RunScript(const Options& options, bool window) {
    std::string text;
    if (const std::string why = ReadScript(options.script, text); !why.empty()) {
        std::fprintf(stderr, "headless: cannot read the script %s: %s\n", options.script.c_str(),
                     why.c_str());
        return 2;
    }
    const ParsedScript script = ScriptParser::Parse(text);
    if (!script.error.empty()) {
        std::fprintf(stderr, "%s\n", script.error.c_str());
        return 2;
    }
    DriverOptions driver;
    driver.fps = options.fps;
    driver.clockStartMs = ClockStartMs(options);
    driver.seed = options.seed;
    driver.scene = options.scene;
    driver.strict = options.strict;
    driver.window = window;
    driver.width = options.width;
    driver.height = options.height;
    driver.hidden = options.hidden;
    ScriptDriver runner(std::cout, std::cerr);
    const DriverOutcome outcome = runner.Run(driver, script.commands);
    if (outcome.crashed) {
        // Everything the game saved is in the store already; nothing else runs.
        std::cout.flush();
        std::fflush(nullptr);
        std::_Exit(outcome.exitCode);
    }
    return outcome.exitCode;
}

int RunHeadless(const Options& options) {
    return options.script.empty() ? RunFrames(options) : RunScript(options, false);
}

}  // namespace app
