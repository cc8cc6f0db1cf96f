// The bundle's helpers and game facade: the storage counters and their bounds, the user
// identifier, the environment settings, the advertising identifier, the game-progress events
// as the analytics service receives them, and the launch and resume events of the bundle.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/AnalyticsServiceProvider.h"
#include "game/sdk/AnalyticsServiceWrapper.h"
#include "game/sdk/AnalyticsStorageHelper.h"
#include "game/sdk/AnalyticsUserIdHelper.h"
#include "game/sdk/EnvironmentSettings.h"
#include "game/sdk/IdfaHelper.h"
#include "game/sdk/SDKBundle.h"
#include "game/sdk/VornSDKBundleBehaviour.h"

namespace {

using namespace VornGames::Bundles::Internal;
using engine::Prefs;
using Storage = AnalyticsStorageHelper;

// Gives each test an empty in-memory store, so the counters start out absent and nothing reaches
// the preferences of the machine running the tests.
class BundlePrefs : public ::testing::Test {
protected:
    void SetUp() override { Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>()); }
};

TEST_F(BundlePrefs, CountersStartAtZeroAndEachIncrementAddsOne) {
    EXPECT_EQ(Storage::GetGameCount(), 0);
    EXPECT_FALSE(Storage::HasWinRate());
    // The rate is 0 both before the first game and after only lost games; HasWinRate is what tells
    // the two apart.
    EXPECT_EQ(Storage::GetWinRate(), 0.0) << "no game yet";
    Storage::IncrementGameCount();
    Storage::IncrementGameCount();
    Storage::IncrementSuccessfulGameCount();
    EXPECT_TRUE(Storage::HasWinRate());
    EXPECT_EQ(Storage::GetWinRate(), 0.5);
    // The literal keys pin the names used in the store. Renaming one in the helper would make it
    // lose sight of the counts players have already saved.
    EXPECT_EQ(Prefs::GetInt("VornBundle_GameCount"), 2);
    EXPECT_EQ(Prefs::GetInt("VornBundle_SuccessfulGameCount"), 1);

    // The answer is true only while the count is exactly 1: false at 0, true after the first
    // increment, false again at 2. The launch must therefore be counted before this is asked.
    EXPECT_FALSE(Storage::IsFirstAppLaunch());
    Storage::IncrementAppLaunchCount();
    EXPECT_TRUE(Storage::IsFirstAppLaunch());
    Storage::IncrementAppLaunchCount();
    EXPECT_FALSE(Storage::IsFirstAppLaunch());
    EXPECT_EQ(Prefs::GetInt("VornBundle_AppLaunchCount"), 2);

    // The increment returns the new count, and interstitials and rewarded videos count under
    // separate keys.
    EXPECT_EQ(Storage::IncrementInterstitialShownCount(), 1);
    EXPECT_EQ(Storage::IncrementInterstitialShownCount(), 2);
    EXPECT_EQ(Storage::IncrementRewardedVideoShownCount(), 1);
    EXPECT_EQ(Prefs::GetInt("VornBundle_FSShownCount"), 2);
    EXPECT_EQ(Prefs::GetInt("VornBundle_RVShownCount"), 1);
}

TEST_F(BundlePrefs, TheWinRateStaysBetweenZeroAndOneWhateverTheStoredCounts) {
    struct Case {
        int games, wins;
        double rate;
    };
    // Five wins in three games would be 1.67 and is cut to 1, while -1 win in two games would be
    // -0.5 and is raised to 0. A game count of zero or below gives 0 without dividing.
    for (const Case c :
         {Case{4, 1, 0.25}, Case{3, 5, 1.0}, Case{0, 2, 0.0}, Case{-2, 1, 0.0}, Case{2, -1, 0.0}}) {
        // The counts are written directly because the increment methods, which add one at a time,
        // could not produce the negative ones.
        Prefs::SetInt("VornBundle_GameCount", c.games);
        Prefs::SetInt("VornBundle_SuccessfulGameCount", c.wins);
        EXPECT_EQ(Storage::GetWinRate(), c.rate) << c.games << " games, " << c.wins << " won";
    }
}

