/*
 * Builds preference-store keys by joining text and decimal ids. Most helpers append to a prefix
 * constant, but the factory coin and floor keys spell their text out here instead of filling the
 * "{0}" patterns, so a changed pattern must be changed here too. Values are stored under these
 * exact strings; different text would no longer find existing saves.
 */
#include "game/framework/SaveKeys.h"

#include "game/framework/NumberText.h"

namespace SaveKeys {
namespace {

// The cast selects the int64 overload; a plain int would be ambiguous with double and float.
std::string Id(int value) {
    return NumberText::ToText(static_cast<std::int64_t>(value));
}

std::string Join(std::string_view prefix, int value) {
    return std::string(prefix) + Id(value);
}

}  // namespace

std::string FactoryCoinKey(int factoryId) {
    return "Factory" + Id(factoryId) + "_Coin";
}
std::string FloorLvKey(int factoryId, int floorId) {
    return Id(factoryId) + "_Floor_" + Id(floorId);
}
// Built on the level key, so changing FloorLvKey changes this one too.
std::string FloorStartUnlockTimeKey(int factoryId, int floorId) {
    return FloorLvKey(factoryId, floorId) + "_StartUnlockTime";
}
std::string CEOLvKey(int ceoIndex) {
    return Join(CEO_LV_KEY, ceoIndex);
}
std::string BoostBackpackKey(int boostIndex) {
    return Join(BOOST_BACKPACK_KEY, boostIndex);
}
std::string BoostTotalTimeKey(std::string_view boostTypeName) {
    return std::string(BOOST_TOTAL_TIME_KEY) + std::string(boostTypeName);
}
std::string BoostLastTimeKey(std::string_view boostTypeName) {
    return std::string(BOOST_LAST_TIME_KEY) + std::string(boostTypeName);
}
std::string UnlockItemIdKey(int itemId) {
    return Join(UNLOCK_ITEM_ID_KEY, itemId);
}
std::string TaskCompleteKey(int taskId) {
    return Join(TASK_COMPLETE_KEY, taskId);
}
std::string MissionStateKey(int missionId) {
    return Join(MISSION_STATE_KEY, missionId);
}
std::string MissionDataIdKey(int slot) {
    return Join(MISSION_DATA_ID_KEY, slot);
}
std::string MissionCurKey(int slot) {
    return Join(MISSION_CUR_KEY, slot);
}
std::string MissionTargetKey(int slot) {
    return Join(MISSION_TARGET_KEY, slot);
}
std::string MissionRewardKey(int slot) {
    return Join(MISSION_REWARD_KEY, slot);
}
std::string MissionTypeKey(int slot) {
    return Join(MISSION_TYPE_KEY, slot);
}
std::string ReachFloorKey(int factoryId) {
    return std::string(REACH_FLOOR_KEY) + "_" + Id(factoryId);
}
std::string MissionCounterKey(std::string_view missionTypeName, int factorId) {
    std::string key(missionTypeName);
    // Factor 0 adds no suffix: "ReachFloor" stays "ReachFloor", whereas ReachFloorKey(0) gives
    // "ReachFloor_0". For other ids the two agree.
    if (factorId != 0) {
        key += '_';
        key += Id(factorId);
    }
    return key;
}

}  // namespace SaveKeys
