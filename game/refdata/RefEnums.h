/*
 * Gives the reference tables a fixed vocabulary of scoped enums and pairs each with an EnumTraits
 * specialisation, which holds the type's name and an array of value and name pairs. Row classes
 * such as RefFloor and RefShop name these enums when they call GetEnum on a cell. The two halves
 * are kept in step by hand: a new enumerator needs an unused number, an entry in its array and a
 * larger array size.
 */
#pragma once
// RefEnums: the enumerations the reference tables use, each with its name table (EnumTraits).
// Values are fixed: tables may name them or give their numbers, and saved keys use the names.

#include <array>
#include <string_view>

#include "game/refdata/EnumTraits.h"

// Kind of product a floor makes.
enum class ProductType : int {
    // Numbering starts at 1, so a value-initialised ProductType{}, as in a RefFloor before
    // loading, is 0 and matches no enumerator.
    Fish = 1,
    Cow = 2,
    Sheep = 3,
};

// What a CEO skill improves.
enum class CEOSkillType : int {
    AwayTime = 0,
    AwayProfit = 1,
    UpgradePrice1 = 2,
    UpgradePrice2 = 3,
    Profits = 4,
    FactorTime = 5,
    FloorTime = 6,
};

// Multiplier kind of a boost item (one timer per kind).
enum class BoostType : int {
    // The number is a position, not the multiplier: Boost_x10 is 3 and Boost_x1000 is 8.
    Boost_x2 = 0,
    Boost_x4 = 1,
    Boost_x5 = 2,
    Boost_x10 = 3,
    Boost_x20 = 4,
    Boost_x50 = 5,
    Boost_x100 = 6,
    Boost_x500 = 7,
    Boost_x1000 = 8,
};

// How a shop item is obtained.
enum class UnLockType : int {
    // Also the value of UnLockType{}, so a RefShop row reads None until it is loaded.
    None = 0,
    Gold = 1,
    Task = 2,
    Diamond = 3,
};

// Kind of shop item.
enum class ItemType : int {
    TimeWarp = 0,
    Boost = 1,
};

// Kind of reward.
enum class RewardType : int {
    // Missions, sign-in days and spin segments share this enum, so a new kind of reward concerns
    // all three tables.
    Coin = 0,
    Item = 1,
    Diamond = 2,
};

// Counter a task follows.
enum class TaskType : int {
    Nothing = 0,
    SignInDay = 1,
    GradeNum = 2,
    BestScore = 3,
    GameTimes = 4,
    ReliveTimes = 5,
};

// Progress counter a mission follows.
enum class MissionType : int {
    Null = 0,
    UnlockFactory = 1,
    ReachFloor = 2,
    ReachFloorAny = 3,
    // The values jump from 3 to 100, 200 and 300, so they cannot serve as array indexes.
    PlayTime = 100,
    Earn = 200,
    Spend = 300,
};

// Table column the mission logic does not consult.
enum class MissionMethod : int {
    Global = 0,
    Single = 1,
};

// A specialisation must be declared before the first use that would instantiate EnumTraits for the
// type, which is why it sits beside its enum.
template <>
struct EnumTraits<ProductType> {
    // The view points at a string literal, so it stays valid for the whole run.
    static constexpr std::string_view typeName = "ProductType";
    // The size is written out: a fourth entry fails to compile until 3 is raised, whereas a size
    // larger than the list leaves the extra entries value-initialised.
    static constexpr std::array<EnumEntry<ProductType>, 3> entries{{
        {ProductType::Fish, "Fish"},
        {ProductType::Cow, "Cow"},
        {ProductType::Sheep, "Sheep"},
    }};
};

