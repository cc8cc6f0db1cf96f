// The behaviour every preference backend shares, run against each of them.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/PrefsBackend.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/NumberedKey.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

using test::Numbered;

using namespace std::string_literals;
using namespace std::string_view_literals;

// Ignores the folder; the parameter is there so that the fixture can open either store with the
// same call.
struct MemoryStore {
    static std::unique_ptr<PrefsBackend> Open(const std::filesystem::path&) {
        return std::make_unique<MemoryPrefs>();
    }
};

struct SqliteStore {
    static std::unique_ptr<PrefsBackend> Open(const std::filesystem::path& folder) {
        return std::make_unique<SqlitePrefs>(folder / "prefs.sqlite3");
    }
};

// GoogleTest asks this for the suffix of each typed suite. Whatever is not MemoryStore is called
// "Sqlite", so a third store needs a branch of its own here.
struct StoreNames {
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
    }
};

// Each test gets a new fixture, and with it a new folder and a newly opened store, so no test sees
// another's keys.
template <typename Store>
class PrefsBackendTest : public ::testing::Test {
protected:
    PrefsBackendTest() : prefs_(Store::Open(dir_.Path())) {}

    // Which getters see the key: "i" int, "f" float, "s" string.
    std::string Visible(std::string_view key) const {
        std::string kinds;
        // Tests whether the optional holds something, not what it holds, so a stored 0 or empty
        // string still counts as visible.
        if (prefs_->GetInt(key)) {
            kinds += 'i';
        }
        if (prefs_->GetFloat(key)) {
            kinds += 'f';
        }
        if (prefs_->GetString(key)) {
            kinds += 's';
        }
        return kinds;
    }

    // Declared before prefs_ on purpose: members are built in this order and destroyed in reverse,
    // so the folder exists before the store opens and outlasts it.
    test::TempDir dir_;
    std::unique_ptr<PrefsBackend> prefs_;
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PrefsBackendTest, Stores, StoreNames);

TYPED_TEST(PrefsBackendTest, AbsentKeyReadsAsNothing) {
    // The fixture is a template, so its members are found only through this->.
    auto& prefs = *this->prefs_;
    EXPECT_FALSE(prefs.HasKey("Gold"));
    EXPECT_EQ(this->Visible("Gold"), "");
}

TYPED_TEST(PrefsBackendTest, EachKindReadsBackOnlyThroughItsOwnGetter) {
    auto& prefs = *this->prefs_;
    prefs.SetInt("CurFactoryID", 3);
    prefs.SetFloat("Volume", 0.25f);
    // Text that looks like a number must stay text: GetFloat may not parse it, which the "s" below
    // confirms.
    prefs.SetString("Gold", "1.5E+20");

    EXPECT_EQ(prefs.GetInt("CurFactoryID"), 3);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("Gold"), "1.5E+20");
    EXPECT_EQ(this->Visible("CurFactoryID"), "i");
    EXPECT_EQ(this->Visible("Volume"), "f");
    EXPECT_EQ(this->Visible("Gold"), "s");
    for (const char* key : {"CurFactoryID", "Volume", "Gold"}) {
        EXPECT_TRUE(prefs.HasKey(key)) << key;
    }
}

TYPED_TEST(PrefsBackendTest, WritingAnotherKindReplacesTheKind) {
    auto& prefs = *this->prefs_;
    prefs.SetInt("Grade", 7);
    prefs.SetFloat("Grade", 7.5f);
    // Exactly one letter is expected after each change; "if" would mean that the old int survived
    // beside the new float.
    EXPECT_EQ(this->Visible("Grade"), "f");
    EXPECT_EQ(prefs.GetFloat("Grade"), 7.5f);

    prefs.SetString("Grade", "seven");
    EXPECT_EQ(this->Visible("Grade"), "s");
    EXPECT_EQ(prefs.GetString("Grade"), "seven");

    prefs.SetInt("Grade", 8);
    EXPECT_EQ(this->Visible("Grade"), "i");
    EXPECT_EQ(prefs.GetInt("Grade"), 8);

    prefs.SetInt("Grade", -8);  // same kind, new value
    EXPECT_EQ(prefs.GetInt("Grade"), -8);
}

TYPED_TEST(PrefsBackendTest, IntsReadBackExactly) {
    auto& prefs = *this->prefs_;
    // The two limits would expose a narrower type in between, and 0 and -1 show that neither
    // serves as a mark for an absent key.
    const std::vector<int> values = {0, 1, -1, 1000000, INT_MAX, INT_MIN};
    for (size_t i = 0; i < values.size(); ++i) {
        prefs.SetInt(Numbered("int", i), values[i]);
    }
    // Reading starts only after the last write, so a write that landed on another index's key
    // shows up as a wrong value.
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(prefs.GetInt(Numbered("int", i)), values[i]);
    }
}

TYPED_TEST(PrefsBackendTest, FloatsReadBackBitExactly) {
    auto& prefs = *this->prefs_;
    const std::vector<std::uint32_t> patterns = {
        0x00000000u,  // +0
        0x80000000u,  // -0
        0x3DCCCCCDu,  // 0.1f
        0x00000001u,  // smallest subnormal
        0x807FFFFFu,  // largest negative subnormal
        0x7F7FFFFFu,  // FLT_MAX
        0x7F800000u,  // +inf
        0xFF800000u,  // -inf
        0x7FC00000u,  // quiet NaN
        0xFFC12345u,  // negative NaN with a payload
        0x7F800001u,  // signalling NaN
    };
    for (size_t i = 0; i < patterns.size(); ++i) {
        prefs.SetFloat(Numbered("f", i), std::bit_cast<float>(patterns[i]));
    }
    for (size_t i = 0; i < patterns.size(); ++i) {
        auto value = prefs.GetFloat(Numbered("f", i));
        ASSERT_TRUE(value.has_value()) << std::hex << patterns[i];
        // Compared as bits because float equality would mislead: a NaN differs from itself, and -0
        // equals +0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*value), patterns[i]) << std::hex << patterns[i];
    }
}