TEST_F(BundlePrefs, AnEmptyLevelDeletesTheStoredOne) {
    EXPECT_EQ(Storage::GetLevel(), "");
    Storage::UpdateLevel("");  // nothing stored: nothing to delete, nothing written
    // GetLevel answers with empty text whether or not the key exists, so the key itself has to be
    // checked.
    EXPECT_FALSE(Prefs::HasKey("VornBundle_Level"));
    Storage::UpdateLevel("7");
    EXPECT_EQ(Storage::GetLevel(), "7");
    EXPECT_TRUE(Storage::HasLevel());
    Storage::UpdateLevel("");
    EXPECT_FALSE(Storage::HasLevel());
    EXPECT_EQ(Storage::GetLevel(), "");
}

TEST_F(BundlePrefs, OnlyABetterScoreBecomesTheHighScore) {
    EXPECT_FALSE(Storage::HasGameHighestScore());
    // The comparison is strict and starts from the default of 0, so a player whose scores are all
    // zero or negative never gets a stored high score.
    EXPECT_FALSE(Storage::UpdateGameHighestScore(0.0f)) << "not above the default 0";
    EXPECT_FALSE(Storage::UpdateGameHighestScore(-3.0f));
    EXPECT_TRUE(Storage::UpdateGameHighestScore(12.5f));
    EXPECT_FALSE(Storage::UpdateGameHighestScore(12.5f)) << "a tie is no new best";
    EXPECT_FALSE(Storage::UpdateGameHighestScore(4.0f));
    EXPECT_EQ(Storage::GetGameHighestScore(), 12.5f);
}

TEST_F(BundlePrefs, TheUserIdIsOneGuidMadeOnceAndKeptAcrossLaunches) {
    const std::string id = AnalyticsUserIdHelper::GetUserId();
    EXPECT_TRUE(AnalyticsUserIdHelper::IsGuid(id)) << id;
    // The groups have 8, 4, 4, 4 and 12 digits with hyphens between them, so index 14 (8+1+4+1) is
    // the first digit of the third group, which holds the version, and index 19 is the first of
    // the fourth, which holds the variant.
    EXPECT_EQ(id[14], '4') << "a random (version 4) GUID";
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << "the standard variant";
    EXPECT_EQ(AnalyticsUserIdHelper::GetUserId(), id);
    EXPECT_EQ(Prefs::GetString("VORN_ANALYTICS_USER_IDENTIFIER"), id);

    // The next launch reads the same store: the same player.
    auto kept = Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
    // SetBackend returned the first store, now held in kept, so this call sees an empty one and
    // makes a new identifier. Putting the first store back must bring the old identifier back,
    // which shows that it lives in the store and not in a static.
    EXPECT_NE(AnalyticsUserIdHelper::GetUserId(), id) << "another device, another player";
    Prefs::SetBackend(std::move(kept));
    EXPECT_EQ(AnalyticsUserIdHelper::GetUserId(), id);

    std::set<std::string> many;
    for (int i = 0; i < 200; ++i) {
        many.insert(AnalyticsUserIdHelper::NewGuid());
    }
    EXPECT_EQ(many.size(), 200u);
    // Each text breaks one rule: empty, no hyphens, one digit short, an underscore where the last
    // hyphen belongs, and a letter that is not a hexadecimal digit.
    for (const char* bad :
         {"", "3f2b8c1e9a4d4f6b8e2a0c5d7e9f1a3b", "3f2b8c1e-9a4d-4f6b-8e2a-0c5d7e9f1a3",
          "3f2b8c1e-9a4d-4f6b-8e2a_0c5d7e9f1a3b", "zf2b8c1e-9a4d-4f6b-8e2a-0c5d7e9f1a3b"}) {
        EXPECT_FALSE(AnalyticsUserIdHelper::IsGuid(bad)) << bad;
    }
    engine::LogCapture log;
    // A key that exists but holds empty text does not count as an identity: the helper warns and
    // makes a new GUID.
    Prefs::SetString("VORN_ANALYTICS_USER_IDENTIFIER", "");
    const std::string replaced = AnalyticsUserIdHelper::GetUserId();
    EXPECT_TRUE(AnalyticsUserIdHelper::IsGuid(replaced));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "user identifier is empty"));
}

