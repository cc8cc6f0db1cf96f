// A store damaged outside the game (edited, restored from an old copy, written by a faulty
// build): every saved value is checked when it is read, the error line names the key, and
// the value read is the nearest safe one, so nothing bad is carried into play or written
// back.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/LocalSave.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/GradeMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/refdata/RefCEO.h"

namespace {

class DamagedSaveTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        LoadTables();
    }
};

// The fixture's floor lookup, for the table below.
struct Model : ModelTest {
    using ModelTest::Floor;
};
FloorInfo& Floor(int id) {
    return Model::Floor(id);
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct Damage {
    const char* key;
    std::function<void()> store;     // writes the damaged value
    std::function<void()> expected;  // checks what the model read
};

void Text(const char* key, const char* text) {
    engine::Prefs::SetString(key, text);
}
void Int(const char* key, int value) {
    engine::Prefs::SetInt(key, value);
}

const std::vector<Damage> kDamage = {
    {"Factory1_Coin", [] { Text("Factory1_Coin", "NaN"); },
     [] { EXPECT_EQ(FactoryMgr::Instance().GetInfo(1)->Coin(), 0.0); }},
    {"Factory2_Coin", [] { Text("Factory2_Coin", "-1E+30"); },
     [] { EXPECT_EQ(FactoryMgr::Instance().GetInfo(2)->Coin(), 0.0); }},
    {"Gold", [] { Text("Gold", "-500"); }, [] { EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0); }},
    {"Diamond", [] { Text("Diamond", "-Infinity"); },
     [] { EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0); }},
    {"1_Floor_1", [] { Int("1_Floor_1", 40); },
     [] {
         EXPECT_EQ(Floor(1).Lv(), 25);
         EXPECT_TRUE(std::isfinite(Floor(1).GetUpgradeCost()));
     }},
    {"1_Floor_2", [] { Int("1_Floor_2", kIntMax); }, [] { EXPECT_EQ(Floor(2).Lv(), 25); }},
    // Rows of another kind than the key's: a level as text or as a float is not built.
    {"1_Floor_4", [] { Text("1_Floor_4", "5"); }, [] { EXPECT_EQ(Floor(4).Lv(), 0); }},
    {"1_Floor_5", [] { engine::Prefs::SetFloat("1_Floor_5", 5.0f); },
     [] { EXPECT_EQ(Floor(5).Lv(), 0); }},
    {"Gold", [] { Int("Gold", 500); }, [] { EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0); }},
    {"1_Floor_3_StartUnlockTime", [] { Text("1_Floor_3_StartUnlockTime", "-9223372036854775808"); },
     [] { EXPECT_EQ(Floor(3).StartUnlockTime(), 0); }},
    {"CEOLv_1", [] { Int("CEOLv_1", 1000); },
     [] {
         EXPECT_EQ(CEOMgr::Instance().GetInfo(1)->Lv(), 5);
         EXPECT_TRUE(std::isfinite(CEOMgr::Instance().GetInfo(1)->GetCost()));
     }},
    {"CEOLv_2", [] { Int("CEOLv_2", kIntMin); },
     [] { EXPECT_EQ(CEOMgr::Instance().GetInfo(2)->Lv(), 0); }},
    {"HireCEOCount", [] { Int("HireCEOCount", kIntMax); },
     [] { EXPECT_EQ(CEOMgr::Instance().HireCount(), static_cast<int>(RefCEO::cacheMap.size())); }},
    {"Grade", [] { Int("Grade", kIntMax); },
     [] { EXPECT_EQ(GradeMgr::Instance().CurGrade(), GradeMgr::maxGrade); }},
    {"OfflineDate", [] { Text("OfflineDate", "-9223372036854775808"); },
     [] {
         EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), 0);
         EXPECT_GE(OfflineMgr::Instance().CountOffTime(), 0);
     }},
    {"BoostTotalTime_Boost_x2", [] { Text("BoostTotalTime_Boost_x2", "9223372036854775807"); },
     [] {
         BoostMgr::Instance().AddTime(BoostType::Boost_x2, 600);  // no overflow
         EXPECT_LE(BoostMgr::Instance().GetTimer(BoostType::Boost_x2)->TotalTime(),
                   LocalSave::maxTimeStamp + 600);
     }},
    {"BoostLastTime_Boost_x4", [] { Text("BoostLastTime_Boost_x4", "-5"); },
     [] { EXPECT_EQ(BoostMgr::Instance().GetTimer(BoostType::Boost_x4)->LastTime(), 0); }},
    {"BoostBackpack_1", [] { Int("BoostBackpack_1", -7); },
     [] { EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 0); }},
    {"Earn", [] { Text("Earn", "NaN"); }, [] { EXPECT_EQ(MissionMgr::ReadCounter("Earn"), 0.0); }},
    {"MissionCur_0",
     [] {
         Int("MissionDataID_0", 0), Text("MissionTarget_0", "100"), Int("MissionType_0", 200),
             Text("MissionCur_0", "Infinity");
     },
     [] { EXPECT_EQ(MissionMgr::Instance().curMissionList[0]->CurValue(), 0.0); }},
    {"MissionDataID_1", [] { Int("MissionDataID_1", 987654); },
     [] { EXPECT_NE(MissionMgr::Instance().curMissionList[1]->DataID(), 987654); }},
    {"MissionState_1", [] { Int("MissionState_1", 77); },
     [] {
         EXPECT_LE(static_cast<int>(MissionMgr::Instance().missionDataList[0]->MissionState()),
                   static_cast<int>(MissionState::Complete));
     }},
};

// Kept before: a NaN coin stuck (and was written back), negative cash, levels past the table
// (a CEO at 1000 gave +5040 %), hire counts past the roster, NaN mission counters, negative
// boost stamps, and signed overflows in the floor, CEO, grade, offline and boost code.
TEST_F(DamagedSaveTest, EveryDamagedValueReadsAsTheNearestSafeValueNamingItsKey) {
    for (const Damage& d : kDamage) {
        SCOPED_TRACE(d.key);
        engine::Prefs::DeleteAll();
        d.store();
        engine::LogCapture log;
        Restart();
        d.expected();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, d.key)) << "no error line names it";
    }
}

TEST_F(DamagedSaveTest, AValueOfAnotherKindIsNamedAsSuchNotQuotedAsEmptyText) {
    engine::Prefs::SetInt("Gold", 500);
    engine::Prefs::SetString("1_Floor_1", "3");
    engine::LogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "key \"Gold\" holds a value of another kind than text, which is not "
                             "a non-negative finite amount; read as 0"));
    EXPECT_FALSE(log.Contains("holds \"\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "key \"1_Floor_1\" holds a string value where an int is read"));
}

TEST_F(DamagedSaveTest, ARepairedCoinIsWrittenBackAsZeroNotNaN) {
    engine::Prefs::SetString("Factory1_Coin", "NaN");
    Restart();
    SetFloorLv(1, 1);
    FactoryMgr::Instance().GetInfo(1)->AddCoin(20.0);
    FactoryMgr::Instance().SaveData();
    EXPECT_EQ(engine::Prefs::GetString("Factory1_Coin"), "20");
}

}  // namespace
