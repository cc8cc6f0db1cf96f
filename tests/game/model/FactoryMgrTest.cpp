// Factories and worlds: start-up, moving between factories, worlds, collecting, the two
// advertisement rewards, offline income and saving.

#include <cmath>
#include <limits>

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOInfo.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/MissionInfo.h"
#include "game/model/MissionMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefWorld.h"

namespace {

// SetUp loads the tables but does not start the model. Each test calls StartModel itself, so that
// it can first store the saved values which start-up is to read.
class FactoryMgrTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        LoadTables();
    }
    static FactoryMgr& factories() { return FactoryMgr::Instance(); }
    // Dereferences the lookup without a check, so it may be used only after StartModel and with an
    // id that the table has.
    static FactoryInfo& Factory(int id) { return *FactoryMgr::Instance().GetInfo(id); }
    // Saves every floor of factories 1..last as built: the worlds they make up are finished,
    // as they are for a player who went on to a later world.
    static void FinishFactories(int last) {
        for (int factory = 1; factory <= last; ++factory) {
            for (int floor = 1; floor <= 10; ++floor) {
                // Floor ids run on through all factories, ten to each: factory 3 has floors 21 to
                // 30, and its first key is "3_Floor_21". Only the store is written, so this must
                // run before StartModel to have an effect.
                engine::Prefs::SetInt(std::to_string(factory) + "_Floor_" +
                                          std::to_string((factory - 1) * 10 + floor),
                                      1);
            }
        }
    }
};

TEST_F(FactoryMgrTest, AFreshInstallStartsInTheFirstWorldsFirstFactory) {
    StartModel();
    EXPECT_EQ(factories().CurFactoryID(), 1);
    EXPECT_EQ(factories().CurWorldID(), 101);
    EXPECT_FALSE(engine::Prefs::HasKey("CurWorldID"));  // not saved until the world changes
    ASSERT_NE(FactoryMgr::refWorld, nullptr);
    EXPECT_EQ(FactoryMgr::refWorld->Index, 101);
    EXPECT_EQ(factories().factoryDic.size(), 30u);
    // Even factory 1 starts locked: a factory opens when its first floor is built, not when the
    // player stands in it.
    for (const auto& [id, factory] : factories().factoryDic) {
        EXPECT_EQ(factory->Coin(), 0.0);
        EXPECT_EQ(factory->floorDic.size(), 10u);
        EXPECT_FALSE(factory->IsUnlock());
    }
    EXPECT_EQ(factories().secondIncome, 0.0);
}

TEST_F(FactoryMgrTest, StartUpReadsTheSavedFactoryWorldAndCoin) {
    engine::Prefs::SetInt("CurFactoryID", 8);
    engine::Prefs::SetInt("CurWorldID", 102);
    // World 102 begins at factory 7. Without factories 1 to 6 built, start-up would take the saved
    // world back to 101 and the saved factory would not be kept.
    FinishFactories(6);
    engine::Prefs::SetString("Factory8_Coin", "1.5E+20");
    // Floor 71 is the first floor of factory 8, (8 - 1) * 10 + 1. It is what makes the factory
    // unlocked and the income more than 0 below.
    engine::Prefs::SetInt("8_Floor_71", 3);
    StartModel();
    EXPECT_EQ(factories().CurFactoryID(), 8);
    EXPECT_EQ(FactoryMgr::refWorld->Index, 102);
    EXPECT_EQ(Factory(8).Coin(), 1.5e20);
    EXPECT_TRUE(Factory(8).IsUnlock());
    EXPECT_GT(factories().secondIncome, 0.0);
}

TEST_F(FactoryMgrTest, DamagedSavesFallBackWithAnErrorLine) {
    // There are 30 factories, so 77 is a well-formed int but no valid id, while "lots" below is
    // not a number at all. Both kinds of damage must be reported and replaced.
    engine::Prefs::SetInt("CurFactoryID", 77);
    engine::Prefs::SetString("Factory3_Coin", "lots");
    engine::LogCapture log;
    StartModel();
    EXPECT_EQ(factories().CurFactoryID(), 1);
    EXPECT_EQ(Factory(3).Coin(), 0.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"CurFactoryID\" holds \"77\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Factory3_Coin"));
}

