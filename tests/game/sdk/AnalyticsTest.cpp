// The bundle's analytics side: the queue before the service starts, design events with
// values, the bundle's logger, the settings resource and the bundle's start-up.

#include <gtest/gtest.h>

#include "SdkTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/AnalyticsServiceWrapper.h"
#include "game/sdk/SDKBundle.h"
#include "game/sdk/SDKBundleSettings.h"
#include "game/sdk/VornLog.h"
#include "game/sdk/VornSDKBundleBehaviour.h"

namespace {

using namespace VornGames::Bundles::Internal;
using engine::LogLevel;

// Returns the event names in the order ReadAll gives them. When allSent is passed it starts as
// true and drops to false at the first unsent event, so an empty store also reports true; check
// the names along with it.
std::vector<std::string> Names(const engine::AnalyticsEventStore& store, bool* allSent = nullptr) {
    std::vector<std::string> names;
    if (allSent) {
        *allSent = true;
    }
    for (const auto& stored : store.ReadAll()) {
        names.push_back(stored.event.name);
        if (allSent && !stored.sent) {
            *allSent = false;
        }
    }
    return names;
}

// The wrapper keeps its state in statics, so it is reset on both sides of each test. The service
// is removed as well, or the next test would find this one's service installed.
class AnalyticsQueue : public ::testing::Test {
protected:
    void SetUp() override { AnalyticsServiceWrapper::ResetForTests(); }
    void TearDown() override {
        AnalyticsServiceWrapper::ResetForTests();
        engine::AnalyticsService::SetCurrent(nullptr);
    }
};

TEST_F(AnalyticsQueue, EventsBeforeTheStartAreHeldSafelyAndSentInOrderWhenItStarts) {
    auto service =
        std::make_shared<engine::LocalAnalyticsService>(engine::AnalyticsEventStore::InMemory());
    engine::AnalyticsService::SetCurrent(service);
    // A service is installed but not yet initialized, so both events are counted as pending and
    // are also in the store, marked unsent.
    AnalyticsServiceWrapper::TrackDesignEvent("FloorUnlock:0001");
    AnalyticsServiceWrapper::TrackProgressEvent(ProgressionStatus::Start, "game");
    EXPECT_EQ(AnalyticsServiceWrapper::pendingCount(), 2u);
    bool sent = true;
    EXPECT_EQ(Names(service->store(), &sent),
              (std::vector<std::string>{"FloorUnlock:0001", "game"}))
        << "stored the moment they were tracked";
    EXPECT_FALSE(sent);

    ASSERT_TRUE(AnalyticsServiceWrapper::Initialize(true));
    // Tracked after the start, so it goes straight through and the pending count stays at zero.
    // The store then lists three names, not five: handing over the two held events marks their
    // records as sent and adds no copies.
    AnalyticsServiceWrapper::TrackDesignEvent("minute:minute0000");
    EXPECT_EQ(AnalyticsServiceWrapper::pendingCount(), 0u);
    EXPECT_EQ(Names(service->store(), &sent),
              (std::vector<std::string>{"FloorUnlock:0001", "game", "minute:minute0000"}));
    EXPECT_TRUE(sent) << "handed over when the service started";
    const auto stored = service->store().ReadAll();
    // Sequence numbers start at 1 and the hand-over uses none, so the third event has number 3.
    EXPECT_EQ(stored[2].seq, 3);
    EXPECT_EQ(stored[1].event.status, "Start");
}

TEST_F(AnalyticsQueue, WithoutAnInstalledServiceTheQueueWaitsInMemoryForTheLocalOne) {
    AnalyticsServiceWrapper::TrackDesignEvent("a");
    AnalyticsServiceWrapper::TrackDesignEvent("b");
    ASSERT_TRUE(AnalyticsServiceWrapper::Initialize(true));
    // The cast checks two things at once: that Initialize installed a service by itself, and that
    // it is the local one. The assertion has to stop the test here because the next line
    // dereferences the pointer.
    auto* local = dynamic_cast<engine::LocalAnalyticsService*>(engine::AnalyticsService::Current());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(Names(local->store()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(AnalyticsQueue, WithoutConsentEveryEventIsDropped) {
    auto service =
        std::make_shared<engine::LocalAnalyticsService>(engine::AnalyticsEventStore::InMemory());
    engine::AnalyticsService::SetCurrent(service);
    // With a service installed this event is stored at once, as the first test shows. The final
    // count of zero therefore means that refusing consent also removes what was already held,
    // besides dropping what comes later.
    AnalyticsServiceWrapper::TrackDesignEvent("held");
    EXPECT_FALSE(AnalyticsServiceWrapper::Initialize(false));
    AnalyticsServiceWrapper::TrackDesignEvent("later");
    EXPECT_EQ(service->store().Count(), 0);
}

TEST_F(AnalyticsQueue, ArrayEventsJoinTheirValuesAndMoreThanFourAreReported) {
    auto service =
        std::make_shared<engine::LocalAnalyticsService>(engine::AnalyticsEventStore::InMemory());
    engine::AnalyticsService::SetCurrent(service);
    AnalyticsServiceWrapper::Initialize(true);
    engine::LogCapture log;
    // Naming EventValues selects the overload that joins values to the name with colons, giving
    // "Level:3:win". A braced list of key and value pairs would select the one that takes
    // properties.
    SDKBundle::TrackCustomEvent("Level", SDKBundle::EventValues{std::int64_t{3}, "win"});
    EXPECT_FALSE(log.Contains("Event Error"));
    // Five values are one over the limit, but the error is only a report: the event is still
    // stored with all five values joined.
    SDKBundle::TrackCustomEvent("Five", SDKBundle::EventValues{"1", "2", "3", "4", "5"});
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        " SDKBundle/Event Error: More than  4 events count, please use other methods!"));
    EXPECT_EQ(Names(service->store()), (std::vector<std::string>{"Level:3:win", "Five:1:2:3:4:5"}));
}

TEST(VornLogTest, LinesCarryTheTagAndFollowTheLevel) {
    EXPECT_EQ(VornLog::Format("VornSDKBundle", "Initializing Ad"),
              " SDKBundle/VornSDKBundle: Initializing Ad");
    struct Case {
        VornLogLevel level;
        size_t info, warnings, errors;
    };
    // Each row writes one line per severity and gives the number expected to pass. WARNING, for
    // example, lets 0 info, 1 warning and 1 error line through. The capture is created inside the
    // loop so that the counts start from zero for each row.
    for (const Case& c : {Case{VornLogLevel::DEBUG, 1, 1, 1}, Case{VornLogLevel::WARNING, 0, 1, 1},
                          Case{VornLogLevel::ERROR, 0, 0, 1}}) {
        engine::LogCapture log;
        VornLog::Initialize(c.level);
        VornLog::Log("T", "i");
        VornLog::LogW("T", "w");
        VornLog::LogE("T", "e");
        EXPECT_EQ(log.Count(LogLevel::Info), c.info);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    }
    engine::LogCapture log;
    VornLog::DisableLogs();
    VornLog::LogE("T", "silent");
    EXPECT_FALSE(VornLog::IsLogsEnabled());
    EXPECT_TRUE(log.Lines().empty());
    // The logger's level is global and outlives the test, so logging is switched on again here.
    // Otherwise later tests that look for the bundle's log lines would find none.
    VornLog::Initialize(VornLogLevel::DEBUG);
}

TEST(SDKBundleSettingsTest, TheShippedSettingsLoadAndABadFieldKeepsItsDefaultUnquoted) {
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    const auto shipped = SDKBundleSettings::Load();
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->enableAds);
    EXPECT_TRUE(shipped->enableTestmode);
    // These values come from the settings file in the source assets, so editing that file means
    // updating this test. The negative interval is kept as written, not raised to zero.
    EXPECT_EQ(shipped->interstitialIntervalTime, -600.0f);
    EXPECT_EQ(shipped->testNetwork.creativeSeconds, 15.0f);

    engine::LogCapture log;
    // One document mixes bad and good fields to show that each falls back alone: a number where
    // text is expected, text where a bool is expected and an unknown failure name keep their
    // defaults, while 30 and 0.25 are still read.
    const auto parsed = SDKBundleSettings::Parse(
        R"({"analyticsAndroidSecretKey": 12345678, "enableAds": "yes",
            "interstitialIntervalTime": 30, "testNetwork": {"fill": 0.25, "fail": "boom"}})",
        "Settings.json");
    ASSERT_NE(parsed, nullptr);
    EXPECT_TRUE(parsed->enableAds) << "a wrong type keeps the default";
    EXPECT_EQ(parsed->analyticsAndroidSecretKey, "");
    EXPECT_EQ(parsed->interstitialIntervalTime, 30.0f);
    EXPECT_EQ(parsed->testNetwork.fillRate, 0.25f);
    EXPECT_FALSE(parsed->testNetwork.failLoads.has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"analyticsAndroidSecretKey\" must be text"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "testNetwork: ad fail: \"boom\""));
    EXPECT_FALSE(log.Contains("12345678")) << "a secret's value is never logged";
    // Text that is not valid JSON gives null, as does a missing resource, whereas a bad field
    // inside valid JSON still gives a settings object.
    EXPECT_EQ(SDKBundleSettings::Parse("[1, 2", "broken"), nullptr);
    EXPECT_EQ(SDKBundleSettings::Load("SDKBundle/Missing"), nullptr);
}

