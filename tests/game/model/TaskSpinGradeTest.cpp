// Tasks, the spin wheel, grade and score.

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/GradeMgr.h"
#include "game/model/ScoreMgr.h"
#include "game/model/SpinMgr.h"
#include "game/model/TaskMgr.h"
#include "game/refdata/RefSpin.h"

namespace {

// Checks four progress systems through the values they save and the bus messages they send. Tasks
// and the wheel need tables and a started model, while grade and score are tested with nothing but
// saved values and their own Init(). Saved values are written before the manager that reads them
// starts. The message checks pin the order and the arguments as well as the count.
class TaskSpinGradeTest : public ModelTest {};

TEST_F(TaskSpinGradeTest, ATaskCompletesWhenItsCounterReachesTheCondition) {
    LoadTables(true);  // task 5: BestScore 1000; task 4: GameTimes 10
    engine::Prefs::SetInt("GameTimes", 10);
    // The log must exist before StartModel(): task 4 already has its 10 games and completes, with
    // its message, while the model starts.
    BusLog log{SendType::TaskComplete};
    StartModel();
    TaskMgr& tasks = TaskMgr::Instance();
    EXPECT_TRUE(tasks.TaskHasComplete(4));  // completed while the list was built
    EXPECT_EQ(log.Count(SendType::TaskComplete), 1u);
    EXPECT_FALSE(tasks.TaskHasComplete(5));
    // One below the condition of 1000 does nothing; 1200 passes it, and the counter keeps the real
    // value and is not cut to 1000.
    ScoreMgr::Instance().SetScore(999);
    EXPECT_FALSE(tasks.TaskHasComplete(5));
    ScoreMgr::Instance().SetScore(1200);
    EXPECT_TRUE(tasks.TaskHasComplete(5));
    EXPECT_EQ(tasks.GetTaskInfo(5)->CurValue(), 1200);
    EXPECT_TRUE(engine::Prefs::GetInt("TaskComplete5"));
    ASSERT_EQ(log.Count(SendType::TaskComplete), 2u);
    EXPECT_EQ(log.Of(SendType::TaskComplete)[1].Get<int>(0), 5);
    ScoreMgr::Instance().SetScore(5000);  // done once only
    EXPECT_EQ(log.Count(SendType::TaskComplete), 2u);
    engine::LogCapture lines;
    EXPECT_FALSE(tasks.TaskHasComplete(77));
    EXPECT_TRUE(lines.Contains(engine::LogLevel::Error, "taskinfo is null:77"));
}

TEST_F(TaskSpinGradeTest, TheWheelDrawsBySegmentWeight) {
    TestAssets assets;
    assets.WriteTable("spin",
                      "Index\tRewardType\tValue\tProbability\n"
                      "1\tCoin\t300\t50\n2\tDiamond\t5\t30\n3\tItem\t0\t20\n");
    LoadTables();
    StartModel();
    SpinMgr& spin = SpinMgr::Instance();
    EXPECT_EQ(spin.totalProbability, 100);
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // The same seed is set twice so that the test and GetSpinIndex() see the same number. This
        // works only while the wheel takes a single draw from 1 to the total weight; another draw
        // or another range would break the match.
        engine::Random::InitState(seed);
        const int draw = engine::Random::Range(1, 101);
        engine::Random::InitState(seed);
        // Weights 50, 30 and 20 give segment 1 the draws 1 to 50, segment 2 the draws 51 to 80 and
        // segment 3 the draws 81 to 100. A draw of 80 is still segment 2.
        const int expected = draw <= 50 ? 1 : draw <= 80 ? 2 : 3;
        EXPECT_EQ(spin.GetSpinIndex(), expected) << draw;
    }
}