template <>
struct EnumTraits<CEOSkillType> {
    static constexpr std::string_view typeName = "CEOSkillType";
    static constexpr std::array<EnumEntry<CEOSkillType>, 7> entries{{
        {CEOSkillType::AwayTime, "AwayTime"},
        {CEOSkillType::AwayProfit, "AwayProfit"},
        {CEOSkillType::UpgradePrice1, "UpgradePrice1"},
        {CEOSkillType::UpgradePrice2, "UpgradePrice2"},
        {CEOSkillType::Profits, "Profits"},
        {CEOSkillType::FactorTime, "FactorTime"},
        {CEOSkillType::FloorTime, "FloorTime"},
    }};
};

template <>
struct EnumTraits<BoostType> {
    static constexpr std::string_view typeName = "BoostType";
    // Position and value agree in this table (entries[3] is Boost_x10 = 3), but not in
    // ProductType's, where entries[0] is Fish = 1.
    static constexpr std::array<EnumEntry<BoostType>, 9> entries{{
        {BoostType::Boost_x2, "Boost_x2"},
        {BoostType::Boost_x4, "Boost_x4"},
        {BoostType::Boost_x5, "Boost_x5"},
        {BoostType::Boost_x10, "Boost_x10"},
        {BoostType::Boost_x20, "Boost_x20"},
        {BoostType::Boost_x50, "Boost_x50"},
        {BoostType::Boost_x100, "Boost_x100"},
        {BoostType::Boost_x500, "Boost_x500"},
        {BoostType::Boost_x1000, "Boost_x1000"},
    }};
};

template <>
struct EnumTraits<UnLockType> {
    static constexpr std::string_view typeName = "UnLockType";
    static constexpr std::array<EnumEntry<UnLockType>, 4> entries{{
        {UnLockType::None, "None"},
        {UnLockType::Gold, "Gold"},
        {UnLockType::Task, "Task"},
        {UnLockType::Diamond, "Diamond"},
    }};
};

template <>
struct EnumTraits<ItemType> {
    static constexpr std::string_view typeName = "ItemType";
    static constexpr std::array<EnumEntry<ItemType>, 2> entries{{
        {ItemType::TimeWarp, "TimeWarp"},
        {ItemType::Boost, "Boost"},
    }};
};

template <>
struct EnumTraits<RewardType> {
    static constexpr std::string_view typeName = "RewardType";
    static constexpr std::array<EnumEntry<RewardType>, 3> entries{{
        {RewardType::Coin, "Coin"},
        {RewardType::Item, "Item"},
        {RewardType::Diamond, "Diamond"},
    }};
};

template <>
struct EnumTraits<TaskType> {
    static constexpr std::string_view typeName = "TaskType";
    static constexpr std::array<EnumEntry<TaskType>, 6> entries{{
        {TaskType::Nothing, "Nothing"},
        {TaskType::SignInDay, "SignInDay"},
        {TaskType::GradeNum, "GradeNum"},
        {TaskType::BestScore, "BestScore"},
        {TaskType::GameTimes, "GameTimes"},
        {TaskType::ReliveTimes, "ReliveTimes"},
    }};
};

template <>
struct EnumTraits<MissionType> {
    static constexpr std::string_view typeName = "MissionType";
    // Position and value part after the fourth entry: entries[4] is PlayTime, whose value is 100.
    // Match on the stored value, not the position.
    static constexpr std::array<EnumEntry<MissionType>, 7> entries{{
        {MissionType::Null, "Null"},
        {MissionType::UnlockFactory, "UnlockFactory"},
        {MissionType::ReachFloor, "ReachFloor"},
        {MissionType::ReachFloorAny, "ReachFloorAny"},
        {MissionType::PlayTime, "PlayTime"},
        {MissionType::Earn, "Earn"},
        {MissionType::Spend, "Spend"},
    }};
};

template <>
struct EnumTraits<MissionMethod> {
    static constexpr std::string_view typeName = "MissionMethod";
    static constexpr std::array<EnumEntry<MissionMethod>, 2> entries{{
        {MissionMethod::Global, "Global"},
        {MissionMethod::Single, "Single"},
    }};
};
