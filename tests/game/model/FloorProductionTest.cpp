// The product cycle of an open floor: product timer, trips, earnings and taps.

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/model/BoostMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefEnums.h"

namespace {

class FloorProductionTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        LoadTables();
        StartModel();
        SetFloorLv(1, 1);  // 20 cash per product, one product every 2 s
    }
    // Products started on floor 1 (ProductProgress with progress 0) in `log`.
    static int Starts(const BusLog& log, int floorId = 1) {
        int starts = 0;
        for (const BoxArray& objs : log.Of(SendType::ProductProgress)) {
            if (objs.Get<int>(0) == floorId && objs.Get<float>(2) == 0.0f) {
                ++starts;
            }
        }
        return starts;
    }
    static void Frames(FloorInfo& floor, int count, float frame, float speedMul = 1.0f) {
        for (int i = 0; i < count; ++i) {
            floor.m_Update(speedMul, frame);
        }
    }
};

TEST_F(FloorProductionTest, ALevelOneFloorMakesAProductEveryTwoSeconds) {
    BusLog log{SendType::ProductProgress};
    Frames(Floor(1), 7, 0.25f);
    EXPECT_EQ(Starts(log), 0);
    Frames(Floor(1), 1, 0.25f);
    EXPECT_EQ(Starts(log), 1);
    Frames(Floor(1), 32, 0.25f);
    EXPECT_EQ(Starts(log), 5);  // 10 s
}

TEST_F(FloorProductionTest, TwelveTapsDoubleTheSpeed) {
    FloorInfo& floor = Floor(1);
    for (int i = 0; i < 12; ++i) {
        floor.Acc();
    }
    EXPECT_FLOAT_EQ(floor.accSpeed, 2.0f);
    BusLog log{SendType::ProductProgress};
    Frames(floor, 4, 0.25f);
    EXPECT_EQ(Starts(log), 1);
    Frames(floor, 4, 0.25f);
    EXPECT_EQ(Starts(log), 2);
    EXPECT_EQ(floor.accStep, 0);  // the taps ran out after 2 s
    EXPECT_FLOAT_EQ(floor.accSpeed, 1.0f);
}

TEST_F(FloorProductionTest, TheSpeedBoostMakesAProductEveryTwoThirdsOfASecond) {
    FloorInfo& floor = Floor(1);
    BusLog log{SendType::ProductProgress};
    floor.m_Update(FactoryMgr::boostMul, 0.66f);
    EXPECT_EQ(Starts(log), 0);
    floor.m_Update(FactoryMgr::boostMul, 0.01f);
    EXPECT_EQ(Starts(log), 1);
}

TEST_F(FloorProductionTest, ALongFrameMakesOneProductAndDropsTheExcess) {
    FloorInfo& floor = Floor(1);
    BusLog log{SendType::ProductProgress};
    floor.m_Update(1.0f, 7.0f);
    EXPECT_EQ(Starts(log), 1);
    EXPECT_EQ(floor.curTime, 0.0f);
}

TEST_F(FloorProductionTest, ATripPaysTheGainIntoTheFactoryAfterAProgressAboveOne) {
    FloorInfo& floor = Floor(1);
    FactoryInfo& factory = *FactoryMgr::Instance().GetInfo(1);
    floor.curTime = floor.productTime;  // a product starts with the next frame
    BusLog log{SendType::ProductProgress, SendType::FactoryCoinChange, SendType::FloorEarn};
    Frames(floor, 4, 0.4f);  // the trip moves 0.8 per frame: 0.8, 1.6, 2.4, 3.2 of 3
    const std::vector<BoxArray> progress = log.Of(SendType::ProductProgress);
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_EQ(progress[0].Get<float>(2), 0.0f);
    EXPECT_FLOAT_EQ(progress[1].Get<float>(2), 0.8f / 3.0f);
    EXPECT_FLOAT_EQ(progress[4].Get<float>(2), 3.2f / 3.0f);
    EXPECT_GT(progress[4].Get<float>(2), 1.0f);
    EXPECT_EQ(factory.Coin(), 20.0);
    const std::vector<SendType> types = log.Types();
    const std::vector<SendType> tail(types.end() - 3, types.end());
    EXPECT_EQ(tail, (std::vector<SendType>{SendType::ProductProgress, SendType::FactoryCoinChange,
                                           SendType::FloorEarn}));
    EXPECT_EQ(log.Of(SendType::FactoryCoinChange)[0].Get<int>(0), 1);
    EXPECT_EQ(log.Of(SendType::FloorEarn)[0].Get<int>(0), 1);
    EXPECT_EQ(log.Of(SendType::FloorEarn)[0].Get<double>(1), 20.0);
}

