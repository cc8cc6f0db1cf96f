// The saved keys are the save file: a changed letter loses the player's progress.

#include "game/framework/SaveKeys.h"

#include <gtest/gtest.h>

namespace {

enum class Boost { Boost_x2, Boost_x1000 };
std::string_view EnumName(Boost b) {
    return b == Boost::Boost_x2 ? "Boost_x2" : "Boost_x1000";
}
enum class Mission { Earn, ReachFloor };
std::string_view EnumName(Mission m) {
    switch (m) {
        case Mission::Earn:
            return "Earn";
        case Mission::ReachFloor:
            return "ReachFloor";
    }
    return "";  // a number read from a damaged slot
}

TEST(SaveKeys, PatternsFillToTheStoredKeys) {
    using namespace SaveKeys;
    const struct {
        std::string key;
        const char* expected;
    } cases[] = {
        {FactoryCoinKey(3), "Factory3_Coin"},
        {FloorLvKey(3, 21), "3_Floor_21"},
        {FloorStartUnlockTimeKey(3, 21), "3_Floor_21_StartUnlockTime"},
        {CEOLvKey(4), "CEOLv_4"},
        {BoostBackpackKey(2), "BoostBackpack_2"},
        {BoostTotalTimeKey(Boost::Boost_x2), "BoostTotalTime_Boost_x2"},
        {BoostLastTimeKey(Boost::Boost_x1000), "BoostLastTime_Boost_x1000"},
        {BoostTotalTimeKey("Boost_x5"), "BoostTotalTime_Boost_x5"},
        {UnlockItemIdKey(7), "UnLockItemId7"},
        {TaskCompleteKey(12), "TaskComplete12"},
        {MissionStateKey(105), "MissionState_105"},
        {MissionDataIdKey(0), "MissionDataID_0"},
        {MissionCurKey(1), "MissionCur_1"},
        {MissionTargetKey(2), "MissionTarget_2"},
        {MissionRewardKey(0), "MissionReward_0"},
        {MissionTypeKey(1), "MissionType_1"},
        {ReachFloorKey(2), "ReachFloor_2"},
        {MissionCounterKey(Mission::Earn, 0), "Earn"},
        {MissionCounterKey(Mission::ReachFloor, 2), "ReachFloor_2"},
        {EnumKey(Boost::Boost_x2), "Boost_x2"},
        // A value without a name is written as its number, never as an empty part.
        {MissionCounterKey(static_cast<Mission>(7), 0), "7"},
        {MissionCounterKey(static_cast<Mission>(7), 2), "7_2"},
        {EnumKey(static_cast<Mission>(-3)), "-3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.key, c.expected);
    }
    // The mission counter of a factory is the same key the table names for it.
    EXPECT_EQ(MissionCounterKey(REACH_FLOOR_KEY, 5), ReachFloorKey(5));
}

}  // namespace
