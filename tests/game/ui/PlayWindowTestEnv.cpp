/*
 * Puts the game's economy behind the UI test world and gives tests short ways to read and press
 * window elements. SetUp adds the windows' art, fixes the random seed, loads the tables and starts
 * the model. It then fills service slots and listens for ShowFlyCoin, so what a press sets off
 * lands in fields the test can check. TearDown drops the listener and the object pool before the
 * base class clears the world. Lookups go through WindowMgr by window name, then by a path below
 * that window.
 */
#include "PlayWindowTestEnv.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/framework/GameServices.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/Send.h"
#include "game/framework/SettingsMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/GradeMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/ScoreMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/SignMgr.h"
#include "game/model/SpinMgr.h"
#include "game/model/TaskMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefSign.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/WindowMgr.h"

namespace fs = std::filesystem;

void PlayWindowTestEnv::SetUp() {
    UiTestEnv::SetUp();
    const fs::path source(HW_SOURCE_ASSETS_DIR);
    // Must follow the base SetUp, which empties the test's folder and creates assets/Atlas, the
    // parent this copy needs.
    fs::copy(source / "Atlas" / "Windows", assets / "Atlas" / "Windows",
             fs::copy_options::recursive);
    engine::Random::InitState(4242);
    LoadTables(true);
    StartModel();
    ObjectPool::Instance().Init();

    GameServices& slots = GameServices::Get();
    slots.designEvent = [this](const std::string& name) { designEvents.push_back(name); };
    slots.showInterstitialAD = [this] { ++interstitials; };
    slots.isRewardADReady = [] { return true; };  // the game's own slot needs a loaded ad
    // The reward callback runs inside this call, so a test can check the payment right after
    // Press. An empty std::function would throw when called, hence the check.
    slots.showRewardAD = [this](ADType, std::function<void()> done) {
        ++rewardAds;
        if (done) {
            done();
        }
    };
    Send::RegisterMsg(SendType::ShowFlyCoin,
                      BroadcastCallBack(this, &PlayWindowTestEnv::OnFlyCoin));
}

void PlayWindowTestEnv::TearDown() {
    // The callback is built from the same object and method as in SetUp. Each test has its own
    // fixture object, so the registration must not outlive it.
    Send::UnregisterMsg(SendType::ShowFlyCoin,
                        BroadcastCallBack(this, &PlayWindowTestEnv::OnFlyCoin));
    ObjectPool::ResetForTests();
    UiTestEnv::TearDown();
}

void PlayWindowTestEnv::OnFlyCoin(const BoxArray& objs) {
    // Element 0 is the currency and element 2 the coin count; the rest of the message is not
    // recorded.
    flyCoins.push_back({objs.Get<CurrencyType>(0), objs.Get<int>(2)});
}

engine::Button* PlayWindowTestEnv::ButtonAt(const std::string& window, const std::string& path) {
    return Find<engine::Button>(window, path);
}

std::string PlayWindowTestEnv::TextAt(const std::string& window, const std::string& path) {
    const engine::Text* text = Find<engine::Text>(window, path);
    return text ? text->text() : "<no text>";
}

bool PlayWindowTestEnv::Shown(const std::string& window, const std::string& path) {
    BaseWindow* win = WindowMgr::Instance().GetWindow(window);
    engine::Transform* node = win ? win->transform().Find(path) : nullptr;
    return node != nullptr && node->gameObject().activeInHierarchy();
}

void PlayWindowTestEnv::Press(const std::string& window, const std::string& path) {
    engine::Button* button = ButtonAt(window, path);
    // A failed ASSERT returns from Press only; the calling test carries on with its next line.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject().activeInHierarchy()) << path << " is hidden";
    Tap(*button);
}

bool PlayWindowTestEnv::IsOpen(const std::string& window) const {
    return WindowMgr::Instance().IsOpen(window);
}

std::string PlayWindowTestEnv::Tip() {
    MsgTipWindow* tip = MsgTipWindow::Instance();
    if (tip == nullptr || !tip->hasOpen || tip->txtTitle == nullptr) {
        return "";
    }
    return tip->txtTitle->text();
}
