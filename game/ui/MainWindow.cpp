/*
 * The factory screen's buttons and labels are wired here to the model, the scene and the other
 * windows. InitCtrl finds the controls, InitMsg connects clicks and bus messages, and ClearMsg
 * disconnects them again. Bus handlers ignore their payload and call Refresh methods, which read
 * the current model state afresh, so repeated messages do no harm. Update covers what it has to
 * poll for: the camera's distance from the last floor and the timer of the flying reward. The CEO
 * and time panels have no wiring of their own here; this window passes its lifecycle calls on to
 * them.
 */
#include "game/ui/MainWindow.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyCode.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/ButtonBindings.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/gui/UILayoutPass.h"
#include "engine/tween/Tweens.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/GameServices.h"
#include "game/framework/NumberText.h"
#include "game/framework/Send.h"
#include "game/framework/SettingsMgr.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/Util.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyType.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/MissionMgr.h"
#include "game/refdata/RefWorld.h"
#include "game/ui/ActionFeedback.h"
#include "game/ui/CEOPanel.h"
#include "game/ui/DailySignIn.h"
#include "game/ui/GuideOverlay.h"
#include "game/ui/SceneLinks.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/TimeProgressPanel.h"
#include "game/ui/WindowKit.h"

namespace {

constexpr const char* kMusic = "bgm";

void Click() {
    SoundMgr::Instance().PlaySound("click");
}

template <class T>
T* Child(const engine::GameObject& root, std::string_view path) {
    return Util::GetChildControl<T>(root, path);
}

}  // namespace

void MainWindow::InitCtrl() {
    const engine::GameObject& root = gameObject();
    // The panel component is added here if the layout lacks it. If the node itself is missing the
    // pointer stays null, which is why each forwarded call checks it.
    if (engine::Transform* ceo = transform().Find("Root/LeftPanel/CEO")) {
        ceoPanel = &Util::AddMissingComponent<CEOPanel>(ceo->gameObject());
    }
    if (engine::Transform* time = transform().Find("Root/LeftPanel/TimeProgress")) {
        timePanel = &Util::AddMissingComponent<TimeProgressPanel>(time->gameObject());
    }
    btnSpin = Child<engine::Button>(root, "Root/BtnSpin");
    btnNewFloor = Child<engine::Button>(root, "Root/btnNewFloor");
    btnNext = Child<engine::Button>(root, "Root/btnNext");
    btnPre = Child<engine::Button>(root, "Root/btnPre");
    btnPortal = Child<engine::Button>(root, "Root/btnPortal");
    btnShop = Child<engine::Button>(root, "Root/BG/BtnShop");
    btnMission = Child<engine::Button>(root, "Root/BG/BtnTask");
    if (engine::Transform* tip = transform().Find("Root/BG/BtnTask/tip")) {
        missionTip = &tip->gameObject();
    }
    txtMissionTip = Child<engine::Text>(root, "Root/BG/BtnTask/tip/Text");
    btnCollect = Child<engine::Button>(root, "Root/BG/BtnCollect");
    txtCoin = Child<engine::Text>(root, "Root/BG/BtnCollect/Text");
    if (engine::Transform* fly = transform().Find("Root/FlyReward")) {
        flyReward = &fly->gameObject();
    }
    psCollect = Child<engine::ParticleSystem>(root, "Root/BG/BtnCollect/FX_box_ui");
    btnMultiple = Child<engine::Button>(root, "Root/BtnMultiple");
    txtMultiple = Child<engine::Text>(root, "Root/BtnMultiple/Text");

    // The panels are initialised only after both pointers and the window's own controls have been
    // looked up.
    if (ceoPanel != nullptr) {
        ceoPanel->InitCtrl();
    }
    if (timePanel != nullptr) {
        timePanel->InitCtrl();
    }
    SceneLinks::FlyRewardInit(flyReward);
    GuideOverlay::Attach();    // the first-time guidance over the factory screen
    ActionFeedback::Attach();  // what the screen says back to taps, upgrades, affordability
    // These stay hidden until the first refresh decides about them, so none flashes up before its
    // condition is known. The collect and multiplier buttons are not in this list and keep their
    // laid-out state until RefreshBtn runs.
    for (engine::Button* button :
         {btnSpin, btnNewFloor, btnNext, btnPre, btnPortal, btnShop, btnMission}) {
        Show(button, false);
    }
}

