/*
 * Chooses where a run's analytics events are stored, makes that store the current analytics
 * service, and prints the queued events back as JSON lines. The installing functions hand the
 * store over to a LocalAnalyticsService and fall back to memory when a file cannot be used, so a
 * run still has a service. Both exports go through PrintQueue: one opens the file beside the saved
 * game, the other reaches into the service already installed. InstallAdSettings stands apart and
 * only registers the test ad network's overrides.
 */
#include "app/AnalyticsSetup.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsEventStore.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/prefs/PrefsLocation.h"
#include "game/sdk/SDKBundle.h"

namespace app {
namespace {

// Installing and exporting both take the path from here, so an export looks in the file that a run
// with the same `prefsFile` wrote.
std::filesystem::path EventsFile(const std::string& prefsFile) {
    const std::filesystem::path prefs =
        prefsFile.empty() ? engine::PrefsLocation::DefaultFile() : std::filesystem::path(prefsFile);
    return engine::AnalyticsEventStore::FileBeside(prefs);
}

bool InstallStore(const std::filesystem::path& file) {
    std::unique_ptr<engine::AnalyticsEventStore> store;
    bool ok = true;
    try {
        store = engine::AnalyticsEventStore::Open(file);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Analytics events kept in memory only: ") + e.what());
        // The fallback is still installed below; only the returned false tells the caller that
        // nothing goes to the file.
        store = engine::AnalyticsEventStore::InMemory();
        ok = false;
    }
    engine::AnalyticsService::SetCurrent(
        std::make_shared<engine::LocalAnalyticsService>(std::move(store)));
    return ok;
}

// Prints every queued event as a line; with `clear` deletes exactly those, once all of them
// were written out.
int PrintQueue(engine::AnalyticsEventStore& store, bool clear, std::ostream& out,
               std::ostream& err) {
    bool readable = true;
    const std::vector<engine::StoredEvent> events = store.ReadAll(&readable);
    // An unreadable store would otherwise look like an empty queue and report success.
    if (!readable) {
        err << "events: the events file cannot be read (written by another version of the "
               "game?); it is left as it is\n";
        return 1;
    }
    for (const engine::StoredEvent& stored : events) {
        out << engine::AnalyticsEventStore::ToJsonLine(stored) << '\n';
    }
    // Buffered output may fail only when flushed, so the flush and the test come before any
    // deletion.
    out.flush();
    if (!out) {
        err << "events: the output could not be written; the queue is kept\n";
        return 1;
    }
    // Clearing stops at the last printed id: with 5, 6 and 7 printed, an event 8 stored meanwhile
    // stays queued. The empty test comes first because back() needs an element.
    if (clear && !events.empty() && !store.ClearUpTo(events.back().id)) {
        err << "events: printed, but the queue could not be emptied\n";
        return 1;
    }
    return 0;
}

}  // namespace

bool InstallAnalytics(const std::string& prefsFile) {
    std::error_code ec;
    // A path that does not exist yet passes, so a new saved game gets its file. The error_code
    // overloads report failure as false instead of throwing.
    if (!prefsFile.empty() && std::filesystem::exists(prefsFile, ec) &&
        !std::filesystem::is_regular_file(prefsFile, ec)) {
        // A device or a folder named as the saved game: nothing is made beside it.
        engine::Log::Error("Analytics events kept in memory only: the saved game " + prefsFile +
                           " is not a regular file");
        InstallTemporaryAnalytics();
        return false;
    }
    return InstallStore(EventsFile(prefsFile));
}

bool InstallBrowserAnalytics() {
    return InstallStore("harborworks.events");
}

void InstallTemporaryAnalytics() {
    engine::AnalyticsService::SetCurrent(
        std::make_shared<engine::LocalAnalyticsService>(engine::AnalyticsEventStore::InMemory()));
}

void InstallAdSettings(const std::vector<std::string>& adSettings) {
    // The lambda holds its own copy of the settings, so it does not depend on the caller's vector
    // still existing when it runs.
    SDKBundle::SetTestNetworkOverrides([adSettings](engine::TestAdConfig& config) {
        for (const std::string& pair : adSettings) {
            std::string error;
            config.SetPair(pair, error);  // checked when the command line was read
        }
    });
}

int ExportEvents(const std::string& prefsFile, bool clear, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = EventsFile(prefsFile);
    if (!std::filesystem::exists(file)) {
        return 0;  // nothing was ever tracked beside this saved game
    }
    std::unique_ptr<engine::AnalyticsEventStore> store;
    try {
        store = engine::AnalyticsEventStore::Open(file);
    } catch (const std::exception& e) {
        err << "events: " << e.what() << '\n';
        return 1;
    }
    return PrintQueue(*store, clear, out, err);
}

std::string ExportInstalledEvents(bool clear) {
    // The cast gives null when there is no current service or it is of another type; the export is
    // then empty.
    auto* local = dynamic_cast<engine::LocalAnalyticsService*>(engine::AnalyticsService::Current());
    if (local == nullptr) {
        return {};
    }
    std::ostringstream out;
    std::ostringstream err;
    // When only the clearing fails, the printed lines are still returned; those events stay queued
    // and can appear again in the next export.
    if (PrintQueue(local->store(), clear, out, err) != 0) {
        engine::Log::Error(err.str());
    }
    return out.str();
}

}  // namespace app