TEST_F(BundlePrefs, EnvironmentSettingsKeepTheServerOfEachApi) {
    using Server = EnvironmentSettings::Server;
    using Api = EnvironmentSettings::Api;
    // Tech is the answer when nothing has been saved.
    EXPECT_EQ(EnvironmentSettings::GetServer(Api::Analytics), Server::Tech);
    EnvironmentSettings::SaveRemoteConfigServer(Server::Staging, Api::Analytics);
    EnvironmentSettings::SaveRemoteConfigServer(Server::Dev, Api::RemoteConfig);
    // The choice is stored as the enumerator's number, 1 for Staging and 2 for Dev. Reordering the
    // enumerators would silently change what saved values mean.
    EXPECT_EQ(Prefs::GetInt("AnalyticsServer"), 1);
    EXPECT_EQ(Prefs::GetInt("RemoteConfigServer"), 2);
    EXPECT_EQ(EnvironmentSettings::GetServer(Api::Analytics), Server::Staging);
    EXPECT_EQ(EnvironmentSettingsLocalStorage::GetAnalyticsServer(), Server::Staging);
    // Dev was saved for this API, and its key does hold 2, yet reading it back ignores the stored
    // value.
    EXPECT_EQ(EnvironmentSettings::GetServer(Api::RemoteConfig), Server::Tech)
        << "remote config always talks to Tech";
    // The {0} in the pattern is replaced with the name of the server GetServer picks, so the saved
    // Staging shows in the analytics address but the saved Dev does not show in the remote config
    // one.
    EXPECT_EQ(EnvironmentSettings::GetURL("https://{0}.example/v1/events", Api::Analytics),
              "https://Staging.example/v1/events");
    EXPECT_EQ(EnvironmentSettings::GetURL("https://{0}.example/config", Api::RemoteConfig),
              "https://Tech.example/config");
    // Both classes use the same key, so a value saved through the storage class is seen by
    // EnvironmentSettings.
    EnvironmentSettingsLocalStorage::SaveAnalyticsServer(Server::Dev);
    EXPECT_EQ(EnvironmentSettings::GetServer(Api::Analytics), Server::Dev);

    engine::LogCapture log;
    // No enumerator has the value 9. An out-of-range number falls back to Tech with a warning and
    // is not cast blindly.
    Prefs::SetInt("AnalyticsServer", 9);
    EXPECT_EQ(EnvironmentSettings::GetServer(Api::Analytics), Server::Tech);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "names no server"));
}

TEST(IdfaHelperTest, ALimitedTrackerGetsZerosOnlyWhenAskedFor) {
    struct Case {
        engine::AdvertisingIdAnswer platform;
        bool forceZeros;
        std::string id;
    };
    const std::string device = "cdda802e-fb9c-47ad-9866-0794d394c912";
    // The rows cover tracking allowed, tracking limited with and without forced zeros, and no
    // identifier at all. Only the identifier is ever replaced; the tracking flag and the error
    // text reach the callback as the platform gave them.
    for (const Case& c :
         {Case{{device, true, ""}, true, device},
          Case{{device, false, ""}, true, IdfaHelper::LimitedAdTrackingId},
          Case{{device, false, ""}, false, device},
          Case{{"", false, "no identifier"}, true, IdfaHelper::LimitedAdTrackingId}}) {
        // The provider holds a reference to the current row, so it must not be called once the
        // loop is over; it is cleared right after.
        engine::AdvertisingId::SetProvider([&c] { return c.platform; });
        int calls = 0;
        IdfaHelper::RequestAdvertisingId(
            [&](const std::string& id, bool enabled, const std::string& error) {
                ++calls;
                EXPECT_EQ(id, c.id);
                EXPECT_EQ(enabled, c.platform.trackingEnabled);
                EXPECT_EQ(error, c.platform.error);
            },
            false, c.forceZeros);
        // The count is checked straight after the request, so the callback has to run exactly once
        // and before RequestAdvertisingId returns.
        EXPECT_EQ(calls, 1);
    }
    engine::AdvertisingId::SetProvider(nullptr);
    std::string desktop = "unset";
    IdfaHelper::RequestAdvertisingId(
        [&](const std::string& id, bool, const std::string&) { desktop = id; }, true, true);
    EXPECT_EQ(desktop, IdfaHelper::LimitedAdTrackingId) << "a desktop has no advertising id";
}