class BundleStart : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
        world.MakeCurrent();
        SDKBundle::ResetForTests();
        AnalyticsServiceWrapper::ResetForTests();
    }
    // The world is cleared first so that the bundle's component is gone before the static state it
    // works with is shut down and reset.
    void TearDown() override {
        world.Clear();
        SDKBundle::ShutdownForNextRun();
        SDKBundle::ResetForTests();
        engine::AnalyticsService::SetCurrent(nullptr);
    }
    engine::World world;
};

TEST_F(BundleStart, TheBundleStartsAnalyticsThenTheAdsAndNeverLogsASecret) {
    engine::LogCapture log;
    auto& object = world.CreateGameObject("SDKBundle");
    // Adding the component starts the bundle at once; the checks below run without a single world
    // tick.
    object.AddComponent<VornSDKBundleBehaviour>();
    ASSERT_NE(VornSDKBundleBehaviour::instance(), nullptr);
    EXPECT_TRUE(AnalyticsServiceWrapper::isInitialized());
    EXPECT_TRUE(VornGames::AdManager::Instance().initialized());
    EXPECT_NE(engine::TestAdNetwork::Active(), nullptr) << "test mode: the test network";
    std::vector<std::string> order;
    for (const auto& line : log.Lines()) {
        if (line.text.find("Initializing") != std::string::npos) {
            order.push_back(line.text);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{" SDKBundle/VornSDKBundle: Initializing Analytics",
                                               " SDKBundle/VornSDKBundle: Initializing Ad"}));
    // A second bundle object removes itself.
    auto& second = world.CreateGameObject("SDKBundle 2");
    // The duplicate is looked up only after a tick, which gives its removal a frame to take
    // effect.
    second.AddComponent<VornSDKBundleBehaviour>();
    world.Tick(1.0f / 60);
    EXPECT_EQ(world.Find("SDKBundle 2"), nullptr);
    const auto* settings = SDKBundle::SDKSettings();
    for (const std::string* secret :
         {&settings->analyticsAndroidSecretKey, &settings->analyticsIosSecretKey}) {
        // An empty key is skipped because a search for empty text matches any line, which would
        // fail the check with nothing leaked.
        if (!secret->empty()) {
            EXPECT_FALSE(log.Contains(*secret));
        }
    }
}

TEST_F(BundleStart, ABundleUnderAnotherObjectDoesNotStart) {
    engine::LogCapture log;
    auto& parent = world.CreateGameObject("Parent");
    // Passing the parent's transform puts the object below the root. The component then logs the
    // error and stops before it registers itself as the instance or starts analytics.
    auto& object = world.CreateGameObject("SDKBundle", &parent.transform());
    object.AddComponent<VornSDKBundleBehaviour>();
    EXPECT_EQ(VornSDKBundleBehaviour::instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VornSDKBundle prefab HAS to be at the ROOT level!"));
    EXPECT_FALSE(AnalyticsServiceWrapper::isInitialized());
}

}  // namespace
