// Missions: filling the three slots, progress from the shared counters and random slots,
// claiming, the claimable badge and what survives a restart.

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/MissionMgr.h"
#include "game/refdata/RefMission.h"

namespace {

// Column line for replaced mission tables. Passed alone it gives a table without rows, so all
// three slots have to be filled with random missions.
const char* const kMissionHeader =
    "MissionId\tMissionType\tMissionMethod\tFactorId\tCondition\tDesc\tRewardType\tRewardValue\n";

// Unlike the floor fixture, this one does not load tables or start the model in SetUp. Tests
// replace the mission table or seed the store first, and both must happen before LoadTables and
// StartModel.
class MissionMgrTest : public ModelTest {
protected:
    static MissionMgr& missions() { return MissionMgr::Instance(); }
    // Looks the slot up on each call, so it follows a refill or a restart. There is no range or
    // null check: the model must be started and the slot must be 0, 1 or 2.
    static MissionInfo& Slot(int slot) { return *MissionMgr::Instance().curMissionList[slot]; }
    // Sends progress over the bus, the same way the floors report it. The value must be a double
    // and the factory an int, because TearDown fails the test when a wrong payload was logged.
    static void Progress(MissionType type, double value, int factory) {
        Send::SendMsg(SendType::MissionValueAdd, {type, value, factory});
    }
};

TEST_F(MissionMgrTest, AFreshInstallTakesScriptedMissionsWhileTheirTypesDiffer) {
    LoadTables();
    StartModel();
    ASSERT_EQ(missions().curMissionList.size(), 3u);
    EXPECT_EQ(Slot(0).DataID(), 1);  // ReachFloor in factory 1
    EXPECT_EQ(Slot(0).MissionType(), MissionType::ReachFloor);
    EXPECT_EQ(Slot(0).TargetValue(), 3.0);
    EXPECT_EQ(Slot(0).Reward(), 5);
    EXPECT_EQ(Slot(1).DataID(), 2);  // ReachFloorAny
    // Mission 3 is the next idle one, but its type is taken: a random mission, and without
    // income only PlayTime can be made.
    EXPECT_EQ(Slot(2).DataID(), 0);
    EXPECT_EQ(Slot(2).missionData, nullptr);
    EXPECT_EQ(Slot(2).MissionType(), MissionType::PlayTime);
    EXPECT_GE(Slot(2).TargetValue(), 5.0);
    EXPECT_LE(Slot(2).TargetValue(), 8.0);
    // The target is k + 4 and the reward k + 2 for k from 1 to 4, so the reward is the target less
    // 2: 7 minutes pay 5.
    EXPECT_EQ(Slot(2).Reward(), static_cast<int>(Slot(2).TargetValue()) - 2);
    EXPECT_EQ(engine::Prefs::GetInt("MissionState_1"), 1);  // Doing
    // Mission 3 was passed over, not used up. It stays idle and can be taken when a slot with its
    // type becomes free.
    EXPECT_EQ(engine::Prefs::GetInt("MissionState_3"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("MissionDataID_0"), 1);
    // A random mission has no table row, so its type is stored under the slot number; 100 is the
    // stored value of PlayTime.
    EXPECT_EQ(engine::Prefs::GetInt("MissionType_2"), 100);
    EXPECT_EQ(missions().completeCount, 0);
}

TEST_F(MissionMgrTest, ASlotStaysEmptyWhenNothingCanBeMade) {
    // Must exist before LoadTables, since it switches the assets root to a copy whose tables may
    // be replaced.
    TestAssets assets;
    assets.WriteTable("mission",
                      std::string(kMissionHeader) +
                          "1\tReachFloorAny\tGlobal\t0\t5\tOpen floor {0}\tDiamond\t5\n"
                          "2\tReachFloorAny\tGlobal\t0\t9\tOpen floor {0}\tDiamond\t5\n");
    LoadTables();
    StartModel();
    EXPECT_EQ(Slot(0).DataID(), 1);
    EXPECT_EQ(Slot(1).MissionType(), MissionType::PlayTime);
    // Slot 0 holds ReachFloorAny, which blocks row 2, and slot 1 took PlayTime. Earn and Spend
    // need an income, so no type is left for slot 2.
    EXPECT_EQ(Slot(2).MissionType(), MissionType::Null);
    EXPECT_EQ(Slot(2).TargetValue(), 0.0);
    EXPECT_FALSE(Slot(2).CanComplete());
}

TEST_F(MissionMgrTest, RandomMissionsFollowTheDrawnKindAndSize) {
    TestAssets assets;
    assets.WriteTable("mission", kMissionHeader);
    LoadTables();
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        ResetModel();
        // Without this the missions saved in the previous round would be read back instead of
        // drawn.
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("1_Floor_1", 1);  // 10 cash per second
        // Seeded right before the start, because the replay expects the mission draws to be the
        // first after the seed. A manager started earlier that took a random number would shift
        // the sequence and fail this test.
        engine::Random::InitState(seed);
        StartModel();
        // Replay the draws: per slot one kind among those left, then k in 1..4.
        engine::Random::InitState(seed);
        std::vector<MissionType> left = {MissionType::PlayTime, MissionType::Earn,
                                         MissionType::Spend};
        for (int slot = 0; slot < 3; ++slot) {
            // The upper bound is excluded, so with three kinds left the index is 0 to 2. The kind
            // is drawn before the size, and swapping the two calls would break the replay.
            const int pick = engine::Random::Range(0, static_cast<int>(left.size()));
            const int k = engine::Random::Range(1, 5);
            const MissionType type = left[pick];
            // Erasing keeps the order of the remaining kinds, which matters because the next index
            // counts within that order.
            left.erase(left.begin() + pick);
            EXPECT_EQ(Slot(slot).MissionType(), type);
            // Play time is k + 4 minutes. Cash targets are income x (k + 1) x 600 seconds: with 10
            // per second and k = 3 that is 10 x 4 x 600 = 24000.
            const double target = type == MissionType::PlayTime ? k + 4 : 10.0 * (k + 1) * 600;
            EXPECT_EQ(Slot(slot).TargetValue(), target);
            EXPECT_EQ(Slot(slot).Reward(), k + 2);
            if (type == MissionType::Earn && k == 3) {
                EXPECT_EQ(Slot(slot).TargetValue(), 24000.0);
                EXPECT_EQ(Slot(slot).Reward(), 5);
            }
        }
    }
}

TEST_F(MissionMgrTest, AMissionAlreadyReachedIsClaimableAtOnce) {
    TestAssets assets;
    assets.WriteTable("mission",
                      std::string(kMissionHeader) +
                          "1\tReachFloor\tSingle\t2\t5\tfloor {1} in {0}\tDiamond\t10\n");
    LoadTables();
    // The counter key is the mission type plus the factory number. 7 is already past the target of
    // 5 when the slot takes the mission.
    engine::Prefs::SetString("ReachFloor_2", "7");
    // Opened before StartModel because the tip is posted during the start itself.
    BusLog log{SendType::MissionTip};
    StartModel();
    EXPECT_EQ(Slot(0).CurValue(), 7.0);
    EXPECT_TRUE(Slot(0).CanComplete());
    EXPECT_EQ(missions().completeCount, 1);
    EXPECT_EQ(log.Count(SendType::MissionTip), 1u);
}

TEST_F(MissionMgrTest, SharedCountersCountFactoriesAndKeepTheHighestFloor) {
    LoadTables();
    StartModel();
    Progress(MissionType::UnlockFactory, 5.0, 5);
    Progress(MissionType::UnlockFactory, 9.0, 9);
    // Each UnlockFactory message adds one, whatever its value: 5 and 9 give a count of 2. The
    // floor counters below keep the larger value instead, so 4 followed by 2 stays 4.
    EXPECT_EQ(engine::Prefs::GetString("UnlockFactory"), "2");
    Progress(MissionType::ReachFloor, 4.0, 1);
    Progress(MissionType::ReachFloor, 2.0, 1);
    EXPECT_EQ(engine::Prefs::GetString("ReachFloor_1"), "4");
    Progress(MissionType::ReachFloorAny, 12.0, 0);
    Progress(MissionType::ReachFloorAny, 3.0, 0);
    EXPECT_EQ(engine::Prefs::GetString("ReachFloorAny"), "12");
    // A scripted slot shows its shared counter without cutting it at the target, so 4 is read
    // against a target of 3.
    EXPECT_EQ(Slot(0).CurValue(), 4.0);
    EXPECT_EQ(Slot(1).CurValue(), 12.0);
    EXPECT_FALSE(engine::Prefs::HasKey("Earn"));
}

TEST_F(MissionMgrTest, OpeningFloorsDrivesTheScriptedMissions) {
    LoadTables();
    StartModel();
    CurrencyMgr::Instance().SetGold(1e9);
    BusLog log{SendType::MissionValueChange, SendType::MissionTip};
    Floor(1).Upgrade(false, false);
    Floor(2).Upgrade(false, false);
    EXPECT_FALSE(Slot(0).CanComplete());
    // The second true opens the floor in one call. Without it floor 3 would start its build timer
    // and stay at level 0.
    Floor(3).Upgrade(true, true);
    EXPECT_EQ(Slot(0).CurValue(), 3.0);
    EXPECT_TRUE(Slot(0).CanComplete());
    EXPECT_EQ(missions().completeCount, 1);
    EXPECT_EQ(log.Count(SendType::MissionTip), 1u);          // only when the count changed
    // Floor 1 is free and sends three messages, floor 2 sends Spend and two for the floor, floor 3
    // is free and sends two: 3 + 3 + 2 = 8. Types that no slot follows count as well.
    EXPECT_EQ(log.Count(SendType::MissionValueChange), 8u);  // one per progress message
}

TEST_F(MissionMgrTest, ClaimingPaysRefillsAndAnnounces) {
    LoadTables();
    // Exactly the target of mission 1, which shows that reaching the target is enough.
    engine::Prefs::SetString("ReachFloor_1", "3");
    StartModel();
    ASSERT_TRUE(Slot(0).CanComplete());
    BusLog log{SendType::DiamondChange, SendType::MissionTip, SendType::MissionComplete};
    Slot(0).CompleteMission();
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 5.0);
    EXPECT_EQ(engine::Prefs::GetInt("MissionState_1"), 2);  // Complete
    EXPECT_EQ(Slot(0).DataID(), 3);  // the next idle mission, its type free again
    EXPECT_EQ(engine::Prefs::GetInt("MissionState_3"), 1);
    // Mission 3 reads the same ReachFloor_1 counter, so it starts at 3 and not at zero. That is
    // still short of its own target, which is why the claimable count falls to 0.
    EXPECT_EQ(Slot(0).CurValue(), 3.0);
    // The reward is paid first, then the badge changes from 1 to 0, and the completion is posted
    // last, when the slot already holds its next mission.
    EXPECT_EQ(log.Types(), (std::vector<SendType>{SendType::DiamondChange, SendType::MissionTip,
                                                  SendType::MissionComplete}));
    EXPECT_EQ(log.Of(SendType::MissionComplete)[0].Get<int>(0), 0);
    EXPECT_EQ(missions().completeCount, 0);
}

