/*
 * Checks which resource paths and names are accepted, and how loading behaves for found, cached,
 * missing and refused resources and for typed loaders. The path tests work on strings alone. The
 * loading tests share one static root, so their fixture builds a small directory tree for each
 * test, points the root at its assets folder and puts the usual root back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/ResourcePath.h"
#include "engine/data/Resources.h"
#include "tests/common/CaseName.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::ResourcePath;
using engine::Resources;

namespace {

struct PathCase {
    const char* path;
    bool valid;
};

class ResourcePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ResourcePathTest, AcceptsOnlySafeRelativePaths) {
    EXPECT_EQ(ResourcePath::IsValid(GetParam().path), GetParam().valid) << GetParam().path;
}

// Dots are accepted inside a segment, while "." and ".." as whole segments are refused, as are
// empty segments, absolute or drive paths, backslashes and control characters.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResourcePathTest,
    ::testing::Values(PathCase{"refdata/floor", true}, PathCase{"Atlas/UI/coin_34", true},
                      PathCase{"Prefab/Product/Fish_2", true}, PathCase{"name.with.dots", true},
                      PathCase{"", false}, PathCase{"/etc/passwd", false},
                      PathCase{"../secret", false}, PathCase{"refdata/../../x", false},
                      PathCase{"a//b", false}, PathCase{"a/", false}, PathCase{"./a", false},
                      PathCase{"a\\b", false}, PathCase{"C:/x", false}, PathCase{"a/\x01b", false},
                      PathCase{"..", false}),
    casename::By([](const PathCase& c) { return c.path; }));

TEST(ResourcePathNames, RefuseSeparatorsInSingleNames) {
    EXPECT_TRUE(ResourcePath::IsValidName("Factory_1_1"));
    // A slash separates the segments of a path but may not appear in a single name.
    EXPECT_FALSE(ResourcePath::IsValidName("Factory/1"));
    EXPECT_FALSE(ResourcePath::IsValidName(".."));
    EXPECT_FALSE(ResourcePath::IsValidName(""));
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the directory, so tests running side by side do not write
        // into each other's tree.
        root_ =
            std::filesystem::temp_directory_path() /
            ("hw_resources_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "assets" / "refdata");
        Write(root_ / "assets" / "refdata" / "floor.txt", "floor table\n");
        // Lies one level above the root set below, as a real file for the refused paths to point
        // at.
        Write(root_ / "outside.txt", "secret\n");
        Resources::SetRoot(root_ / "assets");
    }
    void TearDown() override {
        // The root outlives the fixture, so it is restored before the directory it points to is
        // deleted.
        Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        std::filesystem::remove_all(root_);
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next load. Binary mode keeps "\n" the same on every platform.
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path root_;
};

TEST_F(ResourcesTest, LoadsTextByPathWithoutExtension) {
    auto text = Resources::LoadText("refdata/floor");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "floor table\n");
}

TEST_F(ResourcesTest, CachesTextForTheWholeRun) {
    auto first = Resources::LoadText("refdata/floor");
    Write(root_ / "assets" / "refdata" / "floor.txt", "changed\n");
    auto second = Resources::LoadText("refdata/floor");
    // Compares addresses, not text. Both pointers are still held, so equal addresses mean one
    // shared object, although the file has changed.
    EXPECT_EQ(first.get(), second.get());
}

TEST_F(ResourcesTest, MissingFileIsNullAndQuiet) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("refdata/nothing"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ResourcesTest, RefusedPathLogsAndNeverOpensOutsideAssets) {
    LogCapture log;
    // The target exists, so a null result comes from the refusal and not from a missing file,
    // which would log no error.
    EXPECT_FALSE(Resources::LoadText("../outside"));
    EXPECT_FALSE(Resources::LoadText((root_ / "outside").string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused path"));
}

TEST_F(ResourcesTest, TypedLoaderFailureIsNotCached) {
    int calls = 0;
    Resources::RegisterLoader<int>({".txt"}, [&calls](const std::string&, const std::string&) {
        ++calls;
        return std::shared_ptr<const int>();
    });
    EXPECT_FALSE(Resources::Load<int>("refdata/floor"));
    EXPECT_FALSE(Resources::Load<int>("refdata/floor"));
    // One call for each load: a null result is not remembered, so the loader is asked again.
    EXPECT_EQ(calls, 2);
}

TEST_F(ResourcesTest, UnregisteredTypeLogs) {
    // A type local to this test, so no loader can have been registered for it elsewhere.
    struct Unknown {};
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Unknown>("refdata/floor"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no loader"));
}

}  // namespace
