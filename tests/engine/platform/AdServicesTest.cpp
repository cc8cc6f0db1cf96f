// The platform's outside-service pieces: the main-thread queue, the delayed courier, the test
// ad network's settings and behaviour, and the analytics event store across a killed process.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/platform/AnalyticsEventStore.h"
#include "engine/platform/DelayedCourier.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/TestAdConfig.h"
#include "engine/platform/TestAdCreative.h"
#include "engine/platform/TestAdNetwork.h"

namespace engine {
namespace {

// Four posters race with the draining thread, so work is posted while Drain runs. The order is
// checked for each poster separately, since the interleaving between posters is up to the
// scheduler.
TEST(MainThreadQueueTest, WorkPostedFromManyThreadsRunsOnTheDrainingThreadInPostOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 4, kEach = 2000;
    // No lock guards these vectors: they are filled only by posted work, which must all run on the
    // one draining thread. The outer vector is sized up front and never grows.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // `t` and `i` are captured by value because the poster's loop has usually moved on
                // by the time the work runs.
                queue.Post([&, t, i] { seen[t].push_back(i); });
            }
        });
    }
    const auto main = std::this_thread::get_id();
    bool offThread = false;
    int ran = 0;
    while (ran < kThreads * kEach) {
        queue.Post([&] { offThread |= std::this_thread::get_id() != main; });
        // Each round posts one check of its own and takes it off the count, so `ran` counts the
        // posters' work alone. A round that finds none of it adds 1 - 1 = 0, and the loop ends at
        // 4 * 2000 = 8000.
        ran += queue.Drain() - 1;
    }
    // All 8000 pieces have run by now, so each poster has made its last Post and the joins are
    // short. They are still required: destroying a joinable std::thread ends the program.
    for (auto& poster : posters) {
        poster.join();
    }
    EXPECT_FALSE(offThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        // Each poster counts `i` upwards, so a sorted list means its work ran in post order; the
        // size check before it shows that nothing was dropped.
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end())) << "thread " << t;
    }
    EXPECT_EQ(queue.Drain(), 0);
}

