// The static facade: defaults, the installed backend, the in-memory store on first use, and
// the commits: a frame's writes reach the store together, and a refused commit never ends
// the game.

#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/PrefsFrameCommit.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/common/RecordingPrefs.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

// Leaves the process-wide store as the test found it.
class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() : saved_(Prefs::SetBackend(nullptr)) {}
    ~PrefsTest() override {
        Prefs::SetStatusListener(nullptr);
        Prefs::SetBackend(std::move(saved_));
    }

private:
    std::unique_ptr<PrefsBackend> saved_;
};

TEST_F(PrefsTest, WithNoBackendAnInMemoryStoreIsCreatedOnFirstUse) {
    Prefs::SetInt("Grade", 3);
    EXPECT_NE(dynamic_cast<MemoryPrefs*>(&Prefs::Backend()), nullptr);
    EXPECT_EQ(Prefs::GetInt("Grade", 1), 3);
    EXPECT_EQ(&Prefs::Backend(), &Prefs::Backend());  // the same store, not a new one per call
}

TEST_F(PrefsTest, AbsentKeyOrAnotherKindYieldsTheCallersDefault) {
    EXPECT_EQ(Prefs::GetInt("CurFactoryID", 1), 1);
    EXPECT_EQ(Prefs::GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("Gold", "0"), "0");
    EXPECT_EQ(Prefs::GetInt("CurFactoryID"), 0);
    EXPECT_EQ(Prefs::GetString("Gold"), "");

    Prefs::SetString("Grade", "high");
    EXPECT_EQ(Prefs::GetInt("Grade", 1), 1);
    EXPECT_EQ(Prefs::GetFloat("Grade", 2.0f), 2.0f);
    EXPECT_EQ(Prefs::GetString("Grade", "low"), "high");

    Prefs::SetInt("Grade", 0);  // a stored zero is not the default
    EXPECT_EQ(Prefs::GetInt("Grade", 1), 0);
    EXPECT_EQ(Prefs::GetString("Grade", "low"), "low");
}

TEST_F(PrefsTest, CallsGoToTheInstalledBackend) {
    auto first = std::make_unique<MemoryPrefs>();
    MemoryPrefs* firstStore = first.get();
    Prefs::SetBackend(std::move(first));
    Prefs::SetString("Gold", "5");
    Prefs::SetFloat("Volume", 0.75f);
    EXPECT_TRUE(Prefs::Commit());
    EXPECT_EQ(firstStore->GetString("Gold"), "5");

    std::unique_ptr<PrefsBackend> previous = Prefs::SetBackend(std::make_unique<MemoryPrefs>());
    EXPECT_EQ(previous.get(), firstStore);
    EXPECT_FALSE(Prefs::HasKey("Gold"));

    Prefs::SetBackend(std::move(previous));
    EXPECT_TRUE(Prefs::HasKey("Gold"));
    Prefs::DeleteKey("Gold");
    EXPECT_FALSE(Prefs::HasKey("Gold"));
    EXPECT_TRUE(Prefs::Commit());
    EXPECT_FALSE(firstStore->HasKey("Gold"));
    Prefs::DeleteAll();
    Prefs::SetInt("Grade", 2);  // written after the wipe: kept
    EXPECT_FALSE(Prefs::HasKey("Volume"));
    EXPECT_TRUE(Prefs::Commit());
    EXPECT_FALSE(firstStore->HasKey("Volume"));
    EXPECT_EQ(firstStore->GetInt("Grade"), 2);
}

// A backend that records every batch it is given and refuses them while told to.
class RecordingStore final : public RecordingPrefs {
public:
    bool refuse = false;
    int attempts = 0;
    std::vector<size_t> batches;  // writes per committed batch

protected:
    void OnCommit(const PrefsBatch& batch) override {
        ++attempts;
        if (refuse) {
            throw PrefsError("prefs: cannot save to test.db: the disk is full (disk I/O error)");
        }
        batches.push_back(batch.writes.size());
    }
};

