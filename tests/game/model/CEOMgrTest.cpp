// CEOs: hiring (the first is free and fixed, later ones weighted), levelling, bonus sums.

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/refdata/RefCEOSkill.h"

namespace {

// Checks hiring, levelling and the bonus sums of CEOs against the tables, the saved values and the
// wallet. A hire takes its price from the diamonds, raises a CEO from level 0 to 1 and increases
// the saved hire count, which sets the next price. Levels then scale each CEO's skills into the
// sums that GetTypeAddition returns. The fixture does not load tables, so each test calls
// LoadTables itself, after writing its own table if it has one, and saved values must be in place
// before StartModel reads them.
class CEOMgrTest : public ModelTest {
protected:
    static CEOMgr& ceos() { return CEOMgr::Instance(); }
    static CurrencyMgr& wallet() { return CurrencyMgr::Instance(); }
};

TEST_F(CEOMgrTest, TheFirstHireIsFreeAndAlwaysTheRostersFirstCEO) {
    LoadTables();
    StartModel();
    EXPECT_EQ(ceos().GetHireCost(), 0.0);
    EXPECT_TRUE(ceos().CanHire());
    BusLog log{SendType::CEOUpgrade, SendType::DiamondChange};
    ceos().RandomHire();
    EXPECT_EQ(ceos().GetInfo(1)->Lv(), 1);
    EXPECT_EQ(ceos().HireCount(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("HireCEOCount"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("CEOLv_1"), 1);
    // Even the free hire goes through the payment step, so DiamondChange is posted, and it comes
    // before the level change.
    EXPECT_EQ(log.Types(), (std::vector<SendType>{SendType::DiamondChange, SendType::CEOUpgrade}));
    // The price is 20 for every hire already made: 0, 20, 40. The 60 diamonds set below therefore
    // pay for exactly the second and third hires.
    EXPECT_EQ(ceos().GetHireCost(), 20.0);
    EXPECT_FALSE(ceos().CanHire());
    ceos().RandomHire();  // not enough diamonds: nothing
    EXPECT_EQ(ceos().HireCount(), 1);
    wallet().SetDiamond(60.0);
    ceos().RandomHire();
    EXPECT_EQ(wallet().Diamond(), 40.0);
    EXPECT_EQ(ceos().GetHireCost(), 40.0);
    ceos().RandomHire();
    EXPECT_EQ(wallet().Diamond(), 0.0);
    EXPECT_EQ(ceos().HireCount(), 3);
}

// A is already hired, so its weight of 5 is left out and the candidates' weights sum to 10. The
// running sums are 1, 4 and 10, and the first one that reaches the draw wins: a draw of 4 still
// picks C, a draw of 5 picks D.
TEST_F(CEOMgrTest, LaterHiresDrawAmongTheCandidatesByWeight) {
    TestAssets assets;
    assets.WriteTable("ceo",
                      "Index\tName\tSkills\tProbability\tCost\tIcon\tDesc\n"
                      "1\tA\t1\t5\t10\tceo_1\ta\n2\tB\t1\t1\t10\tceo_2\tb\n"
                      "3\tC\t1\t3\t10\tceo_3\tc\n4\tD\t1\t6\t10\tceo_4\td\n");
    LoadTables();
    // Draws 1 / 2-4 / 5-10 of the weights 1, 3, 6 choose B / C / D.
    const int expectedFor[11] = {0, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4};
    bool seen[11] = {};
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        // Every seed starts from a new model and an empty store, otherwise the CEO hired in the
        // previous turn would no longer be a candidate.
        ResetModel();
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("CEOLv_1", 1);  // A is hired, the next hire costs 20
        engine::Prefs::SetInt("HireCEOCount", 1);
        engine::Prefs::SetString("Diamond", "20");
        StartModel();
        // Seeding twice with the same value lets the test see the draw that RandomHire is about to
        // make. This holds only while RandomHire's first random call is the same Range(1, 11),
        // whose upper bound is exclusive.
        engine::Random::InitState(seed);
        const int draw = engine::Random::Range(1, 11);
        engine::Random::InitState(seed);
        ceos().RandomHire();
        seen[draw] = true;
        for (int index = 2; index <= 4; ++index) {
            EXPECT_EQ(ceos().GetInfo(index)->Lv(), index == expectedFor[draw] ? 1 : 0)
                << "draw " << draw;
        }
    }
    // Guards the test itself: a draw that no seed produced would leave its table entry unchecked.
    for (int draw = 1; draw <= 10; ++draw) {
        EXPECT_TRUE(seen[draw]) << draw;
    }
}

TEST_F(CEOMgrTest, HiringWhenEveryCEOIsHiredChargesNothing) {
    LoadTables();
    for (int index = 1; index <= 10; ++index) {
        engine::Prefs::SetInt("CEOLv_" + std::to_string(index), 1);
    }
    engine::Prefs::SetInt("HireCEOCount", 10);
    // At 20 per earlier hire the price would be 200, so 1000 diamonds rule out lack of money as
    // the reason for the refusal.
    engine::Prefs::SetString("Diamond", "1000");
    StartModel();
    EXPECT_FALSE(ceos().HasCEOLock());
    ceos().RandomHire();
    EXPECT_EQ(wallet().Diamond(), 1000.0);
    EXPECT_EQ(ceos().HireCount(), 10);
}

TEST_F(CEOMgrTest, LevelUpPricesAndRefusals) {
    LoadTables();
    StartModel();
    ceos().RandomHire();
    CEOInfo& finn = *ceos().GetInfo(1);  // Cost 10
    EXPECT_EQ(finn.GetCost(), 10.0);
    EXPECT_FALSE(finn.CanUpgrade());
    // Created after the hire, whose own CEOUpgrade message would otherwise be counted.
    BusLog log{SendType::CEOUpgrade};
    finn.Upgrade(false);
    EXPECT_EQ(finn.Lv(), 1);
    EXPECT_TRUE(log.Entries().empty());
    wallet().SetDiamond(100.0);
    finn.Upgrade(false);
    finn.Upgrade(false);
    finn.Upgrade(false);
    EXPECT_EQ(finn.Lv(), 4);
    // Each level adds 2 to the base cost of 10: levels 1 to 4 cost 10, 12, 14 and 16. Three paid
    // steps take 36 of the 100 diamonds.
    EXPECT_EQ(finn.GetCost(), 16.0);
    EXPECT_EQ(wallet().Diamond(), 100.0 - 10 - 12 - 14);
    EXPECT_FALSE(finn.IsMax());
    finn.Upgrade(true);  // free
    EXPECT_EQ(finn.Lv(), 5);
    EXPECT_TRUE(finn.IsMax());
    EXPECT_EQ(wallet().Diamond(), 64.0);
    // Three paid upgrades and the free one. The refused attempt posted nothing.
    EXPECT_EQ(log.Count(SendType::CEOUpgrade), 4u);
}

TEST_F(CEOMgrTest, BonusSumsAddEverySkillOfEveryCEOTimesItsLevel) {
    LoadTables();
    // Only levels are saved, not the hire count, because the sums depend on levels alone. CEOs at
    // level 0 add nothing.
    engine::Prefs::SetInt("CEOLv_2", 3);  // FloorTime -0.05
    engine::Prefs::SetInt("CEOLv_8", 2);  // FloorTime -0.05 and Profits +0.05
    engine::Prefs::SetInt("CEOLv_7", 1);  // AwayProfit 0.05, AwayTime 0.5
    StartModel();
    // -0.15 from CEO 2 and -0.10 from CEO 8 give -0.25.
    EXPECT_FLOAT_EQ(ceos().GetTypeAddition(CEOSkillType::FloorTime), -0.05f * 3.0f + -0.05f * 2.0f);
    EXPECT_FLOAT_EQ(ceos().GetTypeAddition(CEOSkillType::Profits), 0.05f * 2.0f);
    EXPECT_FLOAT_EQ(ceos().GetTypeAddition(CEOSkillType::AwayTime), 0.5f);
    EXPECT_EQ(ceos().GetTypeAddition(CEOSkillType::UpgradePrice2), 0.0f);
    const CEOInfo& rita = *ceos().GetInfo(8);
    ASSERT_EQ(rita.skillList.size(), 2u);
    EXPECT_FLOAT_EQ(rita.GetSkillAddition(*rita.skillList[1]), 0.1f);
    // A level-up refreshes the sums before the floors read them.
    wallet().SetDiamond(100.0);
    ceos().GetInfo(2)->Upgrade(false);
    // CEO 2 is now at level 4, so the sum moves from -0.25 to -0.30.
    EXPECT_FLOAT_EQ(ceos().GetTypeAddition(CEOSkillType::FloorTime), -0.05f * 4.0f + -0.05f * 2.0f);
}

TEST_F(CEOMgrTest, UnknownOrMalformedSkillKeysAreSkipped) {
    TestAssets assets;
    assets.WriteTable("ceo",
                      "Index\tName\tSkills\tProbability\tCost\tIcon\tDesc\n"
                      "1\tA\t1,99,x,2\t5\t10\tceo_1\ta\n2\tB\t\t1\t10\tceo_2\tb\n");
    LoadTables();
    // Skill keys are resolved in StartModel, not while loading tables, so capturing from here
    // catches both errors.
    engine::LogCapture log;
    StartModel();
    const CEOInfo& a = *ceos().GetInfo(1);
    // A bad key costs only itself: 99 has no row and x is no number, yet the 2 after them is still
    // read and the order is kept.
    ASSERT_EQ(a.skillList.size(), 2u);
    EXPECT_EQ(a.skillList[0]->Index, 1);
    EXPECT_EQ(a.skillList[1]->Index, 2);
    EXPECT_TRUE(ceos().GetInfo(2)->skillList.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error RefCEOSkill key:99"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"x\""));
    EXPECT_EQ(ceos().GetInfo(3), nullptr);
}

TEST_F(CEOMgrTest, NegativeSavedCountsReadAsZero) {
    LoadTables();
    engine::Prefs::SetInt("HireCEOCount", -4);
    engine::Prefs::SetInt("CEOLv_3", -1);
    engine::LogCapture log;
    StartModel();
    EXPECT_EQ(ceos().HireCount(), 0);
    // With the count read as 0 the next hire is free again, as on a fresh install. A count of -4
    // must not reach the price.
    EXPECT_EQ(ceos().GetHireCost(), 0.0);
    EXPECT_EQ(ceos().GetInfo(3)->Lv(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HireCEOCount"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CEOLv_3"));
}

}  // namespace
