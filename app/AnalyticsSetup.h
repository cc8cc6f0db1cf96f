#pragma once
// AnalyticsSetup: the analytics service of a run and the `harborworks events` export.
//
// The service keeps its events in a file beside the saved game (prefs.sqlite3 ->
// prefs.events.sqlite3); a run without a saved game keeps them in memory. The export prints
// every queued event as one JSON line, oldest first; with --clear it then deletes exactly the
// events it printed, and only once they were written out completely.

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Installs the service for the saved game at `prefsFile` ("": the default location). False
// (logged) when its file cannot be opened: the events are then kept in memory.
bool InstallAnalytics(const std::string& prefsFile);
// The browser: the events kept in the page's localStorage under "harborworks.events" (in
// memory, logged, when the page has no storage).
bool InstallBrowserAnalytics();
// A fresh event store in memory (the headless driver without --prefs: nothing on disk).
void InstallTemporaryAnalytics();
// Installs the --ad settings over the test network's settings from SDKBundle/Settings.
void InstallAdSettings(const std::vector<std::string>& adSettings);
// `harborworks events`: exit status 0, or 1 when the store cannot be read or the output fails.
int ExportEvents(const std::string& prefsFile, bool clear, std::ostream& out, std::ostream& err);
// The installed service's queue as JSON lines, oldest first, as `harborworks events` prints
// them; with `clear` exactly those events then leave the queue (the browser page's export).
std::string ExportInstalledEvents(bool clear);

}  // namespace app
