/*
 * Feeds JSON texts to the template parser and checks the object trees and log lines that come out.
 * The plain fixture parses strings under a pretend file name, while the file-based one writes JSON
 * into a temporary resource root and loads it from there. Templates are parsed first and
 * instantiated by the world afterwards, so a refusal at parse time can be told apart from an error
 * logged while objects are built. Log checks need their LogCapture created before the call that is
 * expected to log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonText.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/data/TemplateSceneSource.h"
#include "tests/common/CaseName.h"

using namespace engine;

namespace {

// A component with a few fields, recording when it woke.
class Spinner : public Component {
public:
    float speed = 0;
    std::string label;
    Vector3 axis;
    Color tint;
    // Stays false if speed is still 0 when Awake runs, so a test relying on it must give speed a
    // non-zero value.
    bool awakeSawSpeed = false;
    int awakes = 0;

protected:
    void Awake() override {
        ++awakes;
        awakeSawSpeed = speed != 0;
    }
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name list says which keys a Spinner entry may hold; another key, such as "sped",
        // makes parsing fail. The callback copies the values and runs when an object is
        // instantiated. The registry is shared through Instance(), so the same name is registered
        // again before each test.
        ComponentRegistry::Instance().Register<Spinner>(
            "Spinner", {"speed", "label", "axis", "tint"}, [](Spinner& s, const FieldReader& f) {
                s.speed = f.Float("speed");
                s.label = f.String("label");
                s.axis = f.Vec3("axis");
                s.tint = f.ColorValue("tint");
            });
    }
    // The path is only a label that heads the error messages the tests look for; the JSON comes
    // from the argument. Returns null when the text is refused.
    std::shared_ptr<const Template> Parse(const std::string& text) {
        return Template::Parse(text, "Prefab/Test.json", ComponentRegistry::Instance());
    }
    World world;
};

TEST_F(TemplateTest, BuildsTreeWithTransformsAndComponents) {
    auto t =
        Parse(R"({"name": "Floor", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
        "components": [{"type": "Spinner", "speed": 2.5, "label": "hi", "axis": [0, 1, 0], "tint": "#FF000080"}],
        "children": [{"name": "Worker", "active": false}, {"name": "Belt", "layer": "Ray",
                      "children": [{"name": "0"}]}]})");
    ASSERT_TRUE(t);
    GameObject* o = world.Instantiate(*t);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->name(), "Floor(Clone)");
    EXPECT_TRUE(Vector3::Approximately(o->transform().position(), {1, 2, 3}));
    // A turn of 90 degrees about y carries the forward axis from (0, 0, 1) to (1, 0, 0).
    EXPECT_TRUE(Vector3::Approximately(o->transform().forward(), {1, 0, 0}));
    auto* spinner = o->GetComponent<Spinner>();
    ASSERT_TRUE(spinner);
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->label, "hi");
    EXPECT_NEAR(spinner->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_TRUE(spinner->awakeSawSpeed) << "fields are set before Awake";
    EXPECT_EQ(spinner->awakes, 1);
    EXPECT_FALSE(o->transform().Find("Worker")->gameObject().activeSelf());
    ASSERT_TRUE(o->transform().Find("Belt/0"));
    EXPECT_EQ(o->transform().Find("Belt")->gameObject().layer(), LayerMask::FindLayer("Ray"));
}

struct BadTemplate {
    const char* json;
    // A fragment that a captured error line must contain, not necessarily the whole line.
    const char* message;
};

class TemplateErrorsTest : public TemplateTest,
                           public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(TemplateErrorsTest, RefusedWithFileAndNodePath) {
    LogCapture log;
    EXPECT_FALSE(Parse(GetParam().json));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message))
        << "expected: " << GetParam().message
        << "\n got: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

// Correcting "sped" or "postion" would make those templates valid and fail their cases. The
// cut-off text is 14 characters long, so its error falls at column 15, just past the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorsTest,
    ::testing::Values(
        BadTemplate{
            R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
            "Prefab/Test.json: A/B: unknown component \"Nope\""},
        BadTemplate{R"({"name": "A", "components": [{"type": "Spinner", "sped": 1}]})",
                    "Prefab/Test.json: A (Spinner): unknown field \"sped\""},
        BadTemplate{R"({"name": "A", "transform": {"postion": [0, 0, 0]}})",
                    "Prefab/Test.json: A (transform): unknown field \"postion\""},
        BadTemplate{R"({"name": "A", "colour": 1})", "Prefab/Test.json: A: unknown key \"colour\""},
        BadTemplate{R"({"name": "A", "children": [{}, {"name": "C", "active": 3}]})",
                    "Prefab/Test.json: A/C: \"active\" must be true or false"},
        BadTemplate{R"({"name": "A", "components": [{"speed": 1}]})", "needs a \"type\""},
        BadTemplate{R"({"name": "A", "children": [{"template": "../../etc/passwd"}]})",
                    "\"template\" must be a valid resource path"},
        BadTemplate{R"({"name": "A", )", "Prefab/Test.json:1:15: not valid JSON"}),
    casename::By([](const BadTemplate& c) {
        const std::string message = c.message;  // after the file's name
        // Looks for the first colon followed by a space, so the colons around the line and column
        // in "Prefab/Test.json:1:15: not valid JSON" are passed over and "not valid JSON" remains.
        // A message without that pair is used whole.
        const std::size_t colon = message.find(": ");
        return colon == std::string::npos ? message : message.substr(colon + 2);
    }));

TEST_F(TemplateTest, WrongFieldShapeLogsAndUsesDefault) {
    auto t = Parse(
        R"({"name": "A", "components": [{"type": "Spinner", "speed": "fast", "axis": [1, 2]}]})");
    ASSERT_TRUE(t);
    // Capturing starts after parsing has succeeded, so both errors must come from Instantiate: a
    // wrong value shape is found only when the callback asks for a number or a vector.
    LogCapture log;
    GameObject* o = world.Instantiate(*t);
    EXPECT_FLOAT_EQ(o->GetComponent<Spinner>()->speed, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A (Spinner): field \"speed\": expected a number"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field \"axis\": expected [x, y, z]"));
}

class TemplateFilesTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // The running test's name keeps the directories of different tests apart; clearing it
        // first removes what an interrupted run may have left behind.
        root_ = std::filesystem::temp_directory_path() /
                ("hw_templates_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Prefab" / "Product");
        std::filesystem::create_directories(root_ / "Scenes");
        Resources::SetRoot(root_);
        InstallTemplateLoader();
    }
    void TearDown() override {
        // The root is shared by the whole process, so it is pointed back at the source assets
        // before the directory goes away.
        Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        std::filesystem::remove_all(root_);
    }
    // The temporary stream is destroyed at the end of the statement, which closes the file, so a
    // load on the next line reads it complete. The parent directory has to exist already, as an
    // ofstream does not create one.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root_ / path) << text;
    }
    std::filesystem::path root_;
};

TEST_F(TemplateFilesTest, IncludedTemplateTakesOverrides) {
    Write(
        "Prefab/Product/Fish_2.json",
        R"({"name": "Fish_2", "transform": {"scale": [2, 2, 2]}, "children": [{"name": "Body"}]})");
    Write("Prefab/Floor.json", R"({"name": "Floor", "children": [
        {"template": "Prefab/Product/Fish_2", "name": "Model", "transform": {"position": [0, 1, 0]},
         "children": [{"name": "Extra"}]}]})");
    auto floor = Resources::Load<Template>("Prefab/Floor");
    ASSERT_TRUE(floor);
    GameObject* o = world.Instantiate(*floor);
    // The include's "name" renames the included root, so the child is found as "Model" and not as
    // "Fish_2".
    Transform* model = o->transform().Find("Model");
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->Find("Body"));
    EXPECT_TRUE(model->Find("Extra"));
    EXPECT_TRUE(Vector3::Approximately(model->localPosition(), {0, 1, 0}));
    // The included scale of 2 is lost because the override gives only a position and the absent
    // scale falls back to 1; the two transforms are not merged key by key.
    EXPECT_TRUE(Vector3::Approximately(model->localScale(), {1, 1, 1}))
        << "the override replaces the transform";
}

TEST_F(TemplateFilesTest, MissingIncludeSkipsThatChild) {
    Write("Prefab/Floor.json",
          R"({"name": "Floor", "children": [{"template": "Prefab/Gone"}, {"name": "Kept"}]})");
    LogCapture log;
    GameObject* o = world.Instantiate(*Resources::Load<Template>("Prefab/Floor"));
    EXPECT_EQ(o->transform().childCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing template \"Prefab/Gone\""));
}

// Counts the objects of a tree, the root included.
int CountTree(const Transform& t) {
    int n = 1;
    for (int i = 0; i < t.childCount(); ++i) {
        n += CountTree(*t.GetChild(i));
    }
    return n;
}

size_t CountLines(const LogCapture& log, std::string_view fragment) {
    size_t n = 0;
    for (const auto& line : log.Lines()) {
        n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    }
    return n;
}

TEST_F(TemplateFilesTest, SelfIncludingTemplatesAreCutAtTheCycleAndReportedOnce) {
    // Four children that each include their own template used to expand to 4^16 objects.
    Write("Prefab/Loop.json", R"({"name": "Loop", "children": [{"template": "Prefab/Loop"},
        {"template": "Prefab/Loop"}, {"template": "Prefab/Loop"}, {"template": "Prefab/Loop"},
        {"name": "Kept"}]})");
    // The same through a second template.
    Write("Prefab/A.json",
          R"({"name": "A", "children": [{"template": "Prefab/B"}, {"template": "Prefab/B"}]})");
    Write("Prefab/B.json",
          R"({"name": "B", "children": [{"template": "Prefab/A"}, {"name": "Leaf"}]})");
    {
        LogCapture log;
        GameObject* o = world.Instantiate(*Resources::Load<Template>("Prefab/Loop"));
        ASSERT_TRUE(o);
        EXPECT_EQ(CountTree(o->transform()), 2) << "the root and the plain child";
        // Four includes are cut here but one line is logged, so repeats of the same cycle must
        // stay silent.
        EXPECT_EQ(CountLines(log, "includes itself"), 1u);
        EXPECT_TRUE(log.Contains(
            LogLevel::Error,
            "template \"Prefab/Loop\" includes itself (Prefab/Loop.json -> Prefab/Loop.json)"));
    }
    {
        LogCapture log;
        GameObject* o = world.Instantiate(*Resources::Load<Template>("Prefab/A"));
        ASSERT_TRUE(o);
        EXPECT_EQ(CountTree(o->transform()), 5) << "A, two B, each with its leaf";
        EXPECT_EQ(CountLines(log, "includes itself"), 1u);
        EXPECT_TRUE(log.Contains("(Prefab/A.json -> Prefab/B.json -> Prefab/A.json)"));
    }
}

TEST_F(TemplateFilesTest, ChainsDeeperThanTheLimitStopThere) {
    for (int i = 0; i < 20; ++i) {
        // The first raw string ends in the middle of the path so that the number can be appended;
        // for i = 0 the include reads "Prefab/D1".
        Write("Prefab/D" + std::to_string(i) + ".json",
              R"({"name": "D", "children": [{"template": "Prefab/D)" + std::to_string(i + 1) +
                  R"("}]})");
    }
    Write("Prefab/D20.json", R"({"name": "End"})");
    LogCapture log;
    GameObject* o = world.Instantiate(*Resources::Load<Template>("Prefab/D0"));
    ASSERT_TRUE(o);
    // D0 to D16 are built: the root plus 16 nested includes. No file repeats in the chain, so it
    // is the depth limit and not the cycle check that stops it.
    EXPECT_EQ(CountTree(o->transform()), 17);
    EXPECT_EQ(CountLines(log, "too deeply"), 1u);
}

TEST_F(TemplateFilesTest, ATreeBeyondTheObjectLimitStopsGrowingAndSaysSoOnce) {
    // Eight levels of templates, each holding its next level eight times: 8^8 objects asked.
    for (int i = 0; i < 8; ++i) {
        std::string children;
        for (int c = 0; c < 8; ++c) {
            children += std::string(c ? ", " : "") + R"({"template": "Prefab/L)" +
                        std::to_string(i + 1) + R"("})";
        }
        Write("Prefab/L" + std::to_string(i) + ".json",
              R"({"name": "L", "children": [)" + children + "]}");
    }
    Write("Prefab/L8.json", R"({"name": "Leaf"})");
    LogCapture log;
    GameObject* o = world.Instantiate(*Resources::Load<Template>("Prefab/L0"));
    ASSERT_TRUE(o);
    // Uncut, the tree would hold 1 + 8 + ... + 8^8 = 19,173,961 objects. Its nesting of 8 stays
    // under the depth limit, so the node budget ends the growth, and the count, root included,
    // lands exactly on it.
    EXPECT_EQ(CountTree(o->transform()), Template::Budget::kMaxNodes);
    EXPECT_EQ(CountLines(log, "objects in one instantiation"), 1u);
}

TEST_F(TemplateFilesTest, ABrokenSceneFileIsReportedOnceWithLineAndColumn) {
    // The closing bracket of "objects" is missing on line 3.
    Write("Scenes/Broken.json",
          "{\"name\": \"Broken\",\n \"objects\": [\n  {\"name\": \"A\"}\n}\n");
    TemplateSceneSource source;
    world.SetSceneSource(&source);
    LogCapture log;
    EXPECT_FALSE(world.LoadScene("Broken"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Broken.json:4:1: not valid JSON ("));
    // A file that exists but does not parse must not be reported as missing as well.
    EXPECT_FALSE(log.Contains("no scene named"));
    EXPECT_FALSE(log.Contains("json.exception")) << "the library's own prefix is left out";
    log.Clear();
    EXPECT_FALSE(world.LoadScene("Absent"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene named \"Absent\""));
}

TEST(JsonText, LocatesBytesByLineAndColumn) {
    const std::string text = "ab\ncd\n\nx";
    struct Case {
        size_t offset;
        int line;
        int column;
    };
    // Lines and columns count from 1. Offset 2 is the first newline, which belongs to the line it
    // ends, so 1:3; offset 7 is the "x" after the empty third line. Offset 99 is past the 8 bytes
    // and is held to the end, giving 4:2.
    for (const Case& c :
         {Case{0, 1, 1}, Case{2, 1, 3}, Case{3, 2, 1}, Case{7, 4, 1}, Case{99, 4, 2}}) {
        const auto where = JsonText::Locate(text, c.offset);
        EXPECT_EQ(where.line, c.line) << c.offset;
        EXPECT_EQ(where.column, c.column) << c.offset;
    }
}

TEST_F(TemplateFilesTest, SceneLoadsSynchronouslyAndAsynchronously) {
    Write("Scenes/Main.json", R"({"name": "Main", "objects": [{"name": "Launch",
        "components": [{"type": "Spinner", "speed": 1}]}, {"name": "UIRoot"}, {"name": "Camera"}]})");
    TemplateSceneSource source;
    world.SetSceneSource(&source);
    ASSERT_TRUE(world.LoadScene("Main"));
    EXPECT_EQ(world.activeScene().name(), "Main");
    EXPECT_EQ(world.activeScene().rootCount(), 3);
    EXPECT_EQ(world.FindObjectOfType<Spinner>()->awakes, 1);

    auto op = world.LoadSceneAsync("Main");
    std::vector<float> progress;
    // The cap of 10 ticks keeps a load that never finishes from hanging the test; three ticks are
    // expected.
    for (int i = 0; i < 10 && !op->isDone(); ++i) {
        world.Tick(1.0f / 60);
        progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(progress.size(), 3u);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Still three and not six: the second load replaces the roots of the first instead of adding
    // to them.
    EXPECT_EQ(world.activeScene().rootCount(), 3);
}

TEST_F(TemplateFilesTest, BrokenOrMissingSceneIsRefused) {
    Write("Scenes/Bad.json",
          R"({"name": "Bad", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    TemplateSceneSource source;
    world.SetSceneSource(&source);
    LogCapture log;
    EXPECT_FALSE(world.LoadScene("Bad"));
    EXPECT_FALSE(world.LoadScene("Missing"));
    EXPECT_FALSE(world.LoadScene("../Scenes/Bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Bad.json: X: unknown component \"Nope\""));
    // "Untitled" is the scene the world holds before any load, so the refused loads must leave it
    // in place.
    EXPECT_EQ(world.activeScene().name(), "Untitled") << "the running scene stays";
}

}  // namespace
