#include "app/HeadlessRun.h"

#include <cstdio>
#include <cstdlib>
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

bool ReadScript(const std::string& path, std::string& text) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

std::int64_t ClockStartMs(const Options& options) {
    if (options.clockStart) {
        return *options.clockStart * 1000;
    }
    return engine::SystemClock().NowUtcMilliseconds();
}

int RunFrames(const Options& options) {
    if (options.seed) {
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
    if (!ReadScript(options.script, text)) {
        std::fprintf(stderr, "headless: cannot read the script %s\n", options.script.c_str());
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