TEST_F(FactoryMgrTest, MovingRightNeedsAnOpenFirstFloorAndStaysInTheWorld) {
    StartModel();
    // A result of 0 means that there is no factory to move to; factory ids start at 1.
    EXPECT_EQ(factories().GetNextID(1, false), 0);
    EXPECT_EQ(factories().GetNextID(1, true), 0);  // factory 1 is locked
    SetFloorLv(1, 1);
    EXPECT_EQ(factories().GetNextID(1, true), 2);
    // With factory 6 open, only the end of the world can stop the move to the right. Moving left
    // does not depend on what is built.
    SetFloorLv(51, 1);  // factory 6, the world's last
    EXPECT_EQ(factories().GetNextID(6, true), 0);
    EXPECT_EQ(factories().GetNextID(6, false), 5);
}

TEST_F(FactoryMgrTest, TheWorldRangeLimitsBothDirections) {
    engine::Prefs::SetInt("CurWorldID", 102);  // factories 7 - 12
    FinishFactories(6);
    StartModel();
    SetFloorLv(111, 1);  // factory 12
    struct Case {
        int cur;
        bool right;
        int expected;
    };
    // The two moves to the right fail for different reasons: factory 12 is open but is the last of
    // the world, while factory 11 is inside the range but its first floor is not built.
    const Case cases[] = {{7, false, 0}, {8, false, 7}, {12, true, 0}, {11, true, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(factories().GetNextID(c.cur, c.right), c.expected) << c.cur << c.right;
    }
}

// A saved world the table does not have used to be kept: the player was stuck without a world
// (no portal, moves over every factory of the game).
TEST_F(FactoryMgrTest, ASavedWorldTheTableDoesNotHaveReadsAsTheNearestWorldBelow) {
    // 999 lies above the whole table and reads as the last world, 105. No world lies below 7, so
    // that one reads as the first, 101.
    for (const auto& [stored, read] : {std::pair{999, 105}, std::pair{7, 101}}) {
        engine::Prefs::SetInt("CurWorldID", stored);
        engine::Prefs::SetInt("CurFactoryID", 2);  // not in world 105
        // Builds worlds 101 to 104, six factories each. Otherwise the rule about unfinished worlds
        // would lower 105 further and hide the result tested here.
        FinishFactories(24);
        engine::LogCapture log;
        StartModel();
        EXPECT_EQ(factories().CurWorldID(), read);
        ASSERT_NE(FactoryMgr::refWorld, nullptr);
        // Factory 2 belongs to world 101 and is kept there. It lies outside world 105, so the
        // first factory of that world replaces it.
        EXPECT_EQ(factories().CurFactoryID(), read == 101 ? 2 : FactoryMgr::refWorld->StartFactory);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"CurWorldID\" holds"));
        // The second pass needs a model that has not started yet, with its tables loaded again.
        ResetModel();
        LoadTables();
    }
}

// A saved world past an unfinished one would skip its factories: the first unfinished world.
TEST_F(FactoryMgrTest, ASavedWorldPastAnUnfinishedOneReadsAsTheUnfinishedWorld) {
    FinishFactories(6);  // world 101 done, 102 not
    // World 104 and factory 19 are both in the tables and belong together, so only the unfinished
    // world 102 can cause the correction. The factory has to follow the world, to 7.
    engine::Prefs::SetInt("CurWorldID", 104);
    engine::Prefs::SetInt("CurFactoryID", 19);
    engine::LogCapture log;
    StartModel();
    EXPECT_EQ(factories().CurWorldID(), 102);
    EXPECT_EQ(factories().CurFactoryID(), 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "\"CurWorldID\" holds \"104\", but world 102 before it is not "
                             "finished; read as 102"));
}

