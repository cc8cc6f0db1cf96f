/*
 * Boots the game's own set-up against the assets in the source tree and checks what start-up
 * leaves behind. The first test loads the Main scene, ticks frames until Launch reports that it
 * has initialised, then checks the managers, the floor table and the order of the captured log
 * lines. The second test needs no scene: it follows a vibration request from SettingsMgr to the
 * haptics backend. Both replace process-wide state (prefs backend, resource root) and do so before
 * GameSetup::Install.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateSceneSource.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/GameSetup.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/GameStateMgr.h"
#include "game/framework/Launch.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/SettingsMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"

namespace {

using engine::LogLevel;

// Boots the shipped Main scene the way the executable does and checks the start-up.
TEST(Boot, MainSceneLoadsEveryTableThenInitialisesTheManagers) {
    engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    // The tables are static, so rows left by another test in the same process would otherwise take
    // part in the size check below.
    RefDataMgr::ClearAll();
    GameSetup::Install();
    engine::World world;
    world.MakeCurrent();
    engine::TemplateSceneSource scenes;
    world.SetSceneSource(&scenes);

    // Capture starts before the scene loads, because the first expected lines are written while
    // Launch awakes.
    engine::LogCapture log;
    ASSERT_TRUE(world.LoadScene("Main"));
    // Start-up takes several frames. The limit of 120 frames, two seconds of game time, turns a
    // stalled start into a failed assertion instead of a hang.
    for (int frame = 0; frame < 120 && !Launch::Instance().init; ++frame) {
        world.Tick(1.0f / 60.0f);
    }
    ASSERT_TRUE(Launch::Instance().init);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    EXPECT_EQ(RefFloor::cacheMap.size(), 300u);
    EXPECT_TRUE(ObjectPool::Instance().poolTrans);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // The start-up lines in their order: banner, the shop table at once, then every table.
    std::vector<std::string> expected = {
        " Launch Awake Begin......", " VornFrameWork Version:0.1.3", "LoadTable:<shop> start ...",
        "LoadTable:<shop> end !!! cnt:", "RefDataMgr Init Start!!!"};
    for (const char* table : {"shop", "units", "world", "map", "floor", "producespeed", "spin",
                              "mission", "ceo", "ceoskill", "boost"}) {
        expected.push_back(std::string("LoadTable:<") + table + "> end !!! cnt:");
    }
    expected.push_back("RefDataMgr Init End!!!");
    size_t next = 0;
    // Matches in order: `next` moves on only when a line begins with the awaited text. Other lines
    // may lie between, and whatever follows "cnt:" is free to vary.
    for (const auto& line : log.Lines()) {
        if (next < expected.size() && line.text.rfind(expected[next], 0) == 0) {
            ++next;
        }
    }
    EXPECT_EQ(next, expected.size())
        << "missing or out of order: " << expected[std::min(next, expected.size() - 1)];
    // 1500000 is 1.5 times 1000 squared, hence the suffix with index 2.
    EXPECT_EQ(AcNumMgr::ACNum(1500000), "1.5" + AcNumMgr::GetUnit(2));
    EXPECT_FALSE(AcNumMgr::GetUnit(1).empty()) << "suffixes come from the shipped units table";

    // The world was given a pointer to `scenes`, which is declared later and so destroyed first;
    // the world is emptied while that source still exists.
    world.Clear();
    RefDataMgr::ClearAll();
}

// The vibration switch reaches the platform's haptics: the game fills the pulse slot at set-up,
// and the switch decides whether a pulse is asked for.
TEST(Boot, TheGameSendsItsHapticPulsesToThePlatformsHaptics) {
    engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    GameSetup::Install();
    auto motor = std::make_shared<engine::LogHaptics>();
    engine::Haptics::SetBackend(motor);
    engine::LogCapture log;
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenVibrate(true);
    settings.Vibrate(HapticKind::LightImpact);
    settings.Vibrate(HapticKind::MediumImpact);
    EXPECT_EQ(motor->pulses(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Haptics: light impact"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Haptics: medium impact"));
    settings.SetOpenVibrate(false);
    settings.Vibrate(HapticKind::LightImpact);
    EXPECT_EQ(motor->pulses(), 2) << "the switch is off";
    // SettingsMgr and the haptics backend outlive the test, so the switch is turned on again and
    // `motor` is taken out.
    settings.SetOpenVibrate(true);
    engine::Haptics::SetBackend(nullptr);
}

}  // namespace