// Writes one player action's keys, as a model setter does, during the frame's Update.
class Buyer final : public Component {
public:
    bool buy = false;

protected:
    void Update() override {
        if (buy) {
            buy = false;
            Prefs::SetString("Gold", "0");
            Prefs::SetInt("1_Floor_2", 1);
        }
    }
};

// One write per Set used to reach the file at once: a kill between the payment and the level
// left the cash paid and the floor closed.
TEST_F(PrefsTest, AFramesWritesReachTheStoreTogetherAtTheEndOfTheFrame) {
    auto owned = std::make_unique<RecordingStore>();
    RecordingStore& store = *owned;
    Prefs::SetBackend(std::move(owned));
    {
        World world;
        PrefsFrameCommit commit(world);
        Buyer& buyer = world.CreateGameObject("Shop").AddComponent<Buyer>();
        world.Tick(0.016f);
        EXPECT_TRUE(store.batches.empty()) << "a frame without writes commits nothing";

        buyer.buy = true;
        world.Tick(0.016f);
        ASSERT_EQ(store.batches.size(), 1u);
        EXPECT_EQ(store.batches[0], 2u) << "the payment and the level in one transaction";
        EXPECT_EQ(store.GetInt("1_Floor_2"), 1);
        EXPECT_EQ(store.GetString("Gold"), "0");
    }
    // Outside a frame a write waits for the next commit, and reads see it at once.
    Prefs::SetInt("Grade", 4);
    EXPECT_EQ(Prefs::GetInt("Grade"), 4);
    EXPECT_FALSE(store.HasKey("Grade"));
    EXPECT_TRUE(Prefs::HasPending());
    EXPECT_TRUE(Prefs::Commit());
    EXPECT_FALSE(Prefs::HasPending());
    EXPECT_EQ(store.GetInt("Grade"), 4);
}

// A refused write used to throw PrefsError out of the setter and end the game.
TEST_F(PrefsTest, ARefusedCommitKeepsTheGameOnItsValuesInMemoryAndRetries) {
    ManualClock clock(1'000'000);
    ScopedClock scoped(clock);
    auto owned = std::make_unique<RecordingStore>();
    RecordingStore& store = *owned;
    Prefs::SetBackend(std::move(owned));
    std::vector<bool> told;
    Prefs::SetStatusListener([&](bool failing, const std::string&) { told.push_back(failing); });

    LogCapture log;
    store.refuse = true;
    EXPECT_NO_THROW(Prefs::SetString("Gold", "900"));
    EXPECT_FALSE(Prefs::Commit());
    EXPECT_TRUE(Prefs::SaveFailing());
    EXPECT_EQ(Prefs::GetString("Gold"), "900") << "the game reads on from memory";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "disk is full"));
    EXPECT_EQ(told, std::vector<bool>{true});

    // Frames do not hammer the store: one retry per interval, no new error line.
    Prefs::SetInt("1_Floor_2", 3);
    for (int frame = 0; frame < 60; ++frame) {
        clock.Advance(16);
        Prefs::CommitFrame();
    }
    EXPECT_EQ(store.attempts, 1);
    clock.Advance(Prefs::retryIntervalMs);
    Prefs::CommitFrame();
    EXPECT_EQ(store.attempts, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line per spell of failures";

    // The first commit that works writes everything pending, in one batch.
    store.refuse = false;
    clock.Advance(Prefs::retryIntervalMs);
    Prefs::CommitFrame();
    ASSERT_EQ(store.batches.size(), 1u);
    EXPECT_EQ(store.batches[0], 2u);
    EXPECT_EQ(store.GetString("Gold"), "900");
    EXPECT_EQ(store.GetInt("1_Floor_2"), 3);
    EXPECT_FALSE(Prefs::SaveFailing());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saving works again"));
}

