#pragma once
// SendType: every message of the bus (Send), with the payload it carries, value by value in
// array order. "empty" is the shared empty array; "(none)" marks types nobody posts with data.
// Values are fixed (none is 0). SendTypeInfo holds the same table for checks at run time.
//
// Integer widths are exact: int is 32 bits, long is std::int64_t; Vector3 is engine::Vector3.

#include <string_view>

// clang-format off
enum class SendType : int {
    TimeUpdate = 1,             // (none); unused
    LoadingProgress = 2,        // [float progress, 0 to below 1] while a scene loads
    SignChane = 3,              // (none); unused
    GradeChange = 4,            // [int grade difference (new - old), int new grade]
    ExpChange = 5,              // [int experience difference, int current experience, int needed]
    GoldChange = 6,             // [double change (requested - old cash), double new cash (rounded)]
    ScoreChange = 7,            // [int score difference, int new score]
    RoleChange = 8,             // (none); unused
    SignDayChange = 9,          // [int current sign-in day]
    TryUnLockItem = 10,         // [int shop item id]
    UnLockItemSuccess = 11,     // [ShopItemState the item's state]
    UseItemChange = 12,         // [int item id now in use]
    TaskComplete = 13,          // [int task id]
    TaskValueChange = 14,       // [TaskType the task kind whose value changed]
    FactoryChange = 15,         // empty
    FactoryCoinChange = 16,     // [int factory id]
    FactoryCoinCollect = 17,    // empty; before the coin is collected
    FloorUpgrade = 18,          // [int factory id of the floor, int floor id]
    ProductProgress = 19,       // [int floor id, int product index, float progress (>= 0)]
    FloorAccChange = 20,        // [int floor id]
    FloorEarn = 21,             // [int floor id, double gain]
    FloorUnlock = 22,           // empty
    OfflineTimeGain = 23,       // [long offline seconds]
    OpenAutoCollect = 24,       // empty
    AutoCollectOpen = 25,       // [bool on]
    OpenBoost = 26,             // empty
    SpeedBoostOpen = 27,        // [bool on]
    CheckUnlock = 28,           // empty
    DiamondChange = 29,         // empty
    MissionValueAdd = 30,       // [MissionType kind, double value, int factor id (0 when none)]
    MissionValueChange = 31,    // empty
    MissionComplete = 32,       // [int mission slot index]
    BoostBackpackChange = 33,   // empty
    BoostTime = 34,             // [BoostType type, long remaining seconds, float multiple]
    TotalBoostMulChange = 35,   // empty
    CEOUpgrade = 36,            // empty
    CameraToLastLockFloor = 37, // empty
    ShowTopClose = 38,          // [string name of the window that opened: "ShopWindow"]
    MissionTip = 39,            // empty
    RefreshJson = 40,           // (none); listened to, never posted
    WorldChange = 41,           // empty
    RefreshNewWorld = 42,       // empty
    ShowFlyCoin = 43,           // [CurrencyType currency, Vector3 world start, int icons]
    PlayFloorAnim = 44,         // [int factory id, int floor id]; never posted
};
// clang-format on

// Number of message types (values 1 to kSendTypeCount).
inline constexpr int kSendTypeCount = 44;

// "GoldChange"; "" for a value outside the enumeration.
std::string_view EnumName(SendType type);