TEST_F(FactoryMgrTest, WithoutAWorldRowTheFactoryCountLimitsMoves) {
    TestAssets assets;
    // Only the header is written: with no rows there is no nearest world to fall back to, and
    // refWorld stays null.
    assets.WriteTable("world", "Index\tMapName\tStartFactory\tEndFactory\n");
    LoadTables();
    engine::Prefs::SetInt("CurWorldID", 999);
    engine::LogCapture log;
    StartModel();
    EXPECT_EQ(FactoryMgr::refWorld, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error RefWorld key:999"));
    EXPECT_FALSE(factories().HasPortal());
    // Opens factory 30, so that the refusal to move right comes from the number of factories and
    // not from a closed floor.
    SetFloorLv(291, 1);  // factory 30
    EXPECT_EQ(factories().GetNextID(30, true), 0);
    SetFloorLv(61, 1);
    EXPECT_EQ(factories().GetNextID(7, true), 8);
    // Factories 7 and 6 belong to different worlds in the usual table. The move is allowed here
    // because no world range applies.
    EXPECT_EQ(factories().GetNextID(7, false), 6);
    EXPECT_EQ(factories().GetNextID(1, false), 0);
}

TEST_F(FactoryMgrTest, NextWorldMovesToItsFirstFactoryBeforeAnnouncingTheWorld) {
    StartModel();
    EXPECT_TRUE(factories().HasPortal());
    BusLog log{SendType::FactoryChange, SendType::WorldChange};
    factories().NextWorld();
    EXPECT_EQ(factories().CurWorldID(), 102);
    EXPECT_EQ(engine::Prefs::GetInt("CurWorldID"), 102);
    EXPECT_EQ(factories().CurFactoryID(), 7);
    EXPECT_EQ(engine::Prefs::GetInt("CurFactoryID"), 7);
    // The order matters to listeners: whoever handles WorldChange already finds the current
    // factory inside the new world.
    EXPECT_EQ(log.Types(), (std::vector<SendType>{SendType::FactoryChange, SendType::WorldChange}));
    // The new world's first floor is free.
    EXPECT_EQ(Floor(61).GetUnlockCost(), 0.0);
    // Three more steps lead from 102 to 105, the last world, where no portal is left.
    for (int i = 0; i < 3; ++i) {
        factories().NextWorld();
    }
    EXPECT_EQ(factories().CurWorldID(), 105);
    EXPECT_FALSE(factories().HasPortal());
}

TEST_F(FactoryMgrTest, TotalCollectEmptiesEveryFactoryIntoTheWallet) {
    StartModel();
    Factory(1).AddCoin(100.0);
    Factory(20).AddCoin(50.0);  // another world's factory
    // Created after the coins are added, so that the messages of AddCoin are not counted.
    BusLog log{SendType::GoldChange, SendType::FactoryCoinChange, SendType::MissionValueAdd};
    factories().TotalCollect();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 150.0);
    EXPECT_EQ(Factory(1).Coin(), 0.0);
    EXPECT_EQ(Factory(20).Coin(), 0.0);
    EXPECT_EQ(engine::Prefs::GetString("Factory20_Coin"), "0");
    EXPECT_EQ(log.Count(SendType::GoldChange), 30u);  // one per factory, zeros included
    // Missions are told only about the two factories that held coin, unlike the wallet message,
    // which is sent for empty ones too.
    EXPECT_EQ(log.Count(SendType::MissionValueAdd), 2u);
    ASSERT_EQ(log.Count(SendType::FactoryCoinChange), 1u);
    EXPECT_EQ(log.Types().back(), SendType::FactoryCoinChange);
    // The single coin change comes after all the collecting and carries the id of the current
    // factory, not of each factory emptied.
    EXPECT_EQ(log.Of(SendType::FactoryCoinChange)[0].Get<int>(0), 1);
}

TEST_F(FactoryMgrTest, AutoCollectCollectsOnceASecondForTenMinutes) {
    StartModel();
    SetFloorLv(1, 1);
    BusLog log{SendType::AutoCollectOpen, SendType::FactoryCoinChange};
    Send::SendMsg(SendType::OpenAutoCollect);
    EXPECT_TRUE(factories().autoCollect);
    EXPECT_EQ(log.Of(SendType::AutoCollectOpen)[0].Get<bool>(0), true);
    EXPECT_EQ(log.Count(SendType::FactoryCoinChange), 1u);  // collected at once
    log.Clear();
    // Frames of 0.25 s are exact in binary, so forty of them make exactly 10 s and the counts
    // below do not drift.
    Play(10.0f, 0.25f);
    // 10 collections plus a coin change for each product that arrived (at 3.5, 5.5, 7.5, 9.5)
    EXPECT_EQ(log.Count(SendType::FactoryCoinChange), 14u);
    EXPECT_GT(CurrencyMgr::Instance().Gold(), 0.0);
    // One product is worth 20. Collecting every second leaves at most a single product waiting.
    EXPECT_LT(Factory(1).Coin(), 20.0 + 1.0);
    // Together with the 10 s already played this makes 600 s, the full ten minutes, so the closing
    // message must have been sent by now.
    Play(590.0f, 0.25f);
    EXPECT_FALSE(factories().autoCollect);
    ASSERT_EQ(log.Count(SendType::AutoCollectOpen), 1u);
    EXPECT_EQ(log.Of(SendType::AutoCollectOpen)[0].Get<bool>(0), false);
    EXPECT_EQ(factories().collectTime, 0.0f);
}

