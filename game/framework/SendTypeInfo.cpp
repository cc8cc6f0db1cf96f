/*
 * Holds the message table as constant data and checks boxed payloads against it. Rows sit in
 * enumeration order, which two compile-time assertions enforce, so a lookup is a bounds check and
 * one array index. A payload check finds the row, compares the number of values, then matches the
 * values one by one and words the first difference. The table is never written after compilation,
 * so lookups share no changing state.
 */
#include "game/framework/SendTypeInfo.h"

#include <cstdint>

#include "engine/core/math/Vector3.h"

namespace {

// Identifies a type by the address of its kBoxType object, so matching is a pointer comparison
// with no conversion between types.
template <class T>
constexpr SendPayloadValue Exact() {
    return SendPayloadValue{&kBoxType<T>, {}};
}
// The null type pointer is what marks the entry as an enumeration; Matches and Name both branch on
// it.
constexpr SendPayloadValue Enum(std::string_view name) {
    return SendPayloadValue{nullptr, name};
}

constexpr SendPayloadValue kInt = Exact<int>();
// Distinct from kInt even for equal values: an OfflineTimeGain post that boxes a 32-bit int fails
// the check.
constexpr SendPayloadValue kLong = Exact<std::int64_t>();
constexpr SendPayloadValue kFloat = Exact<float>();
constexpr SendPayloadValue kDouble = Exact<double>();
constexpr SendPayloadValue kBool = Exact<bool>();
constexpr SendPayloadValue kString = Exact<std::string>();
constexpr SendPayloadValue kVector3 = Exact<engine::Vector3>();

using T = SendType;

// clang-format off
constexpr SendTypeInfo kTable[] = {
    {T::TimeUpdate, "TimeUpdate", {}, 0},
    {T::LoadingProgress, "LoadingProgress", {kFloat}, 1},
    {T::SignChane, "SignChane", {}, 0},
    {T::GradeChange, "GradeChange", {kInt, kInt}, 2},
    {T::ExpChange, "ExpChange", {kInt, kInt, kInt}, 3},
    {T::GoldChange, "GoldChange", {kDouble, kDouble}, 2},
    {T::ScoreChange, "ScoreChange", {kInt, kInt}, 2},
    {T::RoleChange, "RoleChange", {}, 0},
    {T::SignDayChange, "SignDayChange", {kInt}, 1},
    {T::TryUnLockItem, "TryUnLockItem", {kInt}, 1},
    {T::UnLockItemSuccess, "UnLockItemSuccess", {Enum("ShopItemState")}, 1},
    {T::UseItemChange, "UseItemChange", {kInt}, 1},
    {T::TaskComplete, "TaskComplete", {kInt}, 1},
    {T::TaskValueChange, "TaskValueChange", {Enum("TaskType")}, 1},
    {T::FactoryChange, "FactoryChange", {}, 0},
    {T::FactoryCoinChange, "FactoryCoinChange", {kInt}, 1},
    {T::FactoryCoinCollect, "FactoryCoinCollect", {}, 0},
    {T::FloorUpgrade, "FloorUpgrade", {kInt, kInt}, 2},
    {T::ProductProgress, "ProductProgress", {kInt, kInt, kFloat}, 3},
    {T::FloorAccChange, "FloorAccChange", {kInt}, 1},
    {T::FloorEarn, "FloorEarn", {kInt, kDouble}, 2},
    {T::FloorUnlock, "FloorUnlock", {}, 0},
    {T::OfflineTimeGain, "OfflineTimeGain", {kLong}, 1},
    {T::OpenAutoCollect, "OpenAutoCollect", {}, 0},
    {T::AutoCollectOpen, "AutoCollectOpen", {kBool}, 1},
    {T::OpenBoost, "OpenBoost", {}, 0},
    {T::SpeedBoostOpen, "SpeedBoostOpen", {kBool}, 1},
    {T::CheckUnlock, "CheckUnlock", {}, 0},
    {T::DiamondChange, "DiamondChange", {}, 0},
    {T::MissionValueAdd, "MissionValueAdd", {Enum("MissionType"), kDouble, kInt}, 3},
    {T::MissionValueChange, "MissionValueChange", {}, 0},
    {T::MissionComplete, "MissionComplete", {kInt}, 1},
    {T::BoostBackpackChange, "BoostBackpackChange", {}, 0},
    {T::BoostTime, "BoostTime", {Enum("BoostType"), kLong, kFloat}, 3},
    {T::TotalBoostMulChange, "TotalBoostMulChange", {}, 0},
    {T::CEOUpgrade, "CEOUpgrade", {}, 0},
    {T::CameraToLastLockFloor, "CameraToLastLockFloor", {}, 0},
    {T::ShowTopClose, "ShowTopClose", {kString}, 1},
    {T::MissionTip, "MissionTip", {}, 0},
    {T::RefreshJson, "RefreshJson", {}, 0},
    {T::WorldChange, "WorldChange", {}, 0},
    {T::RefreshNewWorld, "RefreshNewWorld", {}, 0},
    {T::ShowFlyCoin, "ShowFlyCoin", {Enum("CurrencyType"), kVector3, kInt}, 3},
    {T::PlayFloorAnim, "PlayFloorAnim", {kInt, kInt}, 2},
};
// clang-format on

static_assert(std::size(kTable) == kSendTypeCount, "one row per message type");

// Find depends on this order: FloorEarn has value 21 and must therefore be at index 20. Inserting
// or moving a row without matching the enumeration stops the build here, where the size assertion
// alone would let two swapped rows through.
constexpr bool RowsInOrder() {
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        if (static_cast<int>(kTable[i].type) != static_cast<int>(i) + 1) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInOrder(), "row i describes the message of value i + 1");

}  // namespace