TEST_F(FloorProductionTest, FloorsOfOtherFactoriesEarnSilently) {
    SetFloorLv(11, 1);
    BusLog log{SendType::ProductProgress, SendType::FactoryCoinChange, SendType::FloorEarn,
               SendType::FloorAccChange};
    Floor(11).Acc();
    Frames(Floor(11), 40, 0.25f);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_GT(FactoryMgr::Instance().GetInfo(2)->Coin(), 0.0);
}

TEST_F(FloorProductionTest, ProductsAreReusedAndKeepTheirIndex) {
    SetFloorLv(1, 25);  // a product every 0.66 s, trips of 1.5 s: three in flight
    FloorInfo& floor = Floor(1);
    Frames(floor, 600, 0.05f);
    const std::size_t made = floor.productList.size();
    EXPECT_GE(made, 2u);
    EXPECT_LE(made, 4u);
    Frames(floor, 600, 0.05f);
    EXPECT_EQ(floor.productList.size(), made);
    for (std::size_t i = 0; i < made; ++i) {
        EXPECT_EQ(floor.productList[i].index, static_cast<int>(i));
    }
}

TEST_F(FloorProductionTest, TapsLastTwoSecondsAndAThirteenthIsIgnored) {
    FloorInfo& floor = Floor(1);
    FactoryInfo& factory = *FactoryMgr::Instance().GetInfo(1);
    BusLog log{SendType::FloorAccChange};
    for (int i = 0; i < 13; ++i) {
        floor.Acc();
    }
    EXPECT_EQ(floor.accStep, 12);
    EXPECT_EQ(log.Count(SendType::FloorAccChange), 12u);
    EXPECT_EQ(log.Of(SendType::FloorAccChange)[0].Get<int>(0), 1);
    // The factory's own income follows the taps; the cached total does not.
    EXPECT_DOUBLE_EQ(factory.secondIncome, 20.0);
    EXPECT_DOUBLE_EQ(FactoryMgr::Instance().secondIncome, 10.0);
    Frames(floor, 7, 0.25f);
    EXPECT_EQ(floor.accStep, 12);
    Frames(floor, 1, 0.25f);
    EXPECT_EQ(floor.accStep, 0);
    EXPECT_EQ(log.Count(SendType::FloorAccChange), 24u);
    EXPECT_DOUBLE_EQ(factory.secondIncome, 10.0);
}

TEST_F(FloorProductionTest, ALockedFloorWithoutTimerDoesNothing) {
    BusLog log{SendType::ProductProgress, SendType::FloorUpgrade};
    Frames(Floor(2), 100, 0.25f);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Floor(2).curTime, 0.0f);
}

TEST_F(FloorProductionTest, TapsAndTripsOfAFactoryOffScreenRunThroughTheFactoryTick) {
    SetFloorLv(11, 1);  // factory 2, not on screen: 2e11 a product
    FloorInfo& floor = Floor(11);
    FactoryInfo& factory = *FactoryMgr::Instance().GetInfo(2);
    for (int i = 0; i < 12; ++i) {
        floor.Acc();
    }
    EXPECT_DOUBLE_EQ(factory.secondIncome, 2e11);
    Play(1.75f, 0.25f);
    EXPECT_EQ(floor.accStep, 12);
    Play(0.25f, 0.25f);  // the taps end after 2 s, two products started (at 1 s and 2 s)
    EXPECT_EQ(floor.accStep, 0);
    EXPECT_EQ(floor.accSpeed, 1.0f);
    EXPECT_DOUBLE_EQ(factory.secondIncome, 1e11);
    EXPECT_EQ(floor.productList.size(), 2u);
    EXPECT_EQ(factory.Coin(), 0.0);
    Play(0.25f, 0.25f);  // the first trip ends (1.5 s, started at 1 s)
    EXPECT_EQ(factory.Coin(), 2e11);
    EXPECT_FALSE(floor.productList[0].inUse);
    EXPECT_EQ(floor.productList[0].curTime, 0.0f);
    EXPECT_TRUE(floor.productList[1].inUse);
}

// Moves the screen to factory 2 when a factory opens (as a player's tap could in between).
struct ScreenMover {
    void MissionValueAdd(const BoxArray& objs) {
        if (objs.Get<MissionType>(0) == MissionType::UnlockFactory) {
            FactoryMgr::Instance().SetCurFactoryID(objs.Get<int>(2));
        }
    }
};

