// Opening and levelling floors: prices paid, build timers, skips, and what opening announces.

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/SettingsMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefEnums.h"

namespace {

// Loads the shipped tables and starts the managers over an empty store, so a test begins with no
// gold and its floors locked. Whatever a test needs beyond that it sets up first, with SetFloorLv
// or the wallet, before it opens its BusLog.
class FloorUpgradeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Must follow the base SetUp, which clears the tables, and come before StartModel, because
        // the managers build the floors from the loaded rows.
        LoadTables();
        StartModel();
    }
    static CurrencyMgr& wallet() { return CurrencyMgr::Instance(); }
};

TEST_F(FloorUpgradeTest, TheFirstFloorOpensFreeAndAnnouncesTheNewFactory) {
    // Registered before the upgrade, because a BusLog hears just what is posted while it exists.
    // Types() then gives the relative order of these four types; posts of other types would not
    // show up.
    BusLog log{SendType::GoldChange, SendType::MissionValueAdd, SendType::FloorUnlock,
               SendType::FloorUpgrade};
    Floor(1).Upgrade(false, false);
    EXPECT_EQ(Floor(1).Lv(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("1_Floor_1"), 1);
    EXPECT_EQ(wallet().Gold(), 0.0);
    // GoldChange is expected although the balance stays at 0, so a price of zero still goes
    // through the payment. It brings no Spend progress: the three mission messages are
    // UnlockFactory, ReachFloorAny and ReachFloor.
    EXPECT_EQ(log.Types(),
              (std::vector<SendType>{SendType::GoldChange, SendType::MissionValueAdd,
                                     SendType::MissionValueAdd, SendType::MissionValueAdd,
                                     SendType::FloorUnlock, SendType::FloorUpgrade}));
    // The payload is type, value, factory. ReachFloorAny carries factory 0 because it is not tied
    // to one factory, while the other two name factory 1.
    const std::vector<BoxArray> missions = log.Of(SendType::MissionValueAdd);
    EXPECT_EQ(missions[0].Get<MissionType>(0), MissionType::UnlockFactory);
    EXPECT_EQ(missions[0].Get<double>(1), 1.0);
    EXPECT_EQ(missions[0].Get<int>(2), 1);
    EXPECT_EQ(missions[1].Get<MissionType>(0), MissionType::ReachFloorAny);
    EXPECT_EQ(missions[1].Get<double>(1), 1.0);
    EXPECT_EQ(missions[1].Get<int>(2), 0);
    EXPECT_EQ(missions[2].Get<MissionType>(0), MissionType::ReachFloor);
    EXPECT_EQ(missions[2].Get<double>(1), 1.0);
    EXPECT_EQ(missions[2].Get<int>(2), 1);
    // The payload is factory id, then floor id. Both are 1 here, so the order is pinned by the
    // test on floor 13, which expects 2 and then 13.
    EXPECT_EQ(log.Of(SendType::FloorUpgrade)[0].Get<int>(0), 1);
    EXPECT_EQ(log.Of(SendType::FloorUpgrade)[0].Get<int>(1), 1);
    EXPECT_EQ(services.designEvents,
              (std::vector<std::string>{"FactoryUnlock:0001", "FloorUnlock:0001"}));
    EXPECT_EQ(services.haptics, std::vector<HapticKind>{HapticKind::MediumImpact});
    EXPECT_DOUBLE_EQ(FactoryMgr::Instance().secondIncome, 10.0);
}

TEST_F(FloorUpgradeTest, AFloorWithoutBuildTimeOpensWithOnePaidUpgrade) {
    wallet().SetGold(10000.0);
    BusLog log{SendType::MissionValueAdd};
    Floor(2).Upgrade(false, false);
    EXPECT_EQ(Floor(2).Lv(), 1);
    EXPECT_EQ(wallet().Gold(), 4000.0);  // 6000 paid
    // Payment comes before opening, so Spend is the first mission message and the floor progress
    // follows it.
    EXPECT_EQ(log.Of(SendType::MissionValueAdd)[0].Get<MissionType>(0), MissionType::Spend);
    EXPECT_EQ(log.Of(SendType::MissionValueAdd)[0].Get<double>(1), 6000.0);
    EXPECT_EQ(log.Of(SendType::MissionValueAdd)[1].Get<MissionType>(0), MissionType::ReachFloorAny);
    // No FactoryUnlock event here: floor 2 is not the first floor of its factory, and that event
    // belongs to the first floor.
    EXPECT_EQ(services.designEvents, std::vector<std::string>{"FloorUnlock:0002"});
}

TEST_F(FloorUpgradeTest, LevellingUpPaysTheUpgradePriceAndPostsOnlyFloorUpgrade) {
    SetFloorLv(1, 3);
    wallet().SetGold(1000.0);
    // Read while the floor is still at level 3. After the call it is at level 4, and the price
    // asked then would be for a different step.
    const double price = Floor(1).GetUpgradeCost();
    BusLog log{SendType::FloorUnlock, SendType::FloorUpgrade, SendType::MissionValueAdd};
    Floor(1).Upgrade(false, false);
    EXPECT_EQ(Floor(1).Lv(), 4);
    EXPECT_EQ(wallet().Gold(), 1000.0 - price);
    EXPECT_EQ(log.Count(SendType::FloorUnlock), 0u);
    EXPECT_EQ(log.Count(SendType::FloorUpgrade), 1u);
    EXPECT_EQ(log.Count(SendType::MissionValueAdd), 1u);  // the Spend only
    // Design events and the haptic pulse belong to opening a floor. Going from level 3 to 4 gives
    // neither.
    EXPECT_TRUE(services.designEvents.empty());
    EXPECT_TRUE(services.haptics.empty());
}

TEST_F(FloorUpgradeTest, ATimedFloorOpensInTwoPaidSteps) {
    SetFloorLv(1, 1);
    SetFloorLv(2, 1);
    wallet().SetGold(1e6);
    const double price = Floor(3).GetUnlockCost();  // 2 x 10^4 x 3
    EXPECT_EQ(price, 60000.0);
    BusLog log{SendType::FloorUpgrade, SendType::FloorUnlock};
    Floor(3).Upgrade(false, false);
    // The first call pays and starts the timer but leaves the level at 0. The start time is the
    // current second, and the store keeps it as text.
    EXPECT_EQ(Floor(3).Lv(), 0);
    EXPECT_EQ(Floor(3).StartUnlockTime(), Now());
    EXPECT_EQ(engine::Prefs::GetString("1_Floor_3_StartUnlockTime"), std::to_string(Now()));
    EXPECT_EQ(wallet().Gold(), 1e6 - price);
    EXPECT_TRUE(log.Entries().empty());
    // The second call pays again and opens, whatever the progress.
    Floor(3).Upgrade(false, false);
    EXPECT_EQ(Floor(3).Lv(), 1);
    // Opening puts the start time back to 0, the value that stands for no running timer.
    EXPECT_EQ(Floor(3).StartUnlockTime(), 0);
    // Both steps cost the unlock price: 1000000 - 2 x 60000 leaves 880000.
    EXPECT_EQ(wallet().Gold(), 1e6 - 2 * price);
    EXPECT_EQ(log.Count(SendType::FloorUnlock), 1u);
}

TEST_F(FloorUpgradeTest, ABuiltFloorRemindsOnceASecondUntilThePlayerOpensIt) {
    Floor(3).Upgrade(true, false);  // starts the 1-minute timer
    BusLog log{SendType::FloorUpgrade};
    // Play() runs frames without moving the wall clock, so after these 236 frames the timer has
    // not advanced at all and no reminder may come.
    Play(59.0f, 0.25f);
    EXPECT_EQ(log.Count(SendType::FloorUpgrade), 0u);
    AdvanceClock(60);
    // The clock now stands at the end of the 60 seconds. Twelve frames of 0.25 s make 3 s of play
    // and so three reminders. A quarter is exact in floating point, so the sums don't drift across
    // a second.
    Play(3.0f, 0.25f);
    EXPECT_EQ(log.Count(SendType::FloorUpgrade), 3u);
    // Reminding does not open the floor. Unlike a factory's first floor, it waits at level 0 for
    // another Upgrade call.
    EXPECT_EQ(Floor(3).Lv(), 0);
}

TEST_F(FloorUpgradeTest, AFactorysFirstFloorOpensByItselfWhenItsTimerEnds) {
    wallet().SetGold(1e13);
    Floor(11).Upgrade(false, false);  // factory 2: 1 minute
    // Taken after the paid start, so the comparison below shows that the opening by timer costs
    // nothing more.
    const double goldAfterPaying = wallet().Gold();
    AdvanceClock(60);
    // Opened after the payment, so that the first mission message in the log is UnlockFactory and
    // not the Spend of the first step.
    BusLog log{SendType::MissionValueAdd, SendType::FloorUnlock, SendType::FloorUpgrade};
    // Moving the clock alone opens nothing; the opening happens inside the factory update, so some
    // frames have to run.
    Play(1.0f, 0.25f);
    EXPECT_EQ(Floor(11).Lv(), 1);
    EXPECT_EQ(wallet().Gold(), goldAfterPaying);  // free
    EXPECT_EQ(log.Of(SendType::MissionValueAdd)[0].Get<MissionType>(0), MissionType::UnlockFactory);
    EXPECT_EQ(log.Of(SendType::MissionValueAdd)[0].Get<int>(2), 2);
    EXPECT_EQ(log.Count(SendType::FloorUnlock), 0u);  // factory 2 is not on screen
    EXPECT_EQ(log.Count(SendType::FloorUpgrade), 0u);
    // The design events are sent even for a factory that is not on screen, although the two bus
    // messages are held back.
    EXPECT_EQ(services.designEvents,
              (std::vector<std::string>{"FactoryUnlock:0002", "FloorUnlock:0011"}));
}

TEST_F(FloorUpgradeTest, SkippingAFirstFloorOpensItAtOnce) {
    Floor(11).Upgrade(true, false);
    AdvanceClock(15);  // 0.75 minutes left
    wallet().SetDiamond(100.0);
    EXPECT_EQ(Floor(11).GetSkipCost(), 5.0);
    // With false the skip is paid in diamonds, 100 - 5 = 95. The next test passes true and keeps
    // its diamonds.
    Floor(11).SkipUnlockTime(false);
    // A factory's first floor opens inside the skip itself, with no frame played and no second
    // Upgrade call.
    EXPECT_EQ(Floor(11).Lv(), 1);
    EXPECT_EQ(Floor(11).StartUnlockTime(), 0);
    EXPECT_EQ(wallet().Diamond(), 95.0);
}

TEST_F(FloorUpgradeTest, SkippingAnotherFloorCompletesTheTimerAndAnnouncesIt) {
    Floor(13).Upgrade(true, false);  // factory 2, not on screen
    wallet().SetDiamond(100.0);
    BusLog log{SendType::FloorUpgrade, SendType::DiamondChange};
    Floor(13).SkipUnlockTime(true);  // after an advertisement: free
    // Floor 13 is not its factory's first, so the skip fills the progress to 1 and leaves the
    // opening to the player.
    EXPECT_EQ(Floor(13).Lv(), 0);
    EXPECT_EQ(Floor(13).GetUnlockTimeProgress(), 1.0f);
    EXPECT_EQ(wallet().Diamond(), 100.0);
    // An assertion that stops the test, because the lines below index the first entry. The exact
    // list also shows that a free skip posts no DiamondChange.
    ASSERT_EQ(log.Types(), std::vector<SendType>{SendType::FloorUpgrade});
    EXPECT_EQ(log.Of(SendType::FloorUpgrade)[0].Get<int>(0), 2);
    EXPECT_EQ(log.Of(SendType::FloorUpgrade)[0].Get<int>(1), 13);
}

TEST_F(FloorUpgradeTest, SkippingWithoutARunningTimerDoesNothing) {
    // Enough diamonds are given that an empty wallet cannot be the reason nothing happens.
    wallet().SetDiamond(100.0);
    BusLog log{SendType::FloorUpgrade, SendType::DiamondChange};
    Floor(13).SkipUnlockTime(false);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(wallet().Diamond(), 100.0);
}

TEST_F(FloorUpgradeTest, NoHapticPulseWithVibrationSwitchedOff) {
    SettingsMgr::Instance().SetOpenVibrate(false);
    // With vibration on, opening floor 1 gives one MediumImpact pulse, so the empty list comes
    // from the setting.
    Floor(1).Upgrade(true, false);
    EXPECT_TRUE(services.haptics.empty());
}

TEST_F(FloorUpgradeTest, TheRatingPromptIsAskedWhileTheSecondFloorIsLocked) {
    wallet().SetGold(1e9);
    Floor(1).Upgrade(false, false);
    Floor(1).Upgrade(false, false);
    // Each pair is floor id and the level just reached: opening floor 1 gives {1, 1}, the next
    // upgrade {1, 2}.
    EXPECT_EQ(services.rateChecks, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
    Floor(2).Upgrade(false, false);  // floor 2 opens: no more checks
    Floor(1).Upgrade(false, false);
    EXPECT_EQ(services.rateChecks.size(), 2u);
    wallet().SetGold(1e15);
    Floor(11).Upgrade(true, true);  // another factory: never
    EXPECT_EQ(services.rateChecks.size(), 2u);
}

TEST_F(FloorUpgradeTest, LevelsAndTimersAreReadBackAfterARestart) {
    Floor(1).Upgrade(true, false);
    Floor(13).Upgrade(true, false);
    // Copied as a number because Restart() drops the managers. Floors must be looked up again with
    // Floor() afterwards, and no reference may be kept across it.
    const std::int64_t started = Floor(13).StartUnlockTime();
    Restart();
    EXPECT_EQ(Floor(1).Lv(), 1);
    EXPECT_EQ(Floor(13).StartUnlockTime(), started);
    EXPECT_TRUE(Floor(1).productList.empty());  // products in flight are not saved
}

TEST_F(FloorUpgradeTest, ADamagedTimerTextReadsAsNoTimer) {
    // Written before the restart because the floors read their saved values while the managers
    // start. The key is factory, floor and field name.
    engine::Prefs::SetString("2_Floor_13_StartUnlockTime", "soon");
    // The capture has to be open during the restart, since the error is logged while the text is
    // read.
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(Floor(13).StartUnlockTime(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "2_Floor_13_StartUnlockTime"));
}

TEST_F(FloorUpgradeTest, ANegativeSavedLevelReadsAsLocked) {
    engine::Prefs::SetInt("1_Floor_2", -3);
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(Floor(2).Lv(), 0);
    // The price confirms the reset: 6000 is what a locked floor 2 costs, so -3 does not leak into
    // the cost.
    EXPECT_EQ(Floor(2).GetUnlockCost(), 6000.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "1_Floor_2"));
}

}  // namespace