TEST(DelayedCourierTest, TheTimerFormDeliversByDueTimeAndNeverInsideSend) {
    DelayedCourier courier(DelayedCourier::Form::Timer);
    std::vector<std::string> order;
    courier.Send(0.5f, [&] { order.push_back("b"); });
    // Sent second but due first, and with no delay at all: it must still wait for the next Update,
    // which the empty check below relies on.
    courier.Send(0.0f, [&] { order.push_back("a"); });
    courier.Send(0.5f, [&] { order.push_back("c"); });
    EXPECT_TRUE(order.empty());
    courier.Update(0.25f);
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    // 0.25 + 0.25 is exactly 0.5 in floating point, so both remaining deliveries fall due in this
    // very call. They share a due time and come out in the order they were sent.
    courier.Update(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(courier.pending(), 0u);
}

TEST(DelayedCourierTest, TheThreadFormDeliversOnItsOwnThread) {
    DelayedCourier courier(DelayedCourier::Form::Thread);
    std::atomic<bool> done{false};
    std::thread::id where;
    // `where` is written before `done` is set. The atomic store makes that write visible to the
    // thread that sees `done`, so the order of these two lines must stay.
    courier.Send(0.01f, [&] {
        where = std::this_thread::get_id();
        done = true;
    });
    // Polls for about a second (500 * 2 ms) and then gives up, so a courier that never delivers
    // fails the test instead of hanging it. The ASSERT that follows keeps `where` from being read
    // before it is set.
    for (int i = 0; i < 500 && !done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(done);
    EXPECT_NE(where, std::this_thread::get_id());
}

TEST(TestAdConfigTest, SettingsAreReadByNameAndABadValueChangesNothing) {
    TestAdConfig config;
    std::string error;
    EXPECT_TRUE(config.SetPair("fill=0.25", error));
    EXPECT_TRUE(config.Set("latency", "2.5", error));
    EXPECT_TRUE(config.Set("fail", "network", error));
    EXPECT_TRUE(config.Set("failshow", "1", error));
    // 0.25 and 2.5 have exact float values, so plain equality holds after parsing.
    EXPECT_EQ(config.fillRate, 0.25f);
    EXPECT_EQ(config.latencySeconds, 2.5f);
    EXPECT_EQ(config.failLoads, AdErrorCode::NetworkError);
    EXPECT_TRUE(config.failShow);
    struct Bad {
        const char* key;
        const char* value;
        const char* message;
    };
    // One case for each way to be refused: a number above the range, a negative number, a word
    // outside the list, and an unknown key. The message is looked for as a part of the error, so
    // the text around it may vary.
    for (const Bad& bad : {Bad{"fill", "1.5", "is not a fill rate from 0 to 1"},
                           Bad{"latency", "-1", "is not a number of seconds"},
                           Bad{"fail", "sometimes", "is not none, nofill, network or internal"},
                           Bad{"colour", "red", "unknown setting \"colour\""}}) {
        // The copy is taken anew for each case, so the comparison shows what this one call did to
        // the fill rate and the latency.
        const TestAdConfig before = config;
        EXPECT_FALSE(config.Set(bad.key, bad.value, error));
        EXPECT_NE(error.find(bad.message), std::string::npos) << error;
        EXPECT_EQ(config.fillRate, before.fillRate);
        EXPECT_EQ(config.latencySeconds, before.latencySeconds);
    }
    // Without an "=" there is no value to set, so the pair is refused.
    EXPECT_FALSE(config.SetPair("fill", error));
}

// The test network on its own (timer delivery, no view): fill rate, error codes, the reward.
class TestAdNetworkTest : public ::testing::Test {
protected:
    std::unique_ptr<TestAdNetwork> Network(TestAdConfig config) {
        // Timer delivery ties the network's events to Update, so a test decides when they arrive
        // and needs no waiting or locking. The config is a by-value copy, which leaves the
        // caller's own unchanged.
        config.delivery = TestAdConfig::Delivery::Timer;
        return std::make_unique<TestAdNetwork>(config);
    }
    static void Run(TestAdNetwork& network, float seconds) {
        // Advances in 60 Hz frames, as a game would, not in one jump. The count is cut to a whole
        // number: 0.1 s gives 6 frames, and anything shorter than one frame gives none.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            network.Update(1.0f / 60);
        }
    }
};

// The share of fills is checked over many loads, then each forced failure is checked to reach the
// listener as its own error code.
TEST_F(TestAdNetworkTest, LoadsFillAtTheFillRateAndFailWithANetworksCodes) {
    TestAdConfig config;
    config.fillRate = 0.3f;
    config.latencySeconds = 0.1f;
    auto network = Network(config);
    auto ad =
        network->CreateAd(AdFormat::Interstitial, network->TestUnitId(AdFormat::Interstitial));
    int fills = 0, noFills = 0;
    std::vector<AdErrorCode> codes;
    AdListener listener;
    listener.loaded = [&] { ++fills; };
    listener.failedToLoad = [&](const AdError& e) {
        ++noFills;
        codes.push_back(e.code);
    };
    ad->SetListener(listener);
    for (int i = 0; i < 400; ++i) {
        ad->Load();
        // 0.2 s is 12 frames against a latency of 0.1 s, so the answer to one load arrives before
        // the next load is made.
        Run(*network, 0.2f);
        if (fills > 0 && network->stats().shows == 0) {
            ad->Show();  // spend the loaded ad so the next load asks again
            Run(*network, 6);
            network->PressClose();
            Run(*network, 0.1f);
        }
    }
    // About 120 fills are expected from 400 loads. The margin of 0.08 accepts 88 to 152, roughly
    // three and a half standard deviations, so chance alone seldom fails it.
    EXPECT_NEAR(fills / 400.0, 0.3, 0.08);
    // Every load must be answered once, by either a fill or a failure; a lost or doubled callback
    // would shift this sum.
    EXPECT_EQ(fills + noFills, 400);
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(),
                            [](AdErrorCode c) { return c == AdErrorCode::NoFill; }));
    // The settings are changed on the live network and must apply to the next load. A forced
    // failure has to win over the fill rate, which would otherwise let about three loads in ten
    // succeed.
    for (auto [name, code] : {std::pair{"network", AdErrorCode::NetworkError},
                              {"internal", AdErrorCode::InternalError},
                              {"nofill", AdErrorCode::NoFill}}) {
        std::string error;
        network->config().Set("fail", name, error);
        codes.clear();
        ad->Load();
        Run(*network, 0.2f);
        EXPECT_EQ(codes, std::vector<AdErrorCode>{code}) << name;
    }
}

