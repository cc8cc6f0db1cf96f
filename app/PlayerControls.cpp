/*
 * Presses the game's buttons without its interface: a control first checks what would hide or lock
 * the button, then calls the model as the button would. An empty result means the press went
 * through, even if the game answered only with a tip; other text says why it could not. Nearly all
 * state lives in the manager singletons; inPortal records that the portal, not a factory, is on
 * screen. Rewards tied to an advertisement arrive later, through a callback.
 */
#include "app/PlayerControls.h"

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/framework/GameServices.h"
#include "game/framework/Send.h"
#include "game/framework/SettingsMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/MissionMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/SpinMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefWorld.h"

namespace app {
namespace {

const std::string kNotMuchCash = "Not much cash";
const std::string kNotMuchDiamonds = "Not much diamonds";

void ShowTip(const std::string& text) {
    GameServices::Get().showTip(text);
}

// The control's rewarded advertisement through the ad layer: nothing happens while none is
// loaded; `done` runs once the player has watched it to the end (`ad watch`).
std::string ShowRewardAD(ADType placement, std::function<void()> done) {
    GameServices& services = GameServices::Get();
    // When no advertisement is ready, the callback is dropped without running. An empty result
    // means only that the advertisement was requested, not that its reward has been given.
    if (!services.isRewardADReady()) {
        return "no rewarded advertisement is loaded";
    }
    services.showRewardAD(placement, std::move(done));
    return {};
}

std::string Name(int id) {
    return std::to_string(id);
}

}  // namespace

// Sorts the factory's next floor into one of the panel's states. The floor is also handed back
// through lockFloor when the caller passes one, and is null for None.
FactoryPanelState PlayerControls::PanelState(const FactoryInfo& factory, FloorInfo** lockFloor) {
    FloorInfo* floor = factory.GetLastFloor(false);
    if (lockFloor != nullptr) {
        *lockFloor = floor;
    }
    if (floor == nullptr) {
        return FactoryPanelState::None;
    }
    // Tested before the start time, so a floor without a build time goes straight to Unlock and
    // never asks for a permit. With a build time of 60, a start of 0 and progress 0 the answer is
    // Permit; once started, at progress 0.5, it is Building; at 1.0 it is Unlock again.
    if (floor->unlockTime <= 0.0f || floor->GetUnlockTimeProgress() >= 1.0f) {
        return FactoryPanelState::Unlock;
    }
    return floor->StartUnlockTime() <= 0 ? FactoryPanelState::Permit : FactoryPanelState::Building;
}

// The gate for Collect, Claim and Spin, whose buttons stay hidden until some income exists.
bool PlayerControls::HasIncome() {
    return FactoryMgr::Instance().secondIncome > 0.0;
}

bool PlayerControls::PortalButtonShown() const {
    const FactoryMgr& factories = FactoryMgr::Instance();
    const int cur = factories.CurFactoryID();
    // A next id of 0 means there is no factory to the right. The world row is tested for null
    // before EndFactory is read, and the button is gone once the portal is on screen.
    return factories.GetNextID(cur, true) == 0 && factories.HasPortal() &&
           FactoryMgr::refWorld != nullptr && cur == FactoryMgr::refWorld->EndFactory && !inPortal;
}

bool PlayerControls::WorldComplete() {
    const RefWorld* world = FactoryMgr::refWorld;
    if (world == nullptr) {
        return false;
    }
    // The range includes EndFactory: a world from 1 to 5 needs five finished factories. A factory
    // without an info object counts as unfinished.
    for (int id = world->StartFactory; id <= world->EndFactory; ++id) {
        const FactoryInfo* factory = FactoryMgr::Instance().GetInfo(id);
        if (factory == nullptr || !factory->IsFinished()) {
            return false;
        }
    }
    return true;
}

std::string PlayerControls::NotOnScreen(int factoryID) const {
    // Tested first because entering the portal leaves the current factory id unchanged, so the
    // comparison below would still match.
    if (inPortal) {
        return "the portal is on screen, not a factory";
    }
    const int cur = FactoryMgr::Instance().CurFactoryID();
    if (factoryID != cur) {
        return "factory " + Name(factoryID) + " is not on screen (factory " + Name(cur) + " is)";
    }
    return {};
}

// Finds the floor's factory from its reference row, then requires that factory to be on screen and
// the floor to have a level above 0. The output pointer is set only on success, so callers must
// look at the returned text before using it.
std::string PlayerControls::OpenFloorOnScreen(int floorID, FloorInfo*& floor) const {
    const RefFloor* row = RefFloor::cacheMap.Find(floorID);
    if (row == nullptr) {
        return "no floor " + Name(floorID);
    }
    if (std::string why = NotOnScreen(row->Factory); !why.empty()) {
        return why;
    }
    FloorInfo* info = FactoryMgr::Instance().GetInfo(row->Factory)->GetFloorInfo(floorID);
    if (info->Lv() <= 0) {
        return "floor " + Name(floorID) + " is not open";
    }
    floor = info;
    return {};
}

std::string PlayerControls::Unlock(int factoryID) {
    if (std::string why = NotOnScreen(factoryID); !why.empty()) {
        return why;
    }
    const FactoryInfo* factory = FactoryMgr::Instance().GetInfo(factoryID);
    if (factory == nullptr) {
        return "no factory " + Name(factoryID);
    }
    FloorInfo* floor = nullptr;
    switch (PanelState(*factory, &floor)) {
        case FactoryPanelState::None:
            return "every floor of factory " + Name(factoryID) + " is open";
        case FactoryPanelState::Building:
            return "floor " + Name(floor->refFloor->FloorID) +
                   " is being built: the panel offers only its skips";
        // Both states end in the same Upgrade call; the panel state decides only whether there is
        // a button to press.
        case FactoryPanelState::Unlock:
        case FactoryPanelState::Permit:
            break;
    }
    // Too little cash counts as a valid press: the player would see the tip, so the result is
    // empty and a script does not take it for a refused command.
    if (!floor->CanUnlock()) {
        ShowTip(kNotMuchCash);
        return {};
    }
    floor->Upgrade(false, false);
    return {};
}

std::string PlayerControls::Skip(int factoryID, bool byAd) {
    if (std::string why = NotOnScreen(factoryID); !why.empty()) {
        return why;
    }
    const FactoryInfo* factory = FactoryMgr::Instance().GetInfo(factoryID);
    if (factory == nullptr) {
        return "no factory " + Name(factoryID);
    }
    FloorInfo* floor = nullptr;
    if (PanelState(*factory, &floor) != FactoryPanelState::Building) {
        return "no build timer runs in factory " + Name(factoryID);
    }
    if (byAd) {
        // The callback keeps a plain pointer to the floor and uses it when the advertisement ends,
        // so the floor object must live at least that long. This route passes true and makes no
        // affordability check; the diamond route below checks first and passes false.
        return ShowRewardAD(ADType::SkipBuildTime, [floor] { floor->SkipUnlockTime(true); });
    }
    if (!floor->CanSkipUnlockTime()) {
        ShowTip(kNotMuchDiamonds);
        return {};
    }
    floor->SkipUnlockTime(false);
    return {};
}

std::string PlayerControls::Upgrade(int floorID) {
    FloorInfo* floor = nullptr;
    if (std::string why = OpenFloorOnScreen(floorID, floor); !why.empty()) {
        return why;
    }
    // Level 25 is the last: a floor at 24 can still be upgraded, one at 25 is refused. Tested
    // before the price, so a finished floor is not reported as too expensive.
    if (floor->Lv() > 24) {
        return "floor " + Name(floorID) + " is at the top level";
    }
    // Unlike Unlock, a lack of cash is returned as a reason here, because the game shows no tip
    // for this button.
    if (!floor->CanUpgrade()) {
        return "floor " + Name(floorID) + ": the upgrade is not affordable (no tip)";
    }
    floor->Upgrade(false, false);
    SettingsMgr::Instance().Vibrate(HapticKind::LightImpact);
    return {};
}

std::string PlayerControls::Tap(int floorID) {
    FloorInfo* floor = nullptr;
    if (std::string why = OpenFloorOnScreen(floorID, floor); !why.empty()) {
        return why;
    }
    // Needs only an open floor on screen; a tap has no price and no level limit.
    floor->Acc();
    return {};
}

std::string PlayerControls::Collect() {
    if (!HasIncome()) {
        return "the collect button is hidden: nothing earns yet";
    }
    FactoryMgr& factories = FactoryMgr::Instance();
    // Sent before the current factory is emptied, while the coin change message follows
    // afterwards, so its listeners read the new amount. Both go out even if this factory holds
    // nothing; only the vibration depends on coins being collected.
    Send::SendMsg(SendType::FactoryCoinCollect);
    FactoryInfo* factory = factories.GetInfo(factories.CurFactoryID());
    if (factory != nullptr && factory->Coin() > 0.0) {
        factory->CollectCoin();
        SettingsMgr::Instance().Vibrate(HapticKind::LightImpact);
    }
    Send::SendMsg(SendType::FactoryCoinChange, {factories.CurFactoryID()});
    return {};
}

std::string PlayerControls::Page(bool right) {
    FactoryMgr& factories = FactoryMgr::Instance();
    if (inPortal) {
        // The first press after the portal only leaves it.
        inPortal = false;
        // Either direction leaves the portal, and the current factory id stays as it was, so the
        // player is back at the factory the portal was entered from.
        Send::SendMsg(SendType::FactoryChange);
        return {};
    }
    const int next = factories.GetNextID(factories.CurFactoryID(), right);
    if (next == 0) {
        return std::string("no factory to the ") + (right ? "right" : "left");
    }
    // The new id is set before CheckUnlock is sent, so listeners that ask for the current factory
    // get the one just reached.
    factories.SetCurFactoryID(next);
    Send::SendMsg(SendType::CheckUnlock);  // the slide has ended
    return {};
}

// Covers two presses: the portal button when the portal is not yet on screen, then the enter
// button. If the world is not complete the call fails with inPortal still true, so a later call
// goes straight to the enter button and Page is the way back.
std::string PlayerControls::EnterWorld() {
    FactoryMgr& factories = FactoryMgr::Instance();
    if (!inPortal) {
        if (!PortalButtonShown()) {
            return "the portal button is hidden: it shows at the world's last factory";
        }
        inPortal = true;
        Send::SendMsg(SendType::FactoryChange);
        GameServices::Get().openWindow("NewWorldWindow");
    }
    if (!WorldComplete()) {
        return "the enter button is locked: not every factory of the world is finished";
    }
    inPortal = false;
    factories.NextWorld();
    return {};
}

std::string PlayerControls::Hire() {
    // The window opens before anything is checked, since the button sits inside it; a refused hire
    // therefore still leaves the window open.
    GameServices::Get().openWindow("CEOWindow");
    CEOMgr& ceos = CEOMgr::Instance();
    if (!ceos.HasCEOLock()) {
        return "every CEO is hired: the hire button is hidden";
    }
    if (!ceos.CanHire()) {
        ShowTip(kNotMuchDiamonds);
        return {};
    }
    ceos.RandomHire();
    return {};
}

std::string PlayerControls::LevelCeo(int index) {
    GameServices::Get().openWindow("CEOWindow");
    CEOInfo* ceo = CEOMgr::Instance().GetInfo(index);
    if (ceo == nullptr) {
        return "no CEO " + Name(index);
    }
    // The unhired and top-level cases are ruled out before the price, so the diamond tip appears
    // only where a level-up button would exist.
    if (ceo->Lv() <= 0) {
        return "CEO " + Name(index) + " is not hired: its card has no level-up button";
    }
    if (ceo->IsMax()) {
        return "CEO " + Name(index) + " is at the top level";
    }
    if (!ceo->CanUpgrade()) {
        ShowTip(kNotMuchDiamonds);
        return {};
    }
    ceo->Upgrade(false);
    return {};
}

std::string PlayerControls::Claim(int slot) {
    if (!HasIncome()) {
        return "the mission button is hidden: nothing earns yet";
    }
    GameServices::Get().openWindow("MissionWindow");
    const auto& slots = MissionMgr::Instance().curMissionList;
    // The slot is a position in the list, counted from 0: with three slots, 0 to 2 are accepted.
    // The size is cast to int so that a negative slot is compared as a negative number.
    if (slot < 0 || slot >= static_cast<int>(slots.size())) {
        return "no mission slot " + Name(slot);
    }
    MissionInfo& mission = *slots[static_cast<std::size_t>(slot)];
    if (mission.MissionType() == MissionType::Null) {
        return "mission slot " + Name(slot) + " is empty";
    }
    if (!mission.CanComplete()) {
        return "the mission in slot " + Name(slot) + " is not complete";
    }
    mission.CompleteMission();
    return {};
}

std::string PlayerControls::Shop(int itemID) {
    GameServices::Get().openWindow("ShopWindow");
    ShopItemInfo* item = ShopMgr::Instance().GetItem(itemID);
    if (item == nullptr) {
        return "no shop item " + Name(itemID);
    }
    // The item decides for itself whether it can be unlocked. Only after a refusal does the unlock
    // type matter: a diamond item answers with a tip, as a valid press, while other types return a
    // reason.
    if (item->CanUnLock()) {
        item->UnLock();
        return {};
    }
    if (item->refShop->UnLockType == UnLockType::Diamond) {
        ShowTip(kNotMuchDiamonds);
        return {};
    }
    return "shop item " + Name(itemID) + ": its condition does not hold";
}

std::string PlayerControls::Spin(const std::function<void()>& windowOpening) {
    if (!HasIncome()) {
        return "the spin button is hidden: nothing earns yet";
    }
    GameServices& services = GameServices::Get();
    services.openWindow("SpinWindow");  // the window records its own opening event
    // Runs once the window has been asked to open and before the advertisement is requested, so
    // the caller's hook is called even when no advertisement is loaded.
    if (windowOpening) {
        windowOpening();
    }
    return ShowRewardAD(ADType::Spin, [] {
        SpinMgr& spin = SpinMgr::Instance();
        // The prize is picked inside the callback, so no spin result is drawn until the
        // advertisement has been watched. An index without a prize gives nothing.
        const int index = spin.GetSpinIndex();
        engine::Log::Info(std::to_string(index));
        if (SpinInfo* prize = spin.GetSpinInfo(index)) {
            prize->GetReward();  // the wheel has stopped
        }
    });
}

// The boost and auto-collect rewards are refused while their effect already runs; the coin reward
// has no such condition and depends only on the advertisement. The effect is tested first, so that
// reason is reported when both apply.
std::string PlayerControls::NoFlyReward(FlyRewardType type) {
    const FactoryMgr& factories = FactoryMgr::Instance();
    if (type == FlyRewardType::AutoCollect && factories.autoCollect) {
        return "no auto-collect reward flies while auto-collect runs";
    }
    if (type == FlyRewardType::Boost && factories.boostOpen) {
        return "no boost reward flies while the speed boost runs";
    }
    // The main window sends a flying reward only while an advertisement is ready.
    if (!GameServices::Get().isRewardADReady()) {
        return "no flying reward: no rewarded advertisement is loaded";
    }
    return {};
}

std::string PlayerControls::Reward(FlyRewardType type, const std::function<void()>& windowOpening) {
    if (std::string why = NoFlyReward(type); !why.empty()) {
        return why;
    }
    const FactoryMgr& factories = FactoryMgr::Instance();
    ADType placement = ADType::FlyCoin;
    // Stays 0 for the rewards that are not coins; the window receives it in either case.
    double reward = 0.0;
    switch (type) {
        case FlyRewardType::Coin:
            placement = ADType::FlyCoin;
            reward = factories.secondIncome * 300.0;  // five minutes of income
            break;
        case FlyRewardType::AutoCollect:
            placement = ADType::FlyAutoCollect;
            break;
        case FlyRewardType::Boost:
            placement = ADType::FlyBoost;
            break;
    }
    GameServices& services = GameServices::Get();
    // A window left open by an earlier reward is closed first, as the player would; the
    // window of the new kind records its own opening event (ad_FlyCoin_BtnDisplay, ...).
    services.closeWindow("FlyRewardWindow");
    services.openFlyRewardWindow(static_cast<int>(type), reward);
    if (windowOpening) {
        windowOpening();
    }
    // The amount is captured by value when the window opens: an income of 20 a second fixes it at
    // 6000, and that is paid even if the income changes during the advertisement. The other two
    // kinds only send a message and leave the effect to its listeners.
    return ShowRewardAD(placement, [type, reward] {
        switch (type) {
            case FlyRewardType::Coin:
                CurrencyMgr::Instance().AddCoin(reward);
                break;
            case FlyRewardType::AutoCollect:
                Send::SendMsg(SendType::OpenAutoCollect);
                break;
            case FlyRewardType::Boost:
                Send::SendMsg(SendType::OpenBoost);
                break;
        }
    });
}

// Sets a new total instead of calling AddCoin as the coin reward does. A negative amount takes
// gold away: -50 on 200 passes 150 to SetGold, and no lower limit is applied here.
void PlayerControls::GiveGold(double amount) {
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    wallet.SetGold(wallet.Gold() + amount);
}

void PlayerControls::GiveDiamond(double amount) {
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    wallet.SetDiamond(wallet.Diamond() + amount);
}

}  // namespace app