bool SendPayloadValue::Matches(const Boxed& box) const {
    const BoxType* held = box.type();
    if (type) {
        return held == type;
    }
    // The held type is tested for null before it is read. Requiring isEnum keeps a non-enumeration
    // type with the same short name from matching.
    return held && held->isEnum && held->shortName == enumName;
}

const SendTypeInfo* SendTypeInfo::Find(SendType type) {
    const int value = static_cast<int>(type);
    // Values can arrive through a cast, so both ends are checked: 0 and 45 give null, while 1 and
    // 44 reach the first and last rows.
    if (value < 1 || value > kSendTypeCount) {
        return nullptr;
    }
    return &kTable[value - 1];
}

std::string SendTypeInfo::CheckPayload(SendType type, const BoxArray& objs) {
    const SendTypeInfo* info = Find(type);
    if (!info) {
        // Without a row there is no name or expected count to report, so the number itself goes
        // into the text.
        return "unknown message type " + std::to_string(static_cast<int>(type));
    }
    std::string problem;
    // The count is compared first because the loop below indexes objs up to info->count. A
    // FloorEarn post with one value stops here as "FloorEarn: 1 values, expected 2".
    if (objs.size() != info->count) {
        problem = std::string(info->name) + ": " + std::to_string(objs.size()) +
                  " values, expected " + std::to_string(info->count);
    } else {
        for (std::size_t i = 0; i < info->count; ++i) {
            if (!info->values[i].Matches(objs[i])) {
                problem = std::string(info->name) + ": value " + std::to_string(i) + " is " +
                          std::string(objs[i].TypeName()) + ", expected " +
                          std::string(info->values[i].Name());
                // Only the first mismatch is worded; the payload description added below shows the
                // rest.
                break;
            }
        }
    }
    if (!problem.empty()) {
        problem += " (payload " + objs.Describe() + ")";
    }
    return problem;
}

std::string_view EnumName(SendType type) {
    const SendTypeInfo* info = SendTypeInfo::Find(type);
    // The view points at the table's string literal, so it stays valid for the whole run.
    return info ? info->name : std::string_view{};
}