TEST_F(TestAdNetworkTest, ARewardComesOnlyAtTheEndOfTheCountdownAndAudioPausesMeanwhile) {
    TestAdConfig config;
    config.creativeSeconds = 3.0f;
    config.latencySeconds = 0.0f;
    auto network = Network(config);
    auto ad = network->CreateAd(AdFormat::Rewarded, "unit");
    std::vector<std::string> heard;
    AdListener listener;
    listener.loaded = [&] { heard.push_back("loaded"); };
    listener.opened = [&] { heard.push_back("opened"); };
    listener.earnedReward = [&] { heard.push_back("reward"); };
    listener.closed = [&] { heard.push_back("closed"); };
    ad->SetListener(listener);
    // The same ad is closed early first and then watched to the end, so the second round also
    // shows that it can be loaded and shown again after an early close.
    for (bool early : {true, false}) {
        heard.clear();
        ad->Load();
        Run(*network, 0.1f);
        ad->Show();
        // Checked with no Update in between: the sound must stop within Show itself.
        EXPECT_TRUE(AudioMixer::Instance().paused());
        Run(*network, 2.0f);
        ASSERT_NE(network->screen(), nullptr);
        // 3 seconds of creative less the 2 just run leaves 1.
        EXPECT_EQ(network->screen()->SecondsLeft(), 1);
        EXPECT_FALSE(network->PressClose()) << "no close button while the countdown runs";
        if (early) {
            // This closes the ad where PressClose has just refused to, and it is the path that
            // must end without a reward.
            EXPECT_TRUE(network->CloseFullScreen());
        } else {
            // 2.0 + 1.1 s passes the 3 second mark by a few frames, so rounding in the summed
            // frame times cannot leave the countdown unfinished.
            Run(*network, 1.1f);
            EXPECT_TRUE(network->screen()->closeVisible);
            EXPECT_TRUE(network->PressClose());
        }
        // A few more frames let the closing reach the listener before the log is compared.
        Run(*network, 0.1f);
        EXPECT_FALSE(AudioMixer::Instance().paused());
        // The whole log is compared, so order counts too: the reward must come before "closed",
        // and in the early round it must be absent.
        EXPECT_EQ(heard, early
                             ? (std::vector<std::string>{"loaded", "opened", "closed"})
                             : (std::vector<std::string>{"loaded", "opened", "reward", "closed"}));
    }
    EXPECT_EQ(network->stats().closedEarly, 1);
    EXPECT_EQ(network->stats().rewards, 1);
}

TEST(AnalyticsEventStoreTest, EventsSurviveAKilledProcessAndLeaveOnlyWhenCleared) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("hw_events_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = AnalyticsEventStore::FileBeside(folder / "prefs.sqlite3");
    EXPECT_EQ(file.filename(), "prefs.events.sqlite3");
    // The fork comes before either process opens the store, because an SQLite connection must not
    // be carried across a fork. Each side opens its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = AnalyticsEventStore::Open(file);
        store->BeginSession();
        // The last argument says whether the event counts as sent. The one below passes false, and
        // its line ends in "queued":true; this one's line has no such key.
        store->Append(AnalyticsEvent::Design("FloorUnlock:0001"), 1000, true);
        store->Append(
            AnalyticsEvent::Ad("Loaded", "RewardedVideo", "TestAds", "ad_Total_Reward_Loaded"),
            2000, false);
        ::kill(::getpid(), SIGKILL);  // no close, no destructor: as a killed game
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Proves that the child died by a signal and did not exit in an orderly way, which could have
    // flushed or closed the store.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = AnalyticsEventStore::Open(file);
    const auto events = store->ReadAll();
    ASSERT_EQ(events.size(), 2u);
    // The user is empty and the launch 0 because SetSessionUser was never called for this session.
    // `seq` numbers the events within their session, so the next one has 2.
    EXPECT_EQ(AnalyticsEventStore::ToJsonLine(events[0]),
              R"({"session":1,"seq":1,"time":1000,"user":"","launch":0,"kind":"design",)"
              R"("id":"FloorUnlock:0001"})");
    EXPECT_EQ(AnalyticsEventStore::ToJsonLine(events[1]),
              R"({"session":1,"seq":2,"time":2000,"user":"","launch":0,"kind":"ad",)"
              R"("action":"Loaded","adType":)"
              R"("RewardedVideo","network":"TestAds","placement":"ad_Total_Reward_Loaded",)"
              R"("queued":true})");
    EXPECT_EQ(store->BeginSession(), 2) << "the next launch is the next session";
    store->Append(AnalyticsEvent::Progression("Start", "game"), 3000, true);
    // `events` was read before the third Append, so its last id belongs to the second event.
    // Clearing includes that id: two events go and the new one stays.
    EXPECT_TRUE(store->ClearUpTo(events.back().id));
    const auto left = store->ReadAll();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].session, 2);
    // The numbering starts again at 1 with each session.
    EXPECT_EQ(left[0].seq, 1);
    // The store is let go first, so its file is closed before the folder is removed.
    store.reset();
    std::filesystem::remove_all(folder);
}

