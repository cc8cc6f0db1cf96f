// The game's bus: the static operations, the message numbering and the payload table.

#include "game/framework/Send.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/math/Vector3.h"
#include "game/framework/SendTypeInfo.h"

// Stand-ins for the model's enumerations: the table knows them by name only.
enum class MissionType { Earn = 1, Spend = 2 };
enum class CurrencyType { Cash = 1, Diamond = 2 };
enum class BoostType { Boost_x2 = 1 };
namespace elsewhere {
enum class MissionType { Earn = 1 };  // same short name in another namespace
}
// Shares the value 1 with MissionType::Earn, so the mismatch it causes below can only come from
// the type and not from the number.
enum class TaskKind { BestScore = 1 };

namespace {

// The bus is static and most tests here leave their listeners registered to a local Panel.
// Resetting on both sides of a test keeps the next one from posting to a Panel that no longer
// exists.
class SendTest : public ::testing::Test {
protected:
    void SetUp() override { Send::ResetForTests(); }
    void TearDown() override { Send::ResetForTests(); }
};

// Records the address of each payload it receives and, unless the payload is empty, the double at
// index 1. The addresses serve only for comparison, as a payload may be gone once the post
// returns. Get<double> does not convert: another type at index 1 throws BoxTypeError, which the
// debug-build test relies on.
struct Panel {
    std::vector<const BoxArray*> seen;
    std::vector<double> gold;
    void GoldChange(const BoxArray& _objs) {
        seen.push_back(&_objs);
        if (!_objs.empty()) {
            gold.push_back(_objs.Get<double>(1));
        }
    }
};

TEST_F(SendTest, StaticOperationsReachTheBus) {
    Panel panel;
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(&panel, &Panel::GoldChange));
    // Registering an equal listener again adds nothing: the count stays 1, and the post below
    // records 125.0 once, not twice.
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(&panel, &Panel::GoldChange));
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::GoldChange), 1u);

    Send::SendMsg(SendType::GoldChange, {25.0, 125.0});
    EXPECT_EQ(panel.gold, std::vector<double>{125.0});

    // The listener passed here is newly built, so removal works by equality and callers need not
    // keep the one they registered.
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack(&panel, &Panel::GoldChange));
    Send::SendMsg(SendType::GoldChange, {25.0, 150.0});
    EXPECT_EQ(panel.gold, std::vector<double>{125.0});
}

TEST_F(SendTest, MessagesWithoutDataCarryTheSharedEmptyArray) {
    Panel panel;
    for (SendType type : {SendType::FloorUnlock, SendType::CEOUpgrade, SendType::DiamondChange}) {
        Send::RegisterMsg(type, BroadcastCallBack(&panel, &Panel::GoldChange));
    }
    Send::SendMsg(SendType::FloorUnlock);
    Send::SendMsg(SendType::CEOUpgrade, {});
    // The third way of sending nothing, after no argument and empty braces. This array has an
    // address of its own, so the listener seeing &BoxArray::Empty() shows that the bus swaps an
    // empty payload for the shared one.
    const BoxArray fresh;
    Send::SendMsg(SendType::DiamondChange, fresh);
    ASSERT_EQ(panel.seen.size(), 3u);
    for (const BoxArray* objs : panel.seen) {
        EXPECT_EQ(objs, &BoxArray::Empty());
    }
}

TEST_F(SendTest, TypesKeepTheirNumbers) {
    // Every message in value order; the numbers are part of the saved and logged contract.
    const char* names[] = {
        "TimeUpdate",
        "LoadingProgress",
        "SignChane",
        "GradeChange",
        "ExpChange",
        "GoldChange",
        "ScoreChange",
        "RoleChange",
        "SignDayChange",
        "TryUnLockItem",
        "UnLockItemSuccess",
        "UseItemChange",
        "TaskComplete",
        "TaskValueChange",
        "FactoryChange",
        "FactoryCoinChange",
        "FactoryCoinCollect",
        "FloorUpgrade",
        "ProductProgress",
        "FloorAccChange",
        "FloorEarn",
        "FloorUnlock",
        "OfflineTimeGain",
        "OpenAutoCollect",
        "AutoCollectOpen",
        "OpenBoost",
        "SpeedBoostOpen",
        "CheckUnlock",
        "DiamondChange",
        "MissionValueAdd",
        "MissionValueChange",
        "MissionComplete",
        "BoostBackpackChange",
        "BoostTime",
        "TotalBoostMulChange",
        "CEOUpgrade",
        "CameraToLastLockFloor",
        "ShowTopClose",
        "MissionTip",
        "RefreshJson",
        "WorldChange",
        "RefreshNewWorld",
        "ShowFlyCoin",
        "PlayFloorAnim",
    };
    // Must stop the test on failure: the loop below runs to kSendTypeCount and would read past the
    // end of names if a message were added only to the enumeration.
    ASSERT_EQ(std::size(names), static_cast<size_t>(kSendTypeCount));
    for (int value = 1; value <= kSendTypeCount; ++value) {
        // Messages are numbered from 1 and the array from 0, so GoldChange, number 6, is names[5].
        EXPECT_EQ(EnumName(static_cast<SendType>(value)), names[value - 1]) << value;
    }
    EXPECT_EQ(static_cast<int>(SendType::GoldChange), 6);
    EXPECT_EQ(static_cast<int>(SendType::OfflineTimeGain), 23);
    EXPECT_EQ(static_cast<int>(SendType::PlayFloorAnim), 44);
    // 0 and 45 lie just outside the range 1 to 44; an unknown number gives an empty name.
    EXPECT_EQ(EnumName(static_cast<SendType>(0)), "");
    EXPECT_EQ(EnumName(static_cast<SendType>(45)), "");
}

