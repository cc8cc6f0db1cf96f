// harborworks: the game's one executable (window, headless driver, and later the tools).

#include <csignal>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/AnalyticsSetup.h"
#include "app/AssetLocator.h"
#include "app/CommandLine.h"
#include "app/CommitLog.h"
#include "app/HeadlessRun.h"
#include "app/PrefsSetup.h"
#include "app/StartupTimings.h"
#include "app/WindowRun.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "tools/balance/BalanceCommand.h"

int main(int argc, char** argv) {
    app::StartupTimings::MarkProgramStart();
#ifdef SIGXFSZ
    // Under a file-size limit (ulimit -f) a write past it must fail, as on a full disk, so the
    // store refuses the commit and the player is told progress cannot be saved; the signal's
    // default would kill the game instead.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "harborworks: %s\n\n%s", parsed.error.c_str(),
                     app::UsageText().c_str());
        return 2;
    }
    const app::Options& options = *parsed.options;
    if (options.mode == app::Options::Mode::Help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.mode == app::Options::Mode::Events) {
        return app::ExportEvents(options.prefsFile, options.clearEvents, std::cout, std::cerr);
    }
    const auto assets = app::LocateAssets(options.assetsDir, argv[0]);
    if (!assets) {
        std::fprintf(stderr, "harborworks: no assets folder found%s%s\n",
                     options.assetsDir.empty() ? "" : " at ", options.assetsDir.c_str());
        return 2;
    }
    engine::Resources::SetRoot(*assets);
    app::InstallAdSettings(options.adSettings);
    if (options.mode == app::Options::Mode::Balance) {
        return balance::RunBalanceCommand(options);  // plays from a fresh save in memory
    }
    const auto installStores = [&options] {
        app::InstallPrefs(options.prefsFile);
        app::InstallAnalytics(options.prefsFile);
    };
    // The window's game opens its saved game and events store with its own start, beside the
    // window's opening; a commit log watches the store from the first write, so it keeps them
    // here.
    const bool scripted = options.mode == app::Options::Mode::Headless || !options.script.empty();
    const bool storesWithGame = options.mode == app::Options::Mode::Window &&
                                options.commitLog.empty() && options.script.empty();
    if (scripted && options.prefsFile.empty()) {
        // A QA script's cheats must never reach the player's own game.
        app::InstallTemporaryPrefs();
        app::InstallTemporaryAnalytics();
        std::fputs(
            "harborworks: no --prefs given: playing on a fresh temporary store, nothing is "
            "saved\n",
            stderr);
    } else if (!storesWithGame) {
        installStores();
    }
    if (!options.commitLog.empty() && !app::CommitLog::Start(options.commitLog)) {
        std::fprintf(stderr, "harborworks: cannot write the commit log %s\n",
                     options.commitLog.c_str());
        return 2;
    }

    if (options.mode == app::Options::Mode::Headless) {
        return app::RunHeadless(options);
    }
    return app::RunWindow(options, storesWithGame ? installStores : std::function<void()>());
}