// The browser keeps its events as these lines: each kind reads back whole, and text that is
// not such a line reads as nothing.
TEST(AnalyticsEventStoreTest, AnEventsLineReadsBackAsTheSameEvent) {
    StoredEvent progression;
    progression.session = 3;
    progression.seq = 9;
    // Milliseconds of this size do not fit in 32 bits, so a narrower type on the way out or back
    // would change the line.
    progression.timeMs = 1'800'000'000'123;
    progression.event = AnalyticsEvent::Progression("Fail", "level 2", 41);
    StoredEvent ad;
    ad.sent = false;
    // The quotes inside the text have to be escaped when written and restored when read.
    ad.event = AnalyticsEvent::Ad("FailedShow", "RewardedVideo", "TestAds", "no \"ad\" today");
    progression.user = "3f2b8c1e-9a4d-4f6b-8e2a-0c5d7e9f1a3b";
    progression.launch = 12;
    StoredEvent design;
    design.event = AnalyticsEvent::Design("minute:minute0007");
    StoredEvent withFields;
    // One field of each kind: text, boolean, integer and floating point. The spelled-out
    // std::string and std::int64_t fix the kind instead of leaving it to conversion.
    withFields.event = AnalyticsEvent::Design(
        "Shop",
        {{"item", std::string("x2")}, {"free", true}, {"count", std::int64_t{3}}, {"price", 2.5}});
    for (const StoredEvent& stored : {progression, ad, design, withFields}) {
        const std::string line = AnalyticsEventStore::ToJsonLine(stored);
        const auto back = AnalyticsEventStore::FromJsonLine(line);
        ASSERT_TRUE(back.has_value()) << line;
        // The events are compared through their lines: anything written but lost or altered in
        // reading makes the second line differ.
        EXPECT_EQ(AnalyticsEventStore::ToJsonLine(*back), line);
    }
    // From the top: empty text, text that is not JSON, JSON that is not an object, no kind, a
    // design event without its id, a session given as text, and an unknown kind.
    for (const char* bad : {"", "not json", "[1,2]", R"({"session":1,"seq":1,"time":5})",
                            R"({"session":1,"seq":1,"time":5,"kind":"design"})",
                            R"({"session":"1","seq":1,"time":5,"kind":"design","id":"x"})",
                            R"({"session":1,"seq":1,"time":5,"kind":"weather","id":"x"})"}) {
        EXPECT_FALSE(AnalyticsEventStore::FromJsonLine(bad).has_value()) << bad;
    }
}

// The player of a session: events stored before the game named them get the names too, later
// ones carry them, and an earlier session keeps its own. Fields keep their kinds.
TEST(AnalyticsEventStoreTest, EveryEventOfASessionNamesItsPlayer) {
    auto store = AnalyticsEventStore::InMemory();
    store->BeginSession();
    store->Append(AnalyticsEvent::Design("early"), 1, false);
    store->SetSessionUser("player-a", 1);
    store->BeginSession();
    store->Append(AnalyticsEvent::Design("held"), 2, false);
    // Names "held", already stored in this session, and sets what the next Append carries. Both
    // sessions have the same player, so it is the launch number, still 1 on the first event, that
    // shows the earlier session was left alone.
    store->SetSessionUser("player-a", 2);
    store->Append(AnalyticsEvent::Design("Shop", {{"free", true}, {"count", std::int64_t{3}}}), 3,
                  true);
    const auto events = store->ReadAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].launch, 1);
    EXPECT_EQ(events[1].launch, 2);
    EXPECT_EQ(events[2].launch, 2);
    for (const auto& stored : events) {
        EXPECT_EQ(stored.user, "player-a");
    }
    // The fields come out as "count" then "free", though they were given the other way round, and
    // without quotes, as a number and a boolean.
    EXPECT_EQ(AnalyticsEventStore::ToJsonLine(events[2]),
              R"({"session":2,"seq":2,"time":3,"user":"player-a","launch":2,"kind":"design",)"
              R"("id":"Shop","fields":{"count":3,"free":true}})");
}