TEST_F(FloorProductionTest, AFactoryBroughtOnScreenInTheTickPostsFromItsNextFloorOn) {
    Floor(11).Upgrade(true, false);  // factory 2's first floor: a minute's build timer
    AdvanceClock(60);
    SetFloorLv(12, 1);
    Floor(12).curTime = Floor(12).productTime;  // a product starts with the next frame
    ScreenMover mover;
    Send::RegisterMsg(SendType::MissionValueAdd,
                      BroadcastCallBack(&mover, &ScreenMover::MissionValueAdd));
    BusLog log{SendType::ProductProgress};
    Play(0.75f, 0.25f);  // the timer is looked at after a second of play
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
    Play(0.25f, 0.25f);  // floor 11 opens, factory 2 comes on screen, floor 12 posts
    Send::UnregisterMsg(SendType::MissionValueAdd,
                        BroadcastCallBack(&mover, &ScreenMover::MissionValueAdd));
    EXPECT_EQ(Floor(11).Lv(), 1);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    std::vector<BoxArray> progress;  // floor 1 of factory 1 posted until the move
    for (const BoxArray& objs : log.Of(SendType::ProductProgress)) {
        if (objs.Get<int>(0) != 1) {
            progress.push_back(objs);
        }
    }
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].Get<int>(0), 12);
    EXPECT_FLOAT_EQ(progress[0].Get<float>(2), 2.0f / 3.0f);  // four frames of 0.5
}

TEST_F(FloorProductionTest, TheFactoryTickRunsEveryFactoryWithTheBoostFactor) {
    SetFloorLv(11, 1);  // factory 2, not on screen
    Send::SendMsg(SendType::OpenBoost);
    Play(2.0f / 3.0f + 0.01f, 0.01f);
    EXPECT_EQ(Floor(1).productList.size(), 1u);
    EXPECT_EQ(Floor(11).productList.size(), 1u);
}

// Bought boosts multiply what a product pays while playing, on screen and off it, as the HUD's
// "x" says; the earnings text gets the gain, and shows the multiplier on its second line.
TEST_F(FloorProductionTest, BoughtBoostsMultiplyWhatEachProductPays) {
    struct Case {
        const char* name;
        std::vector<std::pair<BoostType, std::int64_t>> boosts;  // kind, seconds
        double paid;                                             // per product (gain 20)
    };
    const Case cases[] = {
        {"no boost", {}, 20.0},
        {"x2", {{BoostType::Boost_x2, 600}}, 40.0},
        {"x2 and x5 add up", {{BoostType::Boost_x2, 600}, {BoostType::Boost_x5, 600}}, 140.0},
        {"x1000", {{BoostType::Boost_x1000, 600}}, 20000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();  // no boost of the case before
        ResetModel();
        StartModel();
        SetFloorLv(1, 1);   // on screen
        SetFloorLv(11, 1);  // factory 2, off screen
        for (const auto& [type, seconds] : c.boosts) {
            BoostMgr::Instance().AddTime(type, seconds);
        }
        BusLog log{SendType::FloorEarn};
        Play(4.0f, 0.25f);  // one product each: started at 2 s, arrived at 3.5 s
        EXPECT_DOUBLE_EQ(FactoryMgr::Instance().GetInfo(1)->Coin(), c.paid);
        EXPECT_DOUBLE_EQ(FactoryMgr::Instance().GetInfo(2)->Coin(), c.paid * 1e10);  // floor 11
        ASSERT_EQ(log.Count(SendType::FloorEarn), 1u);
        EXPECT_EQ(log.Of(SendType::FloorEarn)[0].Get<double>(1), 20.0);
    }
}

TEST_F(FloorProductionTest, ABoostEndingDuringPlayStopsMultiplyingWithinASecond) {
    BoostMgr::Instance().AddTime(BoostType::Boost_x10, 4);
    FactoryInfo& factory = *FactoryMgr::Instance().GetInfo(1);
    for (int second = 0; second < 4; ++second) {  // the first product arrives at 3.5 s
        AdvanceClock(1);
        Play(1.0f, 0.25f);
    }
    EXPECT_DOUBLE_EQ(factory.Coin(), 200.0);
    for (int second = 0; second < 4; ++second) {  // over: the products of 5.5 s and 7.5 s
        AdvanceClock(1);
        Play(1.0f, 0.25f);
    }
    EXPECT_DOUBLE_EQ(factory.Coin(), 240.0);
}

}  // namespace