// The facade with the analytics service started, as a game built on the bundle uses it.
class Facade : public BundlePrefs {
protected:
    // The shutdown clears analytics state left by an earlier test, and it comes before the new
    // service is installed so that the test starts with a service that nothing has initialized
    // yet.
    void SetUp() override {
        BundlePrefs::SetUp();
        SDKBundle::ShutdownForNextRun();
        service = std::make_shared<engine::LocalAnalyticsService>(
            engine::AnalyticsEventStore::InMemory());
        engine::AnalyticsService::SetCurrent(service);
    }
    void TearDown() override {
        SDKBundle::ShutdownForNextRun();
        engine::AnalyticsService::SetCurrent(nullptr);
    }
    // Writes each stored event as "status name score", leaving out the parts it lacks: a finished
    // game reads "Complete 3 41", a custom event just its name. It lets one comparison check
    // order, status and score together.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& stored : service->store().ReadAll()) {
            std::string line = stored.event.status.empty()
                                   ? stored.event.name
                                   : stored.event.status + " " + stored.event.name;
            if (stored.event.score) {
                line += " " + std::to_string(*stored.event.score);
            }
            lines.push_back(line);
        }
        return lines;
    }
    std::shared_ptr<engine::LocalAnalyticsService> service;
};

TEST_F(Facade, GamesAreProgressionEventsAndTheirCountsAndBestScoreAreKept) {
    std::vector<std::pair<int, bool>> played;
    AnalyticsManager::OnGamePlayed().Add(
        [&](int games, bool best) { played.emplace_back(games, best); });
    SDKBundle::OnGameStarted("3");  // before the service starts: queued, then sent in order
    EXPECT_TRUE(AnalyticsManager::HasGameStarted());
    AnalyticsManager::Initialize(*std::make_unique<SDKBundleSettings>(), true);
    // The event carries a whole number cut towards zero, so 41.9 is sent as 41 and the later -7.9
    // as -7. The stored high score keeps the fraction.
    SDKBundle::OnGameFinished(true, 41.9f, "3");
    EXPECT_FALSE(AnalyticsManager::HasGameStarted());
    // An empty level is sent under the name "game", and GameFailed, which takes no score, reports
    // 0.
    SDKBundle::OnGameStarted("");
    SDKBundle::GameFailed("");
    SDKBundle::OnGameStarted("4", {{"mode", std::string("hard")}});
    SDKBundle::OnGameFinished(true, 30.0f, "4");
    SDKBundle::OnGameStarted("5");
    SDKBundle::OnGameFinished(false, -7.9f, "5");
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Start 3", "Complete 3 41", "Start game", "Fail game 0",
                                        "Start 4", "Complete 4 30", "Start 5", "Fail 5 -7"}));
    // Each pair is the running game count and whether the score was a new best. Only 41.9 is: the
    // 0, 30 and -7.9 after it do not beat it.
    EXPECT_EQ(played,
              (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}, {4, false}}));
    EXPECT_EQ(Storage::GetGameCount(), 4);
    EXPECT_EQ(Storage::GetSuccessfulGameCount(), 2);
    EXPECT_EQ(Storage::GetGameHighestScore(), 41.9f);
    EXPECT_EQ(Storage::GetLevel(), "5");
}

TEST_F(Facade, WithoutListenersForTheGamePlayedTheBestScoreIsNotKept) {
    AnalyticsManager::Initialize(SDKBundleSettings{}, true);
    SDKBundle::OnGameStarted("1");
    SDKBundle::GameSuccess("1");
    EXPECT_FALSE(Storage::HasGameHighestScore());
    EXPECT_EQ(Storage::GetLevel(), "1");
}

TEST_F(Facade, CustomEventsReachTheServiceWithTheirPropertiesWhenItIsAmongTheProviders) {
    AnalyticsManager::Initialize(SDKBundleSettings{}, true);
    SDKBundle::TrackCustomEvent("Shop:Open", {{"free", true}, {"items", std::int64_t{13}}});
    // The provider list leaves out the analytics service, so this event must be absent from the
    // lines below, while "Both" names it and arrives.
    AnalyticsManager::TrackCustomEvent("OnlyOurs", {}, "", {AnalyticsProvider::VornAnalytics});
    AnalyticsManager::TrackCustomEvent(
        "Both", {}, "design",
        {AnalyticsProvider::VornAnalytics, AnalyticsProvider::AnalyticsService});
    // Values of different types are turned into text as they are joined: 2.5 keeps its fraction
    // and true becomes "True".
    SDKBundle::TrackCustomEvent("Level", SDKBundle::EventValues{std::int64_t{3}, "win", 2.5, true});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Shop:Open", "Both", "Level:3:win:2.5:True"}));
    const auto events = service->store().ReadAll();
    // Properties keep their types in the stored event and are not joined to its name.
    EXPECT_EQ(events[0].event.fields,
              (EventProperties{{"free", true}, {"items", std::int64_t{13}}}));
}

