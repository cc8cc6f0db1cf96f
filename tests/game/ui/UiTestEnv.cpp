/*
 * Gives a window test a UI world of its own and takes it down again. SetUp copies the source
 * assets into a folder named after the suite and test, points the resource loader at it, and only
 * then installs the services and instantiates the UI root. The helpers drive that world in fixed
 * frames, so a tap costs two frames of game time as well; a test that needs the tables calls
 * StartGame itself.
 */
#include "UiTestEnv.h"

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UILayoutPass.h"
#include "game/GameSetup.h"
#include "game/framework/GameServices.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/WindowServices.h"

namespace fs = std::filesystem;

void UiTestEnv::SetUp() {
    ModelTest::SetUp();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    assets = fs::path(HW_BINARY_DIR) / "ui_test_assets" /
             (std::string(info->test_suite_name()) + "." + info->name());
    // A folder left by an earlier run goes first, because fs::copy without an overwrite option
    // fails on a file that exists.
    fs::remove_all(assets);
    // Copying Atlas/UI creates only the last folder of its path, so the parent must exist.
    fs::create_directories(assets / "Atlas");
    const fs::path source(HW_SOURCE_ASSETS_DIR);
    fs::copy(source / "ui", assets / "ui", fs::copy_options::recursive);
    fs::copy(source / "Atlas" / "UI", assets / "Atlas" / "UI", fs::copy_options::recursive);
    fs::copy(source / "Fonts", assets / "Fonts", fs::copy_options::recursive);
    fs::copy(source / "refdata", assets / "refdata", fs::copy_options::recursive);
    engine::Resources::SetRoot(assets);
    engine::Resources::ClearCache();
    GameSetup::Install();
    ui::InstallWindowServices(GameServices::Get());
    // The game sends its pulses to the platform's haptics; the tests record them instead.
    GameServices::Get().hapticPulse = [this](HapticKind kind) { services.haptics.push_back(kind); };
    W().screen().SetSize(540, 960);
    tweens = std::make_unique<engine::TweenRunner>(W());
    events = std::make_unique<engine::EventSystem>(W());
    const auto prefab = engine::Resources::Load<engine::Template>("ui/Prefab/UIRoot");
    EXPECT_TRUE(prefab);
    if (prefab) {
        W().Instantiate(*prefab);
    }
    root = UIRootTwoD::Instance();
    EXPECT_NE(root, nullptr);
}

void UiTestEnv::TearDown() {
    W().Clear();
    events.reset();
    tweens.reset();
    WindowMgr::Instance().Reset();
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    ModelTest::TearDown();
}

void UiTestEnv::StartGame() {
    LoadTables();
    StartModel();
}

void UiTestEnv::WriteTemplate(const std::string& name, const std::string& json) {
    std::ofstream(assets / "ui" / (name + ".json")) << json;
}

void UiTestEnv::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        W().Tick(kFrame);
    }
}

void UiTestEnv::Seconds(float seconds) {
    // The added half rounds to the nearest frame: 0.5 s gives 30 even if the division lands just
    // under it.
    Frames(static_cast<int>(seconds / kFrame + 0.5f));
}

void UiTestEnv::Tap(const engine::Component& element) {
    // Layout runs first so the corners include changes made since the last frame.
    engine::UILayoutPass::Run(W());
    const auto corners =
        static_cast<const engine::RectTransform&>(element.transform()).GetWorldCorners();
    TapAt({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
}

void UiTestEnv::TapAt(engine::Vector2 screen) {
    W().input().PushPointerDown(screen);
    Frames(1);
    W().input().PushPointerUp(screen);
    Frames(1);
}