TEST(SendTypeInfo, ChecksPayloadsAgainstTheTable) {
    // Typed explicitly because a bare 3600 is an int, and the check wants the exact type:
    // {seconds} passes for OfflineTimeGain while {3600} is reported.
    const std::int64_t seconds = 3600;
    // A wrong count is reported as such, a wrong type with the index of the value, and both list
    // the types actually sent. Numbers are not converted: 25 fails for a double and 1 for a bool.
    // Enumerations are matched by short name, so elsewhere::MissionType passes although it is a
    // different type, while TaskKind and a plain 1 are refused.
    const struct {
        SendType type;
        BoxArray objs;
        std::string problem;  // "" when the payload is right
    } cases[] = {
        {SendType::GoldChange, {25.0, 125.0}, ""},
        {SendType::GoldChange,
         {25, 125.0},
         "GoldChange: value 0 is int, expected double (payload (int, double))"},
        {SendType::GoldChange, {25.0}, "GoldChange: 1 values, expected 2 (payload (double))"},
        {SendType::FloorUnlock, {}, ""},
        {SendType::FloorUnlock, {1}, "FloorUnlock: 1 values, expected 0 (payload (int))"},
        {SendType::ProductProgress, {3, 0, 0.25f}, ""},
        {SendType::ProductProgress,
         {3, 0, 0.25},
         "ProductProgress: value 2 is double, expected float (payload (int, int, double))"},
        {SendType::OfflineTimeGain, {seconds}, ""},
        {SendType::OfflineTimeGain,
         {3600},
         "OfflineTimeGain: value 0 is int, expected " + std::string(TypeNameOf<std::int64_t>()) +
             " (payload (int))"},
        {SendType::AutoCollectOpen, {true}, ""},
        {SendType::AutoCollectOpen,
         {1},
         "AutoCollectOpen: value 0 is int, expected bool"
         " (payload (int))"},
        {SendType::ShowTopClose, {"ShopWindow"}, ""},
        {SendType::MissionValueAdd, {MissionType::Earn, 100.0, 0}, ""},
        {SendType::MissionValueAdd, {elsewhere::MissionType::Earn, 100.0, 0}, ""},
        {SendType::MissionValueAdd,
         {TaskKind::BestScore, 100.0, 0},
         "MissionValueAdd: value 0 is TaskKind, expected MissionType"
         " (payload (TaskKind, double, int))"},
        {SendType::MissionValueAdd,
         {1, 100.0, 0},
         "MissionValueAdd: value 0 is int, expected MissionType (payload (int, double, int))"},
        {SendType::BoostTime, {BoostType::Boost_x2, seconds, 2.0f}, ""},
        {SendType::ShowFlyCoin, {CurrencyType::Cash, engine::Vector3(1, 2, 3), 20}, ""},
        {SendType::PlayFloorAnim, {1, 12}, ""},
        {static_cast<SendType>(99), {}, "unknown message type 99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SendTypeInfo::CheckPayload(c.type, c.objs), c.problem)
            << EnumName(c.type) << " " << c.objs.Describe();
    }
}

TEST_F(SendTest, DebugBuildsLogWrongPayloadsAndStillDeliver) {
#ifdef NDEBUG
    // With NDEBUG defined the bus does not check payloads, so the log entry expected below would
    // not appear.
    GTEST_SKIP() << "the payload check runs in debug builds";
#else
    Panel panel;
    Send::RegisterMsg(SendType::FloorEarn, BroadcastCallBack(&panel, &Panel::GoldChange));
    engine::LogCapture log;
    // An int and a double are what the table lists for FloorEarn, so nothing is logged and the
    // listener reads 12.5 at index 1.
    Send::SendMsg(SendType::FloorEarn, {3, 12.5});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(panel.gold, std::vector<double>{12.5});

    // A float where the listener reads a double: logged at the post, thrown in the listener.
    EXPECT_THROW(Send::SendMsg(SendType::FloorEarn, {3, 12.5f}), BoxTypeError);
    // The entry is there although the listener threw, because the payload is checked before
    // delivery; the exception then passes through SendMsg to the caller.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Send::SendMsg: wrong payload for FloorEarn: value 1 is float, "
                             "expected double"));
#endif
}

}  // namespace