void MainWindow::OnPreOpen() {
    if (ceoPanel != nullptr) {
        ceoPanel->OnPreOpen();
    }
    if (timePanel != nullptr) {
        timePanel->OnPreOpen();
    }
    // Messages sent while the window was unsubscribed never reached it, so each opening rebuilds
    // everything the handlers would have updated.
    RefreshBtn();
    RefreshNewFloorTip();
    RefreshCoin();
    RefreshMissionTip();
    RefreshMultiple();
}

void MainWindow::OnOpen() {
    // The harbour's music loop plays from the start of play; the music switch sets its volume.
    SoundMgr& sound = SoundMgr::Instance();
    // Reopening the window while the music plays leaves the track running instead of starting it
    // again.
    if (sound.bgSource == nullptr || !sound.bgSource->isPlaying()) {
        sound.PlayMusic(kMusic);
    }
    if (ceoPanel != nullptr) {
        ceoPanel->OnOpen();
    }
    DailySignIn::OnLaunch();  // the first launch of a day: the sign-in calendar
    if (timePanel != nullptr) {
        timePanel->OnOpen();
    }
}

// Each call needs a matching ClearMsg before the next one, since clicks and subscriptions are both
// added here.
void MainWindow::InitMsg() {
    if (ceoPanel != nullptr) {
        ceoPanel->InitMsg();
    }
    if (timePanel != nullptr) {
        timePanel->InitMsg();
    }
    Bind(true);
    Subscribe();
}

void MainWindow::ClearMsg() {
    if (ceoPanel != nullptr) {
        ceoPanel->ClearMsg();
    }
    if (timePanel != nullptr) {
        timePanel->ClearMsg();
    }
    // Both kinds of connection point at this object, so they have to be dropped together.
    Bind(false);
    subscriptions_.Unsubscribe();
}

// One table serves both adding and removing, so a button added here is also released by ClearMsg.
void MainWindow::Bind(bool add) {
    engine::ButtonBindings::Set(add, {{btnNext, {this, &MainWindow::OnBtnNextClick}},
                                      {btnPre, {this, &MainWindow::OnBtnPreClick}},
                                      {btnSpin, {this, &MainWindow::OnBtnSpinClick}},
                                      {btnNewFloor, {this, &MainWindow::OnBtnNewFloorClick}},
                                      {btnShop, {this, &MainWindow::OnBtnShopClick}},
                                      {btnMultiple, {this, &MainWindow::OnBtnMultipleClick}},
                                      {btnMission, {this, &MainWindow::OnMissionClick}},
                                      {btnCollect, {this, &MainWindow::OnCollectClick}},
                                      {btnPortal, {this, &MainWindow::OnPortalClick}}});
}

void MainWindow::Subscribe() {
    subscriptions_.Subscribe(this,
                             {{SendType::FloorUnlock, &MainWindow::FloorUnlock},
                              {SendType::FactoryChange, &MainWindow::FactorChange},
                              {SendType::GoldChange, &MainWindow::GoldChange},
                              {SendType::FactoryCoinChange, &MainWindow::FactoryCoinChange},
                              {SendType::MissionTip, &MainWindow::MissionTip},
                              {SendType::TotalBoostMulChange, &MainWindow::TotalBoostMulChange}});
}

// Accepts null, so callers can pass controls the layout may lack, and touches the object only when
// its state really changes.
void MainWindow::Show(engine::Button* button, bool show) {
    if (button != nullptr && button->gameObject().activeSelf() != show) {
        button->gameObject().SetActive(show);
    }
}

// ---- buttons

void MainWindow::OnBtnNextClick() {
    Click();
    SceneLinks::NextFactor(true);
}

void MainWindow::OnBtnPreClick() {
    Click();
    SceneLinks::NextFactor(false);
}

void MainWindow::OnBtnSpinClick() {
    Click();
    WindowMgr::Instance().OpenWindow("SpinWindow");
}

void MainWindow::OnBtnNewFloorClick() {
    Click();
    Send::SendMsg(SendType::CameraToLastLockFloor);
}

void MainWindow::OnBtnShopClick() {
    Click();
    WindowMgr::Instance().OpenWindow("ShopWindow");
}