TYPED_TEST(PrefsBackendTest, StringsReadBackExactly) {
    auto& prefs = *this->prefs_;
    // The sv literals carry their length. As a plain C string, "nul\0inside" would end after three
    // characters and the embedded NUL would go untested.
    const std::vector<std::string_view> values = {
        std::string_view{},  // may carry a null pointer
        ""sv,
        " "sv,
        "Ünïcødé 工厂 🐟 \u00e9"sv,
        "nul\0inside"sv,
        "'); DROP TABLE prefs; --"sv,
        "line\nbreak\ttab\r"sv,
        "12/31/2025 12:00:00 AM"sv,
    };
    // Long enough that a store with a fixed or small text buffer would cut it short.
    const std::string large(200000, 'x');
    for (size_t i = 0; i < values.size(); ++i) {
        prefs.SetString(Numbered("s", i), values[i]);
    }
    prefs.SetString("large", large);

    for (size_t i = 0; i < values.size(); ++i) {
        auto value = prefs.GetString(Numbered("s", i));
        // Stops here when the key is missing, since the next line dereferences the optional.
        ASSERT_TRUE(value.has_value()) << i;
        EXPECT_EQ(*value, values[i]) << i;
    }
    EXPECT_EQ(prefs.GetString("large"), large);
    // An empty string is a value, not an absence.
    EXPECT_TRUE(prefs.HasKey("s0"));
}

TYPED_TEST(PrefsBackendTest, KeysAreMatchedByTheirExactBytes) {
    auto& prefs = *this->prefs_;
    // Each key gets its own value; none may touch another (case, spaces, quotes, SQL text,
    // LIKE wildcards and an embedded NUL all count).
    const std::vector<std::string_view> keys = {
        "Gold"sv,
        "GOLD"sv,
        "Gold "sv,
        "Gold\0Diamond"sv,
        ""sv,
        "'"sv,
        "\""sv,
        "Gold'; DELETE FROM prefs; --"sv,
        "Robert'); DROP TABLE prefs;--"sv,
        "G%"sv,
        "G_ld"sv,
        "?1"sv,
        "工厂_1_Floor_2 🐟"sv,
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        // The value names its key: "Gold" holds 100 and "GOLD" 101, so if the two were matched
        // without case, the later write would make "Gold" read 101.
        prefs.SetInt(keys[i], static_cast<int>(i) + 100);
    }
    // Taken as a LIKE pattern, this would also remove "Gold", "GOLD" and "G_ld"; the loop below
    // expects just the literal "G%" to be gone.
    prefs.DeleteKey("G%");
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "G%") {
            EXPECT_FALSE(prefs.HasKey(keys[i]));
        } else {
            EXPECT_EQ(prefs.GetInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
        }
    }
    // Neither was written: one differs from a stored key only in case, the other is a prefix of
    // one.
    EXPECT_FALSE(prefs.HasKey("gold"));
    EXPECT_FALSE(prefs.HasKey("Gol"));
}

TYPED_TEST(PrefsBackendTest, DeleteKeyRemovesOnlyThatKey) {
    auto& prefs = *this->prefs_;
    // One key is a prefix of the other, so a delete that matched by prefix would take "CEOLv_10"
    // along.
    prefs.SetInt("CEOLv_1", 2);
    prefs.SetString("CEOLv_10", "x");
    prefs.DeleteKey("CEOLv_1");
    prefs.DeleteKey("never-written");  // nothing to do, not an error

    EXPECT_FALSE(prefs.HasKey("CEOLv_1"));
    EXPECT_EQ(this->Visible("CEOLv_1"), "");
    EXPECT_EQ(prefs.GetString("CEOLv_10"), "x");

    prefs.SetFloat("CEOLv_1", 1.0f);  // a deleted key can be written again, in any kind
    EXPECT_EQ(prefs.GetFloat("CEOLv_1"), 1.0f);
}

TYPED_TEST(PrefsBackendTest, DeleteAllRemovesEveryKeyAndTheStoreKeepsWorking) {
    auto& prefs = *this->prefs_;
    for (int i = 0; i < 50; ++i) {
        prefs.SetInt(Numbered("k", i), i);
    }
    prefs.SetString("Gold", "10");
    prefs.DeleteAll();
    for (int i = 0; i < 50; ++i) {
        // ASSERT ends the test at the first surviving key instead of reporting up to 50 of them.
        ASSERT_FALSE(prefs.HasKey(Numbered("k", i)));
    }
    EXPECT_FALSE(prefs.HasKey("Gold"));

    // Writes a key that the wipe removed, with another value, so that neither a lost table nor an
    // old "10" can pass.
    prefs.SetString("Gold", "11");
    EXPECT_EQ(prefs.GetString("Gold"), "11");
    prefs.DeleteAll();
    prefs.DeleteAll();  // an empty store stays empty
    EXPECT_FALSE(prefs.HasKey("Gold"));
}

}  // namespace
}  // namespace engine