TEST_F(FactoryMgrTest, TheSpeedBoostTriplesProductionForFiveMinutes) {
    StartModel();
    SetFloorLv(1, 1);
    BusLog log{SendType::SpeedBoostOpen};
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_TRUE(factories().boostOpen);
    Play(60.0f, 0.125f);
    const double boosted = Factory(1).Coin();
    // A product takes 2 s, or 0.667 s at triple speed, which frames of 0.125 s round up to 0.75 s.
    // That gives 80 products of 20, or 1600; the tolerance of 40 is two products, for those still
    // on their way.
    EXPECT_NEAR(boosted, 20.0 * 60 / 0.75, 40.0);  // every 0.75 s at this frame length
    Play(240.0f, 0.125f);
    EXPECT_FALSE(factories().boostOpen);
    EXPECT_EQ(log.Types(),
              (std::vector<SendType>{SendType::SpeedBoostOpen, SendType::SpeedBoostOpen}));
    EXPECT_EQ(log.Of(SendType::SpeedBoostOpen)[1].Get<bool>(0), false);
    // A second reward while it runs restarts the five minutes.
    Send::SendMsg(SendType::OpenBoost);
    // Two spans of 200 s pass the 300 s of one boost. Had the second message not restarted the
    // time, the boost would have ended 100 s before the check.
    Play(200.0f, 0.5f);
    Send::SendMsg(SendType::OpenBoost);
    Play(200.0f, 0.5f);
    EXPECT_TRUE(factories().boostOpen);
}

TEST_F(FactoryMgrTest, TheCachedIncomeKeepsTheBoostStateOfItsLastComputation) {
    StartModel();
    SetFloorLv(1, 1);
    Send::SendMsg(SendType::OpenBoost);
    // A product of 20 every 2 s gives 10 per second. The boost changes the speed at once, but
    // secondIncome stays as it is until CheckSecondIncome runs, which then gives three times 10.
    EXPECT_DOUBLE_EQ(factories().secondIncome, 10.0);  // not recomputed on the boost
    factories().CheckSecondIncome();
    EXPECT_DOUBLE_EQ(factories().secondIncome, 30.0);
    Play(300.0f, 0.5f);
    // The boost has run out after 300 s, yet the cached 30 remains, because its end does not
    // recompute the income either.
    EXPECT_DOUBLE_EQ(factories().secondIncome, 30.0);
}

TEST_F(FactoryMgrTest, ACEOLevelUpRefreshesEveryFloorButNotTheCachedIncome) {
    StartModel();
    SetFloorLv(1, 1);
    CEOMgr::Instance().RandomHire();  // the first hire: CEO 1, Profits +0.05
    // The factor is a float widened to double. Written as the double 1.05 it would differ from the
    // eighth digit on, and EXPECT_DOUBLE_EQ would fail.
    EXPECT_DOUBLE_EQ(Floor(1).gain, 20.0 * static_cast<double>(1.05f));
    EXPECT_DOUBLE_EQ(factories().secondIncome, 10.0);
}

