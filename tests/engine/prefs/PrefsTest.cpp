// The static facade: defaults, the installed backend, the in-memory store on first use.

#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

// Leaves the process-wide store as the test found it.
class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() : saved_(Prefs::SetBackend(nullptr)) {}
    ~PrefsTest() override { Prefs::SetBackend(std::move(saved_)); }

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
    EXPECT_EQ(firstStore->GetString("Gold"), "5");

    std::unique_ptr<PrefsBackend> previous = Prefs::SetBackend(std::make_unique<MemoryPrefs>());
    EXPECT_EQ(previous.get(), firstStore);
    EXPECT_FALSE(Prefs::HasKey("Gold"));

    Prefs::SetBackend(std::move(previous));
    EXPECT_TRUE(Prefs::HasKey("Gold"));
    Prefs::DeleteKey("Gold");
    EXPECT_FALSE(firstStore->HasKey("Gold"));
    Prefs::DeleteAll();
    EXPECT_FALSE(firstStore->HasKey("Volume"));
}

TEST_F(PrefsTest, RefusedWriteReachesTheCaller) {
    test::TempDir dir;
    SqlitePrefs(dir.Path() / "p").SetInt("Gold", 1);
    SqlitePrefs::Options options;
    options.readOnly = true;
    Prefs::SetBackend(std::make_unique<SqlitePrefs>(dir.Path() / "p", options));

    LogCapture log;
    EXPECT_THROW(Prefs::SetInt("Gold", 2), PrefsError);
    EXPECT_EQ(Prefs::GetInt("Gold"), 1);
}

}  // namespace
}  // namespace engine
