#pragma once
// SaveKeys: every key the game keeps in the preference store, one constant per key or key
// pattern, and the helpers that fill the patterns. Ids and indexes are written in plain
// decimal; enumeration parts use the value's name (see EnumName.h).
//
// Values and defaults (the owner reads with these):
//   double text: GOLD, DIAMOND, FACTORY_COIN, MISSION_CUR, MISSION_TARGET, UNLOCK_FACTORY,
//                REACH_FLOOR, REACH_FLOOR_ANY and the mission counters (default "0")
//   int64 text:  FLOOR_START_UNLOCK_TIME, OFFLINE_DATE, BOOST_TOTAL_TIME, BOOST_LAST_TIME ("0")
//   date text:   LAST_SIGNED_TIME, LAST_COUNT_DATE (default: yesterday)
//   bool:        UNLOCK_ITEM_ID, TASK_COMPLETE (false), OPEN_MUSIC, OPEN_VIBRATE (true)
//   int:         everything else; CUR_FACTORY_ID and GRADE default to 1, REMOVE_NO_KEY to -1
//                (1 = ads removed), all others to 0.

#include <string>
#include <string_view>

#include "game/framework/EnumName.h"

namespace SaveKeys {

// ---- wallet and factories
inline constexpr std::string_view GOLD_KEY = "Gold";
inline constexpr std::string_view DIAMOND_KEY = "Diamond";
inline constexpr std::string_view FACTORY_COIN_KEY = "Factory{0}_Coin";  // {0} factory id
inline constexpr std::string_view CUR_FACTORY_ID_KEY = "CurFactoryID";
inline constexpr std::string_view CUR_WORLD_ID_KEY = "CurWorldID";  // 0: the first world

// ---- floors ({0} factory id, {1} floor id)
inline constexpr std::string_view FLOOR_LV_KEY = "{0}_Floor_{1}";
inline constexpr std::string_view FLOOR_START_UNLOCK_TIME_KEY = "{0}_Floor_{1}_StartUnlockTime";

// ---- offline earnings
inline constexpr std::string_view OFFLINE_DATE_KEY = "OfflineDate";

// ---- CEOs
inline constexpr std::string_view CEO_LV_KEY = "CEOLv_";  // + CEO index
inline constexpr std::string_view HIRE_CEO_COUNT_KEY = "HireCEOCount";

// ---- boosts
inline constexpr std::string_view BOOST_BACKPACK_KEY = "BoostBackpack_";     // + boost index
inline constexpr std::string_view BOOST_TOTAL_TIME_KEY = "BoostTotalTime_";  // + BoostType name
inline constexpr std::string_view BOOST_LAST_TIME_KEY = "BoostLastTime_";    // + BoostType name

// ---- grade, score, sign-in, shop, tasks
inline constexpr std::string_view GRADE_KEY = "Grade";
inline constexpr std::string_view BEST_SCORE_KEY = "BestScore";   // a TaskType name
inline constexpr std::string_view SIGN_IN_DAY_KEY = "SignInDay";  // a TaskType name
inline constexpr std::string_view LAST_SIGNED_TIME_KEY = "LastSignedTime";
inline constexpr std::string_view USE_ITEM_ID_KEY = "UseItemID";
inline constexpr std::string_view UNLOCK_ITEM_ID_KEY = "UnLockItemId";  // + item id
inline constexpr std::string_view TASK_COMPLETE_KEY = "TaskComplete";   // + task id
inline constexpr std::string_view GRADE_NUM_KEY = "GradeNum";           // a TaskType name
inline constexpr std::string_view GAME_TIMES_KEY = "GameTimes";         // a TaskType name
inline constexpr std::string_view RELIVE_TIMES_KEY = "ReliveTimes";     // a TaskType name

// ---- missions
inline constexpr std::string_view MISSION_STATE_KEY = "MissionState_";     // + mission id
inline constexpr std::string_view MISSION_DATA_ID_KEY = "MissionDataID_";  // + slot index
inline constexpr std::string_view MISSION_CUR_KEY = "MissionCur_";         // + slot index
inline constexpr std::string_view MISSION_TARGET_KEY = "MissionTarget_";   // + slot index
inline constexpr std::string_view MISSION_REWARD_KEY = "MissionReward_";   // + slot index
inline constexpr std::string_view MISSION_TYPE_KEY = "MissionType_";       // + slot index
// Mission progress counters: the MissionType name, then "_" + factor id when it is not 0.
inline constexpr std::string_view UNLOCK_FACTORY_KEY = "UnlockFactory";
inline constexpr std::string_view REACH_FLOOR_KEY = "ReachFloor";  // + "_" + factory id
inline constexpr std::string_view REACH_FLOOR_ANY_KEY = "ReachFloorAny";

// ---- settings and play time
inline constexpr std::string_view OPEN_MUSIC_KEY = "OpenMusic";
inline constexpr std::string_view OPEN_VIBRATE_KEY = "OpenVibrate";
inline constexpr std::string_view LAST_COUNT_DATE_KEY = "LastCountDate";
inline constexpr std::string_view COUNT_DAY_KEY = "CountDay";
inline constexpr std::string_view COUNT_MINUTE_KEY = "CountMinute";

// ---- advertising
inline constexpr std::string_view REMOVE_NO_KEY = "REMOVE_NO_KEY";

// ---- the SDK bundle's own counters and settings
inline constexpr std::string_view VORN_GAME_COUNT_KEY = "VornBundle_GameCount";
inline constexpr std::string_view VORN_SUCCESSFUL_GAME_COUNT_KEY = "VornBundle_SuccessfulGameCount";
inline constexpr std::string_view VORN_LEVEL_KEY = "VornBundle_Level";
inline constexpr std::string_view VORN_APP_LAUNCH_COUNT_KEY = "VornBundle_AppLaunchCount";
inline constexpr std::string_view VORN_HIGH_SCORE_KEY = "VornBundle_HighScore";
inline constexpr std::string_view VORN_FS_SHOWN_COUNT_KEY = "VornBundle_FSShownCount";
inline constexpr std::string_view VORN_RV_SHOWN_COUNT_KEY = "VornBundle_RVShownCount";
inline constexpr std::string_view VORN_ANALYTICS_USER_IDENTIFIER_KEY =
    "VORN_ANALYTICS_USER_IDENTIFIER";
inline constexpr std::string_view ANALYTICS_SERVER_KEY = "AnalyticsServer";
inline constexpr std::string_view REMOTE_CONFIG_SERVER_KEY = "RemoteConfigServer";

// ---- pattern helpers
std::string FactoryCoinKey(int factoryId);                        // "Factory3_Coin"
std::string FloorLvKey(int factoryId, int floorId);               // "3_Floor_21"
std::string FloorStartUnlockTimeKey(int factoryId, int floorId);  // "3_Floor_21_StartUnlockTime"
std::string CEOLvKey(int ceoIndex);                               // "CEOLv_4"
std::string BoostBackpackKey(int boostIndex);                     // "BoostBackpack_2"
std::string BoostTotalTimeKey(std::string_view boostTypeName);    // "BoostTotalTime_Boost_x2"
std::string BoostLastTimeKey(std::string_view boostTypeName);     // "BoostLastTime_Boost_x2"
std::string UnlockItemIdKey(int itemId);                          // "UnLockItemId7"
std::string TaskCompleteKey(int taskId);                          // "TaskComplete7"
std::string MissionStateKey(int missionId);                       // "MissionState_12"
std::string MissionDataIdKey(int slot);                           // "MissionDataID_0"
std::string MissionCurKey(int slot);                              // "MissionCur_0"
std::string MissionTargetKey(int slot);                           // "MissionTarget_0"
std::string MissionRewardKey(int slot);                           // "MissionReward_0"
std::string MissionTypeKey(int slot);                             // "MissionType_0"
std::string ReachFloorKey(int factoryId);                         // "ReachFloor_2"
// A mission counter: "Earn", or "ReachFloor_2" for a factor id of 2.
std::string MissionCounterKey(std::string_view missionTypeName, int factorId);

// The same helpers taking the enumeration value itself.
template <HasEnumName E>
std::string EnumKey(E value) {
    return EnumText(value);
}
template <HasEnumName E>
std::string BoostTotalTimeKey(E boostType) {
    return BoostTotalTimeKey(std::string_view(EnumText(boostType)));
}
template <HasEnumName E>
std::string BoostLastTimeKey(E boostType) {
    return BoostLastTimeKey(std::string_view(EnumText(boostType)));
}
template <HasEnumName E>
std::string MissionCounterKey(E missionType, int factorId) {
    return MissionCounterKey(std::string_view(EnumText(missionType)), factorId);
}

}  // namespace SaveKeys