TEST_F(Facade, WithoutConsentTheProviderStopsListening) {
    AnalyticsManager::Initialize(SDKBundleSettings{}, false);
    EXPECT_FALSE(AnalyticsManager::provider()->registered());
    SDKBundle::OnGameStarted("1");
    SDKBundle::TrackCustomEvent("x");
    EXPECT_TRUE(Lines().empty());
    // No game was finished here, so the count goes up when a game starts, not when it ends.
    EXPECT_EQ(Storage::GetGameCount(), 1) << "the counters are the game's own";
}

// The bundle's object in a scene: the launch is counted and named at the start, and coming
// back to the app after leaving it is one resume, whichever signals the platform sends.
class BundleLaunch : public Facade {
protected:
    // The service is installed before any bundle object exists, so the events the bundle sends at
    // its start land in the store that Lines reads.
    void SetUp() override {
        Facade::SetUp();
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        SDKBundle::ResetForTests();
        world.MakeCurrent();
    }
    void TearDown() override {
        // The world goes first, so the bundle's component is destroyed while the service it
        // reports to is still installed.
        world.Clear();
        Facade::TearDown();
        SDKBundle::ResetForTests();
    }
    // Kept apart from SetUp so that a test can track events before the bundle starts.
    void Start() {
        auto& object = world.CreateGameObject("SDKBundle");
        object.AddComponent<VornSDKBundleBehaviour>();
    }
    // Declared before the world and so destroyed after it, which keeps the log captured while the
    // world's objects are torn down.
    engine::LogCapture quiet;
    engine::World world;
};

TEST_F(BundleLaunch, TheStartCountsTheLaunchAndNamesThePlayerOnEveryEvent) {
    AnalyticsServiceWrapper::TrackDesignEvent("before");  // held until the start
    Start();
    // The held event keeps its place ahead of the launch events. FirstLaunch appears because the
    // preferences are empty, which makes this launch number 1.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"before", "Application:FirstLaunch",
                                                 "Application:Launch"}));
    const std::string user = Prefs::GetString("VORN_ANALYTICS_USER_IDENTIFIER");
    ASSERT_TRUE(AnalyticsUserIdHelper::IsGuid(user));
    for (const auto& stored : service->store().ReadAll()) {
        // This includes "before", which was tracked ahead of the start: held events must also end
        // up with the player's identifier and the launch number.
        EXPECT_EQ(stored.user, user) << stored.event.name;
        EXPECT_EQ(stored.launch, 1) << stored.event.name;
    }
    EXPECT_EQ(Storage::GetAppLaunchCount(), 1);
}

TEST_F(BundleLaunch, ComingBackAfterLeavingIsOneResume) {
    Start();
    // One signal from the platform. focus selects which call is made and value is its argument, so
    // leaving is focus false or pause true; signal only labels a failure.
    struct Step {
        const char* signal;
        bool focus;  // else pause
        bool value;
    };
    // A desktop window losing and regaining focus; a minimised window (focus and pause); a
    // browser tab hidden and shown (focus lost, pause, then unpause, focus back).
    const std::vector<std::vector<Step>> leaves = {
        {{"focus lost", true, false}, {"focus back", true, true}},
        {{"focus lost", true, false},
         {"minimised", false, true},
         {"restored", false, false},
         {"focus back", true, true}},
        {{"hidden", true, false},
         {"paused", false, true},
         {"shown", false, false},
         {"focused", true, true}},
    };
    // The total runs on because all sequences use the same world: 1, 2, then 3 resumes. In the
    // last two sequences both the unpause and the regained focus announce the return, and counting
    // each would give 3 after the second.
    int expected = 0;
    for (const auto& leave : leaves) {
        for (const Step& step : leave) {
            step.focus ? world.SendApplicationFocus(step.value)
                       : world.SendApplicationPause(step.value);
        }
        ++expected;
        const auto lines = Lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Application:Resume"), expected)
            << leave.front().signal;
    }
    // The app is already in front after the last sequence, so a repeated focus signal must leave
    // the total at 3.
    world.SendApplicationFocus(true);  // focus without having left: no resume
    const auto lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Application:Resume"), expected);
}

}  // namespace