TEST_F(MissionMgrTest, ClaimingAnUnfinishedMissionDoesNothing) {
    LoadTables();
    StartModel();
    BusLog log{SendType::DiamondChange, SendType::MissionComplete, SendType::MissionTip};
    Slot(0).CompleteMission();
    // Slot 2 is random and slot 0 scripted, so both kinds are shown to refuse an early claim.
    Slot(2).CompleteMission();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Slot(0).DataID(), 1);
}

TEST_F(MissionMgrTest, RandomProgressIsSavedAndSurvivesARestart) {
    LoadTables();
    StartModel();
    // The target was drawn at random, so it is remembered here to show that the restart reads it
    // back and does not draw again.
    const double target = Slot(2).TargetValue();
    Progress(MissionType::PlayTime, 1.0, 0);
    Progress(MissionType::PlayTime, 1.0, 0);
    EXPECT_EQ(Slot(2).CurValue(), 2.0);
    EXPECT_EQ(engine::Prefs::GetString("MissionCur_2"), "2");
    Restart();
    EXPECT_EQ(Slot(2).MissionType(), MissionType::PlayTime);
    EXPECT_EQ(Slot(2).CurValue(), 2.0);
    EXPECT_EQ(Slot(2).TargetValue(), target);
    EXPECT_EQ(Slot(0).DataID(), 1);
    // The same row object is expected, not an equal copy: the slot finds its row again through the
    // stored mission id.
    EXPECT_EQ(Slot(0).missionData, missions().GetMissionData(1));
}