TEST_F(FactoryMgrTest, OfflineIncomeLandsInTheFactoriesCoin) {
    StartModel();
    SetFloorLv(1, 1);   // 10 per second
    SetFloorLv(61, 1);  // factory 7: 10^60 x 20 per 2 s
    Send::SendMsg(SendType::OfflineTimeGain, {std::int64_t{300}});
    // The away time pays a tenth of the income: 300 s * 10 * 0.1 = 300. It goes to the coin of the
    // factory that earned it and not to the wallet, which is checked below.
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), 300 * 10.0 * static_cast<double>(0.1f));
    EXPECT_DOUBLE_EQ(Factory(7).Coin(), 300 * 1e61 * static_cast<double>(0.1f));
    EXPECT_EQ(Factory(2).Coin(), 0.0);  // no income, nothing
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
    // A negative time away, as after a clock set back, must neither take coin nor add any: the
    // amount stays at the 300 from before.
    Send::SendMsg(SendType::OfflineTimeGain, {std::int64_t{-60}});
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), 300.0 * static_cast<double>(0.1f) * 10.0);
}

// The end game: every floor at 25, every CEO at 5, every boost running, the last factory's coin
// near the top of the double range after a long session, then twelve hours away in hour-long
// absences without collecting. The amounts leave the double range; they stop at the largest
// amount, which is saved and read back, so the relaunch finds everything as it was left.
TEST_F(FactoryMgrTest, TheEndGameSaturatesEveryAmountAndSurvivesARelaunch) {
    constexpr double kMax = std::numeric_limits<double>::max();
    StartModel();
    for (const auto& [id, factory] : factories().factoryDic) {
        for (const auto& [floorId, floor] : factory->floorDic) {
            floor->SetLv(25);
        }
    }
    for (const auto& ceo : CEOMgr::Instance().infoList) {
        ceo->SetLv(CEOInfo::maxLv);
    }
    // The largest double is about 1.7977E+308, so this leaves a little under 1E+306 of room. It is
    // put in the store and followed by Restart, because the model reads the coin only at start-up.
    engine::Prefs::SetString("Factory30_Coin", "1.79E+308");
    Restart();
    for (const auto& boost : BoostMgr::Instance().infoList) {
        BoostMgr::Instance().AddBoost(boost->refBoost->Index, true, false);
    }
    for (int hour = 0; hour < 12; ++hour) {
        // The clock moves between the two calls, so each return finds exactly one hour away.
        // Without collecting, the twelve amounts add up in the factories.
        OfflineMgr::Instance().OnPause(true);
        AdvanceClock(3600);
        OfflineMgr::Instance().OnPause(false);
    }
    EXPECT_TRUE(std::isfinite(factories().secondIncome));
    int saturated = 0;
    for (const auto& [id, factory] : factories().factoryDic) {
        ASSERT_TRUE(std::isfinite(factory->Coin())) << "factory " << id;
        EXPECT_GT(factory->Coin(), 0.0) << "factory " << id;
        // Counted before AddCoin below fills the factory; afterwards every one of them would be at
        // the maximum and the count would say nothing.
        saturated += factory->Coin() == kMax ? 1 : 0;
        // For factory 30 this adds the maximum to the maximum, which would be infinity in plain
        // double arithmetic. Smaller coins would simply round to the maximum.
        factory->AddCoin(kMax);  // play goes on: still the largest amount
        EXPECT_EQ(factory->Coin(), kMax);
    }
    EXPECT_EQ(Factory(30).Coin(), kMax);  // the scenario does leave the double range
    EXPECT_EQ(saturated, 1);
    factories().SaveData();
    // Fills the wallet first, so that collecting thirty full factories has to stop at the limit in
    // the wallet as well.
    CurrencyMgr::Instance().AddCoin(kMax);
    factories().TotalCollect();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), kMax);
    for (const auto& info : MissionMgr::Instance().curMissionList) {
        EXPECT_TRUE(std::isfinite(info->CurValue()));
    }
    // TotalCollect left every factory at 0, so they are filled again to have the largest amount in
    // the save.
    for (const auto& [id, factory] : factories().factoryDic) {
        factory->AddCoin(kMax);
    }
    factories().SaveData();

    // Listens only to the relaunch. The saved text must read back as exactly the same double, and
    // must not be taken for a damaged value, whose error line would contain "holds".
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), kMax);
    for (const auto& [id, factory] : factories().factoryDic) {
        EXPECT_EQ(factory->Coin(), kMax) << "factory " << id;
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "holds"));
}