TEST_F(TaskSpinGradeTest, SpinPrizes) {
    LoadTables();
    StartModel();
    SpinMgr& spin = SpinMgr::Instance();
    SpinInfo& cash = *spin.GetSpinInfo(1);      // 300 s of income
    SpinInfo& diamonds = *spin.GetSpinInfo(2);  // 5 diamonds
    SpinInfo& item = *spin.GetSpinInfo(4);
    EXPECT_EQ(cash.GetRewardValue(), 0.0);  // no income yet
    BusLog log{SendType::GoldChange};
    // A cash prize worth 0 still sends its GoldChange.
    cash.GetReward();
    EXPECT_EQ(log.Count(SendType::GoldChange), 1u);
    // The value follows the income of the moment: 300 s at 2.5 per second is 750. The first prize
    // paid 0, so the wallet holds exactly 750 at the end, and the item prize adds neither cash nor
    // diamonds.
    FactoryMgr::Instance().secondIncome = 2.5;
    EXPECT_EQ(cash.GetRewardValue(), 750.0);
    cash.GetReward();
    diamonds.GetReward();
    item.GetReward();
    EXPECT_EQ(item.GetRewardValue(), 1.0);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 750.0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 5.0);
    EXPECT_EQ(spin.GetSpinInfo(99), nullptr);
}

TEST_F(TaskSpinGradeTest, AnEmptyWheelDrawsNothing) {
    TestAssets assets;
    assets.WriteTable("spin", "Index\tRewardType\tValue\tProbability\n");
    LoadTables();
    StartModel();
    // 0 stands for no segment, and GetSpinIndex() has to return it when the weights add up to 0.
    EXPECT_EQ(SpinMgr::Instance().GetSpinIndex(), 0);
}

TEST_F(TaskSpinGradeTest, GradeAndExperience) {
    engine::Prefs::SetInt("Grade", 3);
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    EXPECT_EQ(grade.CurGrade(), 3);
    EXPECT_EQ(grade.MaxExp(), 400);
    BusLog log{SendType::GradeChange, SendType::ExpChange};
    grade.SetCurExp(150);
    // Grade 3 needs 400, so 450 leads to grade 4 with 50 left over, and the next limit is 500.
    grade.SetCurExp(450);  // a level-up keeps the rest
    EXPECT_EQ(grade.CurGrade(), 4);
    EXPECT_EQ(grade.CurExp(), 50);
    EXPECT_EQ(grade.MaxExp(), 500);
    EXPECT_EQ(engine::Prefs::GetInt("Grade"), 4);
    // On a level-up GradeChange comes before ExpChange, so a listener to the second already finds
    // the new grade.
    ASSERT_EQ(log.Types(), (std::vector<SendType>{SendType::ExpChange, SendType::GradeChange,
                                                  SendType::ExpChange}));
    const BoxArray gradeChange = log.Of(SendType::GradeChange)[0];
    EXPECT_EQ(gradeChange.Get<int>(0), 1);
    EXPECT_EQ(gradeChange.Get<int>(1), 4);
    const BoxArray exp = log.Of(SendType::ExpChange)[1];
    // The first argument is the gain before the level-up takes its share, 450 - 150 = 300. The
    // other two are what is left and the new limit.
    EXPECT_EQ(exp.Get<int>(0), 300);
    EXPECT_EQ(exp.Get<int>(1), 50);
    EXPECT_EQ(exp.Get<int>(2), 500);
}

TEST_F(TaskSpinGradeTest, ScoreAndBestScore) {
    engine::Prefs::SetInt("BestScore", 100);
    ScoreMgr& score = ScoreMgr::Instance();
    score.Init();
    BusLog log{SendType::ScoreChange, SendType::TaskValueChange};
    score.SetScore(50);
    EXPECT_EQ(score.BestScore(), 100);
    score.SetScore(150);
    EXPECT_EQ(score.BestScore(), 150);
    EXPECT_EQ(engine::Prefs::GetInt("BestScore"), 150);
    // A score of 50 does not beat 100 and sends only ScoreChange. 150 is a new best, and its
    // TaskValueChange goes out before the ScoreChange.
    EXPECT_EQ(log.Types(), (std::vector<SendType>{SendType::ScoreChange, SendType::TaskValueChange,
                                                  SendType::ScoreChange}));
    EXPECT_EQ(log.Of(SendType::ScoreChange)[1].Get<int>(0), 100);
}

}  // namespace
