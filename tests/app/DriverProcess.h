#pragma once
// DriverProcess: runs the real harborworks executable headless on a script, for tests that
// check the driver end to end, and collects its dumps (one JSON object per line).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace drivertest {

struct DriverRun {
    int exitCode = -1;
    std::vector<nlohmann::json> dumps;
    std::string errors;  // what it wrote on stderr, information lines left out
};

// `script` is the text of the script (written to a file next to the store). The store persists
// across runs that pass the same `prefs`. Runs are strict (--strict: a line with no effect
// fails the run) unless a test looks at what such lines say. `extraArgs` go on the command line
// as they are ("--size 768x1024").
enum class Strictness { Strict, Lenient };
DriverRun RunDriver(const std::string& script, const std::filesystem::path& prefs,
                    std::int64_t clockSeconds, int fps = 64, std::uint64_t seed = 7,
                    Strictness strictness = Strictness::Strict, const std::string& extraArgs = "");

// `harborworks events --prefs FILE [--clear]`: its exit status and each JSON line it printed.
struct EventsExport {
    int exitCode = -1;
    std::vector<nlohmann::json> lines;
};
EventsExport RunEventsExport(const std::filesystem::path& prefs, bool clear);
// The `field` of every exported line of that `kind` ("design", "ad"), in order.
std::vector<std::string> EventField(const EventsExport& out, const char* kind, const char* field);

// A fresh folder under the system's temporary directory, removed when the test ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace drivertest
