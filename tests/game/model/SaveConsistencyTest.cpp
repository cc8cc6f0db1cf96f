// What a killed process leaves behind: every player action's payment and effect reach the
// store in one commit, an offline payment is saved with the time it consumed, and boosts are
// stamped so that a crash never credits time a boost did not run.

#include <set>
#include <string>
#include <vector>

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/OfflineMgr.h"
#include "tests/common/RecordingPrefs.h"

namespace {

// A memory store that remembers which keys each commit carried.
class RecordingStore final : public RecordingPrefs {
public:
    std::vector<std::set<std::string>> batches;

protected:
    void OnCommit(const engine::PrefsBatch& batch) override {
        std::set<std::string> keys;
        for (const auto& [key, value] : batch.writes) {
            keys.insert(key);
        }
        batches.push_back(std::move(keys));
    }
};

class SaveConsistencyTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto owned = std::make_unique<RecordingStore>();
        store = owned.get();
        engine::Prefs::SetBackend(std::move(owned));
        LoadTables();
        StartModel();
    }
    // Frames of play as the game runs them: the clock moves, the economy ticks, and each
    // frame ends with its commit.
    void PlayFrames(float seconds) {
        const int frames = static_cast<int>(seconds * 10.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            AdvanceMs(100);
            FactoryMgr::Instance().m_Update(0.1f);
            engine::Prefs::CommitFrame();
        }
    }
    void AdvanceMs(std::int64_t ms) { clock.Advance(ms); }
    static CurrencyMgr& wallet() { return CurrencyMgr::Instance(); }

    RecordingStore* store = nullptr;
};

// Each write used to reach the file on its own: a kill between the payment and the effect
// left floor upgrades paid with the level unchanged, a building permit (1e12 cash) paid with
// no timer, CEO level-ups paid and not applied, a hire counted with the CEO at level 0, and a
// collect in the wallet with the factory's coin still there.
TEST_F(SaveConsistencyTest, EveryActionsPaymentAndEffectAreOneCommitOrNothing) {
    struct Action {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> act;
        std::set<std::string> keys;  // at least these, together
    };
    const std::vector<Action> actions = {
        {"floor upgrade",
         [] { SetFloorLv(1, 1); },
         [] { Floor(1).Upgrade(false, false); },
         {"Gold", "1_Floor_1"}},
        {"building permit",
         [] { SetFloorLv(2, 1); },
         [] { Floor(3).Upgrade(false, false); },
         {"Gold", "1_Floor_3_StartUnlockTime"}},
        {"CEO hire",
         [] {},
         [] { CEOMgr::Instance().RandomHire(); },
         {"Diamond", "HireCEOCount", "CEOLv_1"}},
        {"CEO level-up",
         [] { CEOMgr::Instance().RandomHire(); },
         [] { CEOMgr::Instance().GetInfo(1)->Upgrade(false); },
         {"Diamond", "CEOLv_1"}},
        {"collect",
         [] {
             SetFloorLv(1, 1);
             FactoryMgr::Instance().GetInfo(1)->AddCoin(500.0);
         },
         [] { FactoryMgr::Instance().GetInfo(1)->CollectCoin(); },
         {"Gold", "Factory1_Coin"}},
    };
    for (const Action& a : actions) {
        wallet().SetGold(1e13);
        wallet().SetDiamond(1000.0);
        a.prepare();
        ASSERT_TRUE(engine::Prefs::Commit()) << a.name;
        const std::string before =
            engine::Prefs::GetString("Gold") + "/" + engine::Prefs::GetString("Diamond");
        const double coinBefore = FactoryMgr::Instance().GetInfo(1)->Coin();

        // Killed before the frame ends: nothing of the action is in the store.
        a.act();
        Crash();
        EXPECT_EQ(engine::Prefs::GetString("Gold") + "/" + engine::Prefs::GetString("Diamond"),
                  before)
            << a.name;
        EXPECT_EQ(FactoryMgr::Instance().GetInfo(1)->Coin(),
                  a.name == std::string("collect") ? 0.0 : coinBefore)
            << a.name << ": the coin of a factory is saved only now and then";

        // The frame ends: the whole action arrives in one commit.
        a.prepare();
        ASSERT_TRUE(engine::Prefs::Commit());
        store->batches.clear();
        a.act();
        ASSERT_TRUE(engine::Prefs::Commit());
        ASSERT_EQ(store->batches.size(), 1u) << a.name;
        for (const std::string& key : a.keys) {
            EXPECT_EQ(store->batches[0].count(key), 1u) << a.name << ": " << key;
        }
        Restart();
    }
}

// The paid coin used to wait for the 10 s coin save while OfflineDate was written at once: a
// crash in between found the time consumed and the coin gone.
TEST_F(SaveConsistencyTest, AnOfflinePaymentIsSavedWithTheTimeItConsumed) {
    SetFloorLv(1, 1);  // 10 cash per second
    OfflineMgr::Instance().OnPause(true);
    ASSERT_TRUE(engine::Prefs::Commit());
    AdvanceClock(200);
    store->batches.clear();
    OfflineMgr::Instance().OnPause(false);
    ASSERT_TRUE(engine::Prefs::Commit());
    ASSERT_EQ(store->batches.size(), 1u);
    EXPECT_EQ(store->batches[0].count("OfflineDate"), 1u);
    EXPECT_EQ(store->batches[0].count("Factory1_Coin"), 1u);

    const double paid = FactoryMgr::Instance().GetInfo(1)->Coin();
    EXPECT_GT(paid, 0.0);
    Crash();  // within the 10 s before the next coin save
    EXPECT_EQ(FactoryMgr::Instance().GetInfo(1)->Coin(), paid);
    EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), Now());
}

// A boost that ended during play kept its stamp from before: after a crash the next start
// credited its whole remaining time again, offline.
TEST_F(SaveConsistencyTest, ABoostThatEndedBeforeACrashIsNotPaidAgainOffline) {
    BoostTimer& timer = *BoostMgr::Instance().GetTimer(BoostType::Boost_x2);
    timer.AddTime(30);
    engine::Prefs::Commit();
    PlayFrames(45.0f);  // the boost ends at 30 s, the game crashes at 45 s
    Crash();
    EXPECT_TRUE(BoostMgr::Instance().GetUseTimeDic().empty());

    // A boost still running at the crash is credited only with what it had left then.
    BoostMgr::Instance().GetTimer(BoostType::Boost_x2)->AddTime(100);
    engine::Prefs::Commit();
    PlayFrames(25.0f);  // stamped by the coin saves at 10 and 20 s
    Crash();
    const std::vector<BoostMgr::UseTime> left = BoostMgr::Instance().GetUseTimeDic();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].second, 80);
}

// An offline payment moves the stamps on: a crash right after it does not pay the same
// boosted time a second time.
TEST_F(SaveConsistencyTest, BoostedOfflineTimeIsPaidOnce) {
    BoostMgr::Instance().GetTimer(BoostType::Boost_x2)->AddTime(200);
    OfflineMgr::Instance().OnPause(true);
    BoostMgr::Instance().QuitGame();
    engine::Prefs::Commit();
    AdvanceClock(100);
    OfflineMgr::Instance().OnPause(false);
    engine::Prefs::Commit();
    const std::vector<BoostMgr::UseTime> left = BoostMgr::Instance().GetUseTimeDic();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].second, 100);
}

}  // namespace