// The pending batch reuses what earlier frames left (nodes, key and string buffers): a key
// given another kind, a longer text, a removal or a wipe must never let an earlier value show.
TEST_F(PrefsTest, ReusedBatchBuffersNeverShowAnEarlierValue) {
    auto owned = std::make_unique<MemoryPrefs>();
    MemoryPrefs& store = *owned;
    Prefs::SetBackend(std::move(owned));
    const std::string longText(40, 'x');

    Prefs::SetString("BoostLastTime_Boost_x2", longText);
    Prefs::SetInt("Grade", 5);
    Prefs::SetFloat("Volume", 0.5f);
    ASSERT_TRUE(Prefs::Commit());

    // Next frame: other keys and other kinds on the recycled buffers.
    Prefs::SetInt("1_Floor_2", 7);                       // a key never written before
    Prefs::SetString("Grade", "high");                   // int -> string
    Prefs::SetInt("BoostLastTime_Boost_x2", 3);          // string -> int
    Prefs::SetString("Gold", "1.2345678901234568e+20");  // a text longer than any buffer's
    Prefs::DeleteKey("Volume");
    EXPECT_EQ(Prefs::GetInt("1_Floor_2"), 7);
    EXPECT_EQ(Prefs::GetString("Grade"), "high");
    EXPECT_EQ(Prefs::GetInt("Grade", -1), -1);
    EXPECT_EQ(Prefs::GetInt("BoostLastTime_Boost_x2"), 3);
    EXPECT_FALSE(Prefs::HasKey("Volume"));
    ASSERT_TRUE(Prefs::Commit());
    EXPECT_EQ(store.GetInt("1_Floor_2"), 7);
    EXPECT_EQ(store.GetString("Grade"), "high");
    EXPECT_EQ(store.GetInt("BoostLastTime_Boost_x2"), 3);
    EXPECT_EQ(store.GetString("Gold"), "1.2345678901234568e+20");
    EXPECT_FALSE(store.HasKey("Volume"));

    // A shorter text on a buffer that held a longer one; a wipe with writes after it.
    Prefs::SetString("Gold", "9");
    Prefs::SetString("Diamond", "");
    ASSERT_TRUE(Prefs::Commit());
    EXPECT_EQ(store.GetString("Gold"), "9");
    EXPECT_EQ(store.GetString("Diamond"), "");
    Prefs::SetString("Grade", longText);
    Prefs::DeleteAll();
    Prefs::SetString("Diamond", "12");
    EXPECT_FALSE(Prefs::HasKey("Grade"));
    ASSERT_TRUE(Prefs::Commit());
    EXPECT_FALSE(store.HasKey("Gold"));
    EXPECT_FALSE(store.HasKey("Grade"));
    EXPECT_EQ(store.GetString("Diamond"), "12");

    // Writes forgotten by a crash leave nothing behind either.
    Prefs::SetString("Gold", longText);
    Prefs::DiscardPending();
    EXPECT_FALSE(Prefs::HasKey("Gold"));
    EXPECT_FALSE(Prefs::HasPending());
}

TEST_F(PrefsTest, AReadOnlyStoreSaysReadOnlyAndTheGamePlaysOn) {
    test::TempDir dir;
    SqlitePrefs(dir.Path() / "p").SetInt("Gold", 1);
    SqlitePrefs::Options options;
    options.readOnly = true;
    Prefs::SetBackend(std::make_unique<SqlitePrefs>(dir.Path() / "p", options));

    LogCapture log;
    EXPECT_NO_THROW(Prefs::SetInt("Gold", 2));
    EXPECT_FALSE(Prefs::Commit());
    EXPECT_EQ(Prefs::GetInt("Gold"), 2);
    EXPECT_EQ(Prefs::Backend().GetInt("Gold"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "read-only"));
    EXPECT_FALSE(log.Contains("damaged"));
}

}  // namespace
}  // namespace engine