void MainWindow::OnBtnMultipleClick() {
    Click();
    WindowMgr::Instance().OpenWindow("ShopWindow");  // opens at the top: the time warps
    // Scrolling needs a live, opened shop; if the window did not open, the tap ends with the
    // sound.
    if (ShopWindow* shop = ShopWindow::Instance(); shop != nullptr && shop->hasOpen) {
        shop->ScrollToBoosts();
    }
}

void MainWindow::OnMissionClick() {
    Click();
    WindowMgr::Instance().OpenWindow("MissionWindow");
}

void MainWindow::OnPortalClick() {
    Click();
    SceneLinks::ShowPortal();
}

void MainWindow::OnCollectClick() {
    // This message goes out on every tap, before the check for cash, so listeners hear of taps
    // that collect nothing too.
    Send::SendMsg(SendType::FactoryCoinCollect);
    FactoryMgr& factories = FactoryMgr::Instance();
    FactoryInfo* factory = factories.GetInfo(factories.CurFactoryID());
    // An empty or missing factory gets just the ordinary click sound.
    if (factory != nullptr && factory->Coin() > 0.0) {
        SoundMgr::Instance().PlaySound("coinGet");
        if (psCollect != nullptr) {
            psCollect->Play();
        }
        // Coins fly from the ship to the wallet, which counts up as they land; posted before
        // the cash moves, so the wallet bar knows the new cash is on its way.
        WindowKit::FlyCoins(CurrencyType::Cash, CollectFrom(), kCollectCoins);
        if (btnCollect != nullptr) {
            // A little pop of the button as the cash leaves it.
            engine::Transform& t = btnCollect->transform();
            // The scale is set outright, not multiplied, so quick repeated taps restart from 1.12
            // and cannot make the button grow further.
            t.SetLocalScale({1.12f, 1.12f, 1.0f});
            engine::Tweens::Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack).SetUnscaledTime();
        }
        factory->CollectCoin();
        SettingsMgr::Instance().Vibrate(HapticKind::LightImpact);
    } else {
        Click();
    }
    // Sent on both paths and after the cash has moved, so this window's own handler rewrites the
    // coin label from the new amount.
    Send::SendMsg(SendType::FactoryCoinChange, {factories.CurFactoryID()});
}

// The coins start at the ship when it can be placed on screen, otherwise at the middle of the
// collect button, and at the zero vector when there is no button either.
engine::Vector3 MainWindow::CollectFrom() const {
    engine::Vector3 ship;
    if (SceneLinks::ShipOnScreen(ship)) {
        return ship;
    }
    if (btnCollect == nullptr) {
        return {};
    }
    // The layout is run first because the corners read below would otherwise come from positions
    // not yet updated.
    engine::UILayoutPass::Run(world());
    const auto corners =
        static_cast<const engine::RectTransform&>(btnCollect->transform()).GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 50) and (300,
    // 110) give (200, 80).
    return (corners[0] + corners[2]) * 0.5f;
}

// ---- bus

void MainWindow::FloorUnlock(const BoxArray& /*objs*/) {
    // An unlocked floor can start the income that reveals the main buttons, and it also changes
    // which floor is the last locked one.
    RefreshBtn();
    RefreshNewFloorTip();
}

void MainWindow::FactorChange(const BoxArray& /*objs*/) {
    RefreshBtn();
    RefreshNewFloorTip();
    // The coin label belongs to the current factory, so a switch needs it rewritten even though no
    // amount has changed.
    RefreshCoin();
}

void MainWindow::GoldChange(const BoxArray& /*objs*/) {
    // Cash decides whether the next floor can be paid for, so only the new-floor button is checked
    // again.
    RefreshNewFloorTip();
}

void MainWindow::FactoryCoinChange(const BoxArray& /*objs*/) {
    RefreshCoin();
}

void MainWindow::MissionTip(const BoxArray& /*objs*/) {
    RefreshMissionTip();
}

void MainWindow::TotalBoostMulChange(const BoxArray& /*objs*/) {
    RefreshMultiple();
}

// ---- refreshes

