/*
 * Runs the game's program as a child process for the tests and turns its output into values they
 * can check. RunDriver writes a script file, runs it headless and collects JSON dumps, error lines
 * and the exit code; RunEventsExport runs the events command, and EventField picks values from its
 * result. TempFolder gives a test a directory that is removed with the object.
 */
#include "DriverProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace drivertest {

TempFolder::TempFolder() {
    std::random_device seed;
    // Two random numbers in the name keep test processes running side by side out of each other's
    // folders.
    path_ = std::filesystem::temp_directory_path() /
            ("hw_driver_" + std::to_string(seed()) + "_" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code form does not throw on a file system error, which matters in a destructor; a
    // failed removal is ignored.
    std::filesystem::remove_all(path_, ec);
}

DriverRun RunDriver(const std::string& script, const std::filesystem::path& prefs,
                    std::int64_t clockSeconds, int fps, std::uint64_t seed, Strictness strictness,
                    const std::string& extraArgs) {
    static int counter = 0;
    // Script files are numbered per process and sit beside the preferences file, whose folder must
    // already exist. The error file has one fixed name, so each run in that folder overwrites the
    // last.
    const std::filesystem::path scriptFile =
        prefs.parent_path() / ("script_" + std::to_string(++counter) + ".txt");
    const std::filesystem::path errorFile = prefs.parent_path() / "stderr.txt";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the child starts.
    std::ofstream(scriptFile) << script;
    const std::string command =
        std::string("'") + HW_HARBORWORKS + "' headless --assets '" + HW_SOURCE_ASSETS_DIR +
        "' --prefs '" + prefs.string() + "' --fps " + std::to_string(fps) + " --clock " +
        std::to_string(clockSeconds) + " --seed " + std::to_string(seed) +
        (strictness == Strictness::Strict ? " --strict" : "") + " " + extraArgs + " --script '" +
        scriptFile.string() + "' 2>'" + errorFile.string() + "'";
    DriverRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return run;
    }
    std::string out;
    std::array<char, 65536> buffer{};
    // Output is read to its end before pclose, since a child facing a full pipe would wait for a
    // reader.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            run.dumps.push_back(nlohmann::json::parse(line));
        }
    }
    std::ifstream errors(errorFile);
    for (std::string line; std::getline(errors, line);) {
        // Lines starting with "[Info]" are left out, so a run that logs nothing else has empty
        // errors.
        if (line.rfind("[Info]", 0) != 0) {
            run.errors += line + "\n";
        }
    }
    return run;
}

EventsExport RunEventsExport(const std::filesystem::path& prefs, bool clear) {
    const std::string command = std::string(HW_HARBORWORKS) + " events --prefs \"" +
                                prefs.string() + "\"" + (clear ? " --clear" : "") + " 2>&1";
    EventsExport result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::string line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        // One read takes at most 4095 characters, so pieces are joined until a newline arrives: a
        // line of 10000 characters comes as 4095, 4095 and 1810.
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            // With exceptions off, text that is not JSON becomes a discarded value and still keeps
            // its place in the list.
            result.lines.push_back(nlohmann::json::parse(line, nullptr, false));
            line.clear();
        }
    }
    if (!line.empty()) {
        result.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    result.exitCode = pclose(pipe);
    return result;
}

std::vector<std::string> EventField(const EventsExport& out, const char* kind, const char* field) {
    std::vector<std::string> values;
    for (const nlohmann::json& line : out.lines) {
        if (line.value("kind", "") == kind) {
            // A record of the right kind that lacks the field adds an empty string, so the values
            // stay in step with the records.
            values.push_back(line.value(field, ""));
        }
    }
    return values;
}

}  // namespace drivertest
