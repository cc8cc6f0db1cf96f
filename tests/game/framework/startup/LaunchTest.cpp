/*
 * Runs the start-up sequence, the window-state switches and a scene load in a simulated world, and
 * checks the order in which things happen. Tests that replace the start-up work fill the static
 * launch plan first, then add the Launch component and step frames until its init flag is set.
 * Plan callbacks and the fixture's window slots write to the same list, so one comparison covers
 * the order across both. The state tests call GameStateMgr directly, and the last one reaches it
 * through a load that spreads over several frames.
 */
#include "engine/core/Routine.h"
#include "game/framework/LoadSceneMgr.h"
#include "game/framework/Send.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefShop.h"
#include "tests/game/framework/startup/StartupFixture.h"

namespace {

using engine::LogLevel;

// The callbacks stored in the static plan capture this object. The base TearDown puts an empty
// plan back, so they don't outlive the test.
class LaunchTest : public StartupFixture {
protected:
    // A plan whose table routine takes `tableFrames` frames and whose managers record.
    void RecordingPlan(int tableFrames) {
        LaunchPlan& plan = Launch::Plan();
        plan.initBasic = [this] { calls.push_back("initBasic"); };
        // This lambda only returns the routine and isn't a coroutine itself. A coroutine lambda
        // would read its captures through the closure after each suspension, while LoadTables
        // keeps its own copy of the frame count.
        plan.loadTables = [this, tableFrames](engine::Component&) -> engine::Routine {
            return LoadTables(tableFrames);
        };
        for (const char* name : {"ObjectPool", "BattleMgr", "CurrencyMgr", "OfflineMgr"}) {
            plan.initLogic.emplace_back(name, [this, name] {
                // A manager that starts too early changes its own entry, so the comparison of the
                // whole list fails and shows which one it was. The init check below adds an extra
                // entry for the same reason.
                calls.push_back(std::string("init ") + name + (tablesDone ? "" : " BEFORE TABLES"));
                if (Launch::Instance().init) {
                    calls.push_back("init already true");
                }
            });
        }
        plan.offlinePause = [this](bool paused) {
            calls.push_back(paused ? "offline leave" : "offline back");
        };
        plan.saveData.push_back([this] { calls.push_back("save factories"); });
        plan.saveData.push_back([this] { calls.push_back("save boosts"); });
    }
    // With zero frames the loop never suspends, and both entries are recorded in a single step.
    engine::Routine LoadTables(int frames) {
        calls.push_back("tables start");
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame{};
        }
        tablesDone = true;
        calls.push_back("tables end");
    }
    Launch& MakeLaunch() { return world.CreateGameObject("Launch").AddComponent<Launch>(); }

    bool tablesDone = false;
};

// No frame is stepped here, so all that is checked has to happen while the component is being
// added.
TEST_F(LaunchTest, AwakePreparesTheProcess) {
    engine::LogCapture log;
    Launch& launch = MakeLaunch();
    // The next two lines index the log, so a short log must end the test first.
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, " Launch Awake Begin......");
    EXPECT_EQ(log.Lines()[1].text, " VornFrameWork Version:0.1.3");
    EXPECT_TRUE(launch.GetComponent<CoDelegator>());
    EXPECT_TRUE(launch.GetComponent<SoundMgr>());
    EXPECT_EQ(world.screen().sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_FALSE(world.screen().multiTouchEnabled());
    // Objects in this scene survive a scene load, which the start-up object needs in order to keep
    // its routines and sound.
    EXPECT_EQ(launch.gameObject().scene(), &world.dontDestroyOnLoadScene());
}

TEST_F(LaunchTest, ManagersStartOnlyAfterEveryTableAndInitComesLast) {
    RecordingPlan(3);
    Launch& launch = MakeLaunch();
    Frames(1);
    // The table routine needs three frames, so init must still be false after one.
    EXPECT_FALSE(launch.init);
    Frames(5);
    EXPECT_TRUE(launch.init);
    // The five close entries and the loading window come from the switch to the Loading state,
    // which therefore happens before the first table is read. The managers follow in the order
    // they were added to the plan.
    const std::vector<std::string> expected = {"initBasic",
                                               "close 0",
                                               "close 1",
                                               "close 2",
                                               "close 3",
                                               "close 4",
                                               "open LoadingWindow",
                                               "tables start",
                                               "tables end",
                                               "init ObjectPool",
                                               "init BattleMgr",
                                               "init CurrencyMgr",
                                               "init OfflineMgr"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
}

TEST_F(LaunchTest, RealTablesLoadInOrderBeforeTheManagers) {
    // The tables are static. Rows left by another test would make the size check below pass
    // without any loading.
    RefDataMgr::ClearAll();
    LaunchPlan& plan = Launch::Plan();
    plan.initBasic = [] { RefDataMgr::Instance().InitBasic(); };
    plan.loadTables = [](engine::Component& host) { return RefDataMgr::Instance().Init(host); };
    bool floorsLoaded = false;
    // The size is read at the moment the managers start. Checking it at the end of the test would
    // also pass if the tables came in late.
    plan.initLogic.emplace_back("check", [&] { floorsLoaded = RefFloor::cacheMap.size() == 300; });
    engine::LogCapture log;
    Launch& launch = MakeLaunch();
    Frames(60);
    EXPECT_TRUE(launch.init);
    EXPECT_TRUE(floorsLoaded);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RefDataMgr Init Start!!!"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RefDataMgr Init End!!!"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    RefDataMgr::ClearAll();
}

// Losing focus may be the last event a mobile app gets, so it saves just as quitting does. Coming
// back only tells the offline callback.
TEST_F(LaunchTest, FocusLossSavesFocusBackDoesNotQuitDoesBoth) {
    RecordingPlan(0);
    MakeLaunch();
    // Start-up has to finish before the events are sent, and its entries are then cleared so that
    // only the effect of each event is compared.
    Frames(2);
    calls.clear();
    world.SendApplicationFocus(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"offline leave", "save factories", "save boosts"}));
    calls.clear();
    world.SendApplicationFocus(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"offline back"}));
    calls.clear();
    world.SendApplicationQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"offline leave", "save factories", "save boosts"}));
}