void MainWindow::RefreshBtn() {
    const FactoryMgr& factories = FactoryMgr::Instance();
    const int cur = factories.CurFactoryID();
    const int next = factories.GetNextID(cur, true);
    const int prev = factories.GetNextID(cur, false);
    const bool inPortal = SceneLinks::InPortal();
    // An id of 0 means there is no neighbour on that side. The back button also shows inside the
    // portal, where it is needed even without a previous factory.
    Show(btnNext, next != 0);
    Show(btnPre, prev > 0 || inPortal);
    // The portal takes the place of the next arrow at the end of the chain, and only at the
    // table's EndFactory. The null test has to stay ahead of the read of EndFactory.
    Show(btnPortal, next == 0 && factories.HasPortal() && FactoryMgr::refWorld != nullptr &&
                        cur == FactoryMgr::refWorld->EndFactory && !inPortal);
    // Until some income exists the five action buttons stay hidden, which leaves a new player with
    // little besides the floor to open.
    const bool earning = factories.secondIncome > 0.0;
    for (engine::Button* button : {btnShop, btnSpin, btnCollect, btnMission, btnMultiple}) {
        Show(button, earning);
    }
}

void MainWindow::RefreshNewFloorTip() {
    canShowNewTip = CheckLastLockCanUnlock();
    // Update compares the live camera state with this stored value, so it must be written on each
    // refresh; otherwise the difference would persist and trigger a refresh every frame.
    cameraClosest = SceneLinks::ClosestLast();
    Show(btnNewFloor, canShowNewTip && !cameraClosest && !SceneLinks::InPortal());
}

// True only for a floor that can be unlocked and has not been started: a start time above 0 means
// that the unlock is already running and needs no pointer. A missing factory or floor gives false.
bool MainWindow::CheckLastLockCanUnlock() const {
    const FactoryMgr& factories = FactoryMgr::Instance();
    const FactoryInfo* factory = factories.GetInfo(factories.CurFactoryID());
    if (factory == nullptr) {
        return false;
    }
    const FloorInfo* floor = factory->GetLastFloor(false);
    return floor != nullptr && floor->CanUnlock() && floor->StartUnlockTime() <= 0;
}

void MainWindow::RefreshCoin() {
    const FactoryMgr& factories = FactoryMgr::Instance();
    const FactoryInfo* factory = factories.GetInfo(factories.CurFactoryID());
    // Without a current factory the old text stays. Comparing first avoids setting the same text
    // again when a change is too small to alter the shortened number.
    if (factory != nullptr && txtCoin != nullptr) {
        const std::string text = AcNumMgr::ACNum(factory->Coin(), false, 3);
        if (text != txtCoin->text()) {
            txtCoin->SetText(text);
        }
    }
}

void MainWindow::RefreshMissionTip() {
    const int n = MissionMgr::Instance().completeCount;
    if (missionTip != nullptr) {
        // The badge disappears at 0 completed missions; its text is still written, so the number
        // is right when it shows again.
        missionTip->SetActive(n > 0);
    }
    if (txtMissionTip != nullptr) {
        txtMissionTip->SetText(std::to_string(n));
    }
}

void MainWindow::RefreshMultiple() {
    const float m = BoostMgr::Instance().totalMul;
    if (txtMultiple != nullptr) {
        // A multiplier of 1 or less changes nothing for the player, so the label is emptied. The
        // button itself stays, as its visibility follows income in RefreshBtn.
        txtMultiple->SetText(m <= 1.0f ? std::string()
                                       : std::string("x").append(NumberText::ToText(m)));
    }
}

// ---- per frame

void MainWindow::Update() {
    if (world().input().GetKeyDown(engine::KeyCode::F)) {
        curShowFlyTime = maxShowFlyTime;  // development shortcut: the next bubble is due now
    }
    // The camera's position is polled here, and the refresh runs only in the frame where near
    // turns to far or back.
    if (SceneLinks::ClosestLast() != cameraClosest) {
        RefreshNewFloorTip();
    }
    // The timer stands still while a reward is in flight, so the next wait is counted from the end
    // of the flight and not from its start.
    if (SceneLinks::FlyRewardInFly(flyReward)) {
        return;
    }
    curShowFlyTime += world().time().deltaTime();
    if (curShowFlyTime >= maxShowFlyTime) {
        // The timer is reset before the ad is checked, so an ad that is not ready costs a full
        // interval and is not asked for again in the next frame.
        curShowFlyTime = 0.0f;
        if (GameServices::Get().isRewardADReady()) {
            SceneLinks::FlyRewardShow(flyReward);
        }
    }
}