// An events file of an older build (no player, no fields) opens, keeps its events and gains
// the columns.
TEST(AnalyticsEventStoreTest, AnOlderEventsFileOpensAndKeepsItsEvents) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("hw_events_old_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "old.events.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // Builds the older layout by hand, with one event and a stored session number of 1, which is
    // why BeginSession below must return 2.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, session "
                           "INTEGER NOT NULL, seq INTEGER NOT NULL, time INTEGER NOT NULL, sent "
                           "INTEGER NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL, status TEXT "
                           "NOT NULL, adtype TEXT NOT NULL, network TEXT NOT NULL, score INTEGER);"
                           "CREATE TABLE meta (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
                           "NULL);"
                           "INSERT INTO events (session, seq, time, sent, kind, name, status, "
                           "adtype, network) VALUES (1, 1, 5, 1, 'design', 'old', '', '', '');"
                           "INSERT INTO meta VALUES ('session', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        // The inner block ends the store's life before the folder is removed.
        auto store = AnalyticsEventStore::Open(file);
        EXPECT_EQ(store->BeginSession(), 2);
        store->SetSessionUser("p", 4);
        store->Append(AnalyticsEvent::Design("new"), 6, true);
        const auto events = store->ReadAll();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].event.name, "old");
        // The old row reads back with an empty player, and naming the player of session 2 must not
        // fill it in.
        EXPECT_EQ(events[0].user, "");
        EXPECT_EQ(events[1].user, "p");
        EXPECT_EQ(events[1].launch, 4);
    }
    std::filesystem::remove_all(folder);
}

// The creative's texts follow the countdown and the reward: the countdown can read 0 a frame
// before the reward is earned, and the hint must still change when it is.
TEST(TestAdCreativeTest, TheHintSaysSoOnceTheRewardIsEarned) {
    World world;
    world.MakeCurrent();
    TestAdCreative creative(world);
    TestAdScreen screen;
    screen.format = AdFormat::Rewarded;
    screen.length = 15.0f;
    screen.elapsed = 14.99999f;  // reads 0 before the network marks the reward
    creative.Open(screen, [] {});
    // Only 0.00001 s is left, which already shows as 0 while `rewardEarned` is unset, so the hint
    // must still ask the player to watch.
    EXPECT_EQ(creative.countdownText()->text(), "0");
    EXPECT_EQ(creative.hintText()->text(), "Watch to the end to earn the reward");
    EXPECT_FALSE(creative.closeButton()->gameObject().activeSelf());
    screen.elapsed = 15.0f;
    screen.rewardEarned = true;
    screen.closeVisible = true;
    // The countdown shows 0 before and after this call, so a refresh that acted only on a changed
    // number would leave the old hint standing.
    creative.Refresh(screen);
    EXPECT_EQ(creative.hintText()->text(), "Reward earned! Close the ad.");
    EXPECT_TRUE(creative.closeButton()->gameObject().activeSelf());
    creative.Close();
    // Closing hides the screen object and keeps it, so it can still be asked for its state here.
    EXPECT_FALSE(creative.screenObject()->activeSelf());
}

TEST(AudioMixerPauseTest, APausedMixerIsSilentAndHoldsItsVoices) {
    AudioMixer& mixer = AudioMixer::Instance();
    mixer.SetPaused(true);
    // Starts from non-zero samples, so the mixer has to write the silence itself; leaving the
    // buffer untouched would fail.
    std::int16_t out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // The 4 counts frames of two samples each, which covers all 8 entries.
    mixer.Mix(out, 4);
    for (std::int16_t sample : out) {
        EXPECT_EQ(sample, 0);
    }
    // The mixer is one shared instance, so a pause left on here would carry over into other tests
    // in the process, such as the ad test that expects sound to be running again.
    mixer.SetPaused(false);
    EXPECT_FALSE(mixer.paused());
}

}  // namespace
}  // namespace engine