// Entering Main also starts a battle through the callback given to SetStartBattle, besides opening
// two windows.
TEST_F(StartupFixture, SwitchStateClosesGroupsThenOpensTheStateWindows) {
    int battles = 0;
    GameStateMgr& states = GameStateMgr::Instance();
    states.SetStartBattle([&] { ++battles; });
    states.SwitchState(GameState::Main);
    EXPECT_EQ(Calls("open"), (std::vector<std::string>{"open MainWindow", "open TopDataWindow"}));
    EXPECT_EQ(Calls("close").size(), 5u);
    EXPECT_EQ(battles, 1);

    engine::LogCapture log;
    calls.clear();
    // Asking for the current state logs an error but doesn't stop the switch: the windows open
    // again, a second battle starts and the previous state becomes Main.
    states.SwitchState(GameState::Main);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The Same State, Please Check Code"));
    EXPECT_EQ(Calls("open"), (std::vector<std::string>{"open MainWindow", "open TopDataWindow"}));
    EXPECT_EQ(battles, 2);
    EXPECT_EQ(states.preState, GameState::Main);
}

TEST_F(StartupFixture, SwitchStateTable) {
    struct Case {
        GameState state;
        std::vector<std::string> opened;
    };
    const Case cases[] = {{GameState::None, {}},
                          {GameState::Loading, {"open LoadingWindow"}},
                          {GameState::Battle, {"open BattleWindow"}},
                          {GameState::GameOver, {"open GameOverWindow"}}};
    for (const Case& c : cases) {
        calls.clear();
        // Setting the field directly gives each case the same starting state without recording the
        // calls that a switch to Main would make.
        GameStateMgr::Instance().curState = GameState::Main;
        GameStateMgr::Instance().SwitchState(c.state);
        EXPECT_EQ(Calls("open"), c.opened) << EnumName(c.state);
        EXPECT_EQ(GameStateMgr::Instance().curState, c.state);
        EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Main);
    }
}

TEST_F(StartupFixture, UndefinedStateLogsAfterClosingWindows) {
    engine::LogCapture log;
    // No enumerator is handled for 7. The groups are closed before the state is looked at, so five
    // closes are recorded and no window opens.
    GameStateMgr::Instance().SwitchState(static_cast<GameState>(7));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Undefined:7"));
    EXPECT_EQ(Calls("close").size(), 5u);
    EXPECT_TRUE(Calls("open").empty());
}

// Keeps each reported value in order, so the test can check the first one, the upper limit and the
// number of reports.
class ProgressListener {
public:
    std::vector<float> seen;
    void LoadingProgress(const BoxArray& objs) { seen.push_back(objs.Get<float>(0)); }
};

TEST_F(StartupFixture, AsynchronousSceneLoadReportsProgressThenSwitches) {
    // Adds one root object per step and reports 1/3, 2/3 and then 1, so the load can't finish
    // within one frame and progress can be seen in between.
    struct OneRootPerStep : engine::SceneSource {
        struct Build : engine::SceneSource::Build {
            engine::World& world;
            int built = 0;
            explicit Build(engine::World& w) : world(w) {}
            float Step() override {
                world.CreateGameObject("root" + std::to_string(built++));
                return built / 3.0f;
            }
        };
        std::unique_ptr<engine::SceneSource::Build> Open(engine::World& w,
                                                         const std::string&) override {
            return std::make_unique<Build>(w);
        }
    } source;
    world.SetSceneSource(&source);
    engine::GameObject& host = world.CreateGameObject("Host");
    host.AddComponent<CoDelegator>();
    // A host's routines end when it is destroyed, so it has to survive the change of scene.
    world.DontDestroyOnLoad(host);  // as the start-up object is
    ProgressListener listener;
    Send::RegisterMsg(SendType::LoadingProgress,
                      BroadcastCallBack(&listener, &ProgressListener::LoadingProgress));
    LoadSceneMgr::Instance().LoadScene("Next", GameState::Main, false);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    ASSERT_EQ(listener.seen.size(), 1u) << "the first check is in the frame the load starts";
    EXPECT_FLOAT_EQ(listener.seen[0], 0.0f);
    Frames(6);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    // A full 1.0 is never broadcast. Listeners learn of the end from the state switch.
    for (float p : listener.seen) {
        EXPECT_LT(p, 1.0f);
    }
    EXPECT_GE(listener.seen.size(), 3u);
    Send::UnregisterMsg(SendType::LoadingProgress,
                        BroadcastCallBack(&listener, &ProgressListener::LoadingProgress));
}

}  // namespace
