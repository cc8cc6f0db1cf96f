#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/data/TemplateSceneSource.h"

using namespace engine;

namespace {

// A component with a few fields, recording when it woke.
class Spinner : public Component {
public:
    float speed = 0;
    std::string label;
    Vector3 axis;
    Color tint;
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
        ComponentRegistry::Instance().Register<Spinner>(
            "Spinner", {"speed", "label", "axis", "tint"}, [](Spinner& s, const FieldReader& f) {
                s.speed = f.Float("speed");
                s.label = f.String("label");
                s.axis = f.Vec3("axis");
                s.tint = f.ColorValue("tint");
            });
    }
    std::shared_ptr<const Template> Parse(const std::string& text) {
        return Template::Parse(text, "Prefab/Test.json", ComponentRegistry::Instance());
    }
    World world;
};

TEST_F(TemplateTest, BuildsTreeWithTransformsAndComponents) {
    auto t = Parse(R"({"name": "Floor", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
        "components": [{"type": "Spinner", "speed": 2.5, "label": "hi", "axis": [0, 1, 0], "tint": "#FF000080"}],
        "children": [{"name": "Worker", "active": false}, {"name": "Belt", "layer": "Ray",
                      "children": [{"name": "0"}]}]})");
    ASSERT_TRUE(t);
    GameObject* o = world.Instantiate(*t);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->name(), "Floor(Clone)");
    EXPECT_TRUE(Vector3::Approximately(o->transform().position(), {1, 2, 3}));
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
    const char* message;
};

class TemplateErrorsTest : public TemplateTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(TemplateErrorsTest, RefusedWithFileAndNodePath) {
    LogCapture log;
    EXPECT_FALSE(Parse(GetParam().json));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message))
        << "expected: " << GetParam().message << "\n got: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorsTest,
    ::testing::Values(
        BadTemplate{R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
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
        BadTemplate{R"({"name": "A", )", "Prefab/Test.json: not valid JSON"}));

TEST_F(TemplateTest, WrongFieldShapeLogsAndUsesDefault) {
    auto t = Parse(R"({"name": "A", "components": [{"type": "Spinner", "speed": "fast", "axis": [1, 2]}]})");
    ASSERT_TRUE(t);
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
        root_ = std::filesystem::temp_directory_path() /
                ("hw_templates_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Prefab" / "Product");
        std::filesystem::create_directories(root_ / "Scenes");
        Resources::SetRoot(root_);
        InstallTemplateLoader();
    }
    void TearDown() override {
        Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
    std::filesystem::path root_;
};

TEST_F(TemplateFilesTest, IncludedTemplateTakesOverrides) {
    Write("Prefab/Product/Fish_2.json",
          R"({"name": "Fish_2", "transform": {"scale": [2, 2, 2]}, "children": [{"name": "Body"}]})");
    Write("Prefab/Floor.json", R"({"name": "Floor", "children": [
        {"template": "Prefab/Product/Fish_2", "name": "Model", "transform": {"position": [0, 1, 0]},
         "children": [{"name": "Extra"}]}]})");
    auto floor = Resources::Load<Template>("Prefab/Floor");
    ASSERT_TRUE(floor);
    GameObject* o = world.Instantiate(*floor);
    Transform* model = o->transform().Find("Model");
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->Find("Body"));
    EXPECT_TRUE(model->Find("Extra"));
    EXPECT_TRUE(Vector3::Approximately(model->localPosition(), {0, 1, 0}));
    EXPECT_TRUE(Vector3::Approximately(model->localScale(), {1, 1, 1})) << "the override replaces the transform";
}

TEST_F(TemplateFilesTest, MissingIncludeSkipsThatChild) {
    Write("Prefab/Floor.json", R"({"name": "Floor", "children": [{"template": "Prefab/Gone"}, {"name": "Kept"}]})");
    LogCapture log;
    GameObject* o = world.Instantiate(*Resources::Load<Template>("Prefab/Floor"));
    EXPECT_EQ(o->transform().childCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing template \"Prefab/Gone\""));
}

TEST_F(TemplateFilesTest, SelfIncludingTemplateStopsAtDepthLimit) {
    Write("Prefab/Loop.json", R"({"name": "Loop", "children": [{"template": "Prefab/Loop"}]})");
    LogCapture log;
    GameObject* o = world.Instantiate(*Resources::Load<Template>("Prefab/Loop"));
    ASSERT_TRUE(o);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "too deeply"));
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
    for (int i = 0; i < 10 && !op->isDone(); ++i) {
        world.Tick(1.0f / 60);
        progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(progress.size(), 3u);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(world.activeScene().rootCount(), 3);
}

TEST_F(TemplateFilesTest, BrokenOrMissingSceneIsRefused) {
    Write("Scenes/Bad.json", R"({"name": "Bad", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    TemplateSceneSource source;
    world.SetSceneSource(&source);
    LogCapture log;
    EXPECT_FALSE(world.LoadScene("Bad"));
    EXPECT_FALSE(world.LoadScene("Missing"));
    EXPECT_FALSE(world.LoadScene("../Scenes/Bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Bad.json: X: unknown component \"Nope\""));
    EXPECT_EQ(world.activeScene().name(), "Untitled") << "the running scene stays";
}

}  // namespace