TEST_F(FactoryMgrTest, SaveDataWritesEveryFactorysCoin) {
    StartModel();
    Factory(4).AddCoin(123.5);
    // AddCoin changes the amount in memory only; the store has no key until something saves.
    EXPECT_FALSE(engine::Prefs::HasKey("Factory4_Coin"));
    factories().SaveData();
    EXPECT_EQ(engine::Prefs::GetString("Factory4_Coin"), "123.5");
    // SaveData writes the factories without coin too, while the regular write during play leaves
    // out unchanged ones.
    EXPECT_EQ(engine::Prefs::GetString("Factory30_Coin"), "0");
}

TEST_F(FactoryMgrTest, PlayWritesTheCoinEveryTenSecondsSoACrashLosesLittle) {
    StartModel();
    SetFloorLv(1, 1);
    // Stops one frame short of ten seconds, so that the next frame alone brings the first write.
    Play(9.75f, 0.25f);
    EXPECT_FALSE(engine::Prefs::HasKey("Factory1_Coin"));
    Play(0.25f, 0.25f);
    // Products arrive at 3.5, 5.5, 7.5 and 9.5 s, four times 20.
    EXPECT_EQ(engine::Prefs::GetString("Factory1_Coin"), "80");  // products arrived by 9.5 s
    EXPECT_FALSE(engine::Prefs::HasKey("Factory2_Coin"));        // unchanged coin is not rewritten
    Play(15.0f, 0.25f);
    // Play stops at 25 s, but the last write was at 20 s. The products of 21.5 and 23.5 s are
    // lost, so 180 is read back rather than 220.
    const double savedAt20s = 180.0;  // nine products arrived by 19.5 s
    // The process dies without saving; the next start finds the coin of the last write.
    Restart();
    EXPECT_EQ(Factory(1).Coin(), savedAt20s);
}

TEST_F(FactoryMgrTest, FloorsOfEarlierWorldsKeepProducing) {
    StartModel();
    SetFloorLv(1, 1);
    factories().NextWorld();
    // The first product needs 3.5 s, so the two calls together, 4 s, are just enough. Factory 7 is
    // the current one by then, and factory 1 earns without being visited.
    Play(2.0f, 0.25f);
    Play(2.0f, 0.25f);
    EXPECT_GT(Factory(1).Coin(), 0.0);
}

TEST_F(FactoryMgrTest, LastFloorFinishedAndTheCollectAnimationFactor) {
    StartModel();
    FactoryInfo& factory = Factory(1);
    // With false the result is the first floor not yet built, with true the last one built. Each
    // is null when there is no such floor.
    EXPECT_EQ(factory.GetLastFloor(false), &Floor(1));
    EXPECT_EQ(factory.GetLastFloor(true), nullptr);
    SetFloorLv(1, 5);
    SetFloorLv(2, 10);
    SetFloorLv(3, 15);
    EXPECT_EQ(factory.GetLastFloor(false), &Floor(4));
    EXPECT_EQ(factory.GetLastFloor(true), &Floor(3));
    // Levels 5, 10 and 15 add 0.05, 0.1 and 0.2, and floors not built add nothing, which gives
    // 1.35. Ten floors at level 25 add 0.3 each and give 4 below.
    EXPECT_FLOAT_EQ(factory.GetCollectAnimSpeedMul(), 1.0f + 0.05f + 0.1f + 0.2f);
    EXPECT_FALSE(factory.IsFinished());
    for (int id = 1; id <= 10; ++id) {
        SetFloorLv(id, 25);
    }
    EXPECT_TRUE(factory.IsFinished());
    EXPECT_EQ(factory.GetLastFloor(false), nullptr);
    EXPECT_EQ(factory.GetLastFloor(true), &Floor(10));
    EXPECT_FLOAT_EQ(factory.GetCollectAnimSpeedMul(), 1.0f + 10 * 0.3f);
}

TEST_F(FactoryMgrTest, SettingTheCurrentFactorySavesAndAnnouncesIt) {
    StartModel();
    BusLog log{SendType::FactoryChange};
    factories().SetCurFactoryID(2);
    // The current factory is saved at once, unlike the coin, which waits for the next regular
    // write or for SaveData.
    EXPECT_EQ(engine::Prefs::GetInt("CurFactoryID"), 2);
    EXPECT_EQ(log.Count(SendType::FactoryChange), 1u);
    EXPECT_TRUE(Factory(2).IsCurFactor());
    EXPECT_FALSE(Factory(1).IsCurFactor());
}

}  // namespace