TEST_F(MissionMgrTest, EarnedAndSpentCashReachRandomMissions) {
    TestAssets assets;
    assets.WriteTable("mission", kMissionHeader);
    LoadTables();
    // An income is needed before Earn and Spend can be made. With an empty table the three slots
    // then hold PlayTime, Earn and Spend in some order.
    engine::Prefs::SetInt("1_Floor_1", 1);
    StartModel();
    CurrencyMgr::Instance().AddCoin(500.0);
    // A negative amount counts as spending and is recorded as a positive 200. It does not lower
    // the 500 earned.
    CurrencyMgr::Instance().AddCoin(-200.0);
    for (int slot = 0; slot < 3; ++slot) {
        const MissionType type = Slot(slot).MissionType();
        const double expected = type == MissionType::Earn    ? 500.0
                                : type == MissionType::Spend ? 200.0
                                                             : 0.0;
        EXPECT_EQ(Slot(slot).CurValue(), expected);
    }
}

TEST_F(MissionMgrTest, DescriptionsOfScriptedAndRandomMissions) {
    LoadTables();
    StartModel();
    // The text keeps its placeholders; GetDesc does not put the numbers in.
    EXPECT_EQ(Slot(0).GetDesc(), "Open floor {1} in factory {0}");
    EXPECT_EQ(Slot(2).GetDesc(), "Play for {0}m");
    // A mission outside the manager's list, so that types which the started slots don't hold can
    // be set directly.
    MissionInfo other(7);
    other.SetData(MissionType::Earn, 100.0, 3);
    EXPECT_EQ(other.GetDesc(), "Earn {0} cash");
    other.SetData(MissionType::Spend, 100.0, 3);
    EXPECT_EQ(other.GetDesc(), "Spend {0} cash");
    other.SetData(MissionType::Null, 0.0, 0);
    EXPECT_EQ(other.GetDesc(), "");
}

TEST_F(MissionMgrTest, AStoredMissionIdWithoutRowReadsTheSlotsOwnKeys) {
    LoadTables();
    // No row has this id, so the slot falls back to the keys stored under its own number. Here 200
    // reads as Earn.
    engine::Prefs::SetInt("MissionDataID_1", 999);
    engine::Prefs::SetInt("MissionType_1", 200);
    engine::Prefs::SetString("MissionTarget_1", "5000");
    engine::Prefs::SetString("MissionCur_1", "100");
    engine::Prefs::SetInt("MissionReward_1", 4);
    StartModel();
    // A missing row alone does not make a slot empty. Its stored type is valid, so the start keeps
    // the mission and its progress instead of refilling.
    EXPECT_EQ(Slot(1).missionData, nullptr);
    EXPECT_EQ(Slot(1).MissionType(), MissionType::Earn);
    EXPECT_EQ(Slot(1).TargetValue(), 5000.0);
    EXPECT_EQ(Slot(1).CurValue(), 100.0);
    EXPECT_EQ(Slot(1).Reward(), 4);
}

}  // namespace
