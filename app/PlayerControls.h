#pragma once
// PlayerControls: the game's controls as a headless player presses them. Each call does what
// the named control does in the game — the factory and floor panels, the main window's
// buttons, the CEO, mission, shop, spin and reward windows — with the same affordability
// checks and message tips ("Not much cash"). Rewarded advertisements go through the ad
// layer: the control shows one when it is loaded, and its reward comes once it is watched.
//
// A control that is not on screen (a hidden button, a panel of another factory, a floor that
// is not open) does nothing; the call then says why, for the driver's log. Presentation
// (sounds, slides, flying coins) is left out; a window a control lives in is asked to open
// first, so observers of the window slot see it, and is closed again afterwards.

#include <functional>
#include <string>

class FactoryInfo;
class FloorInfo;

namespace app {

// The flying reward's kinds.
enum class FlyRewardType { Coin = 0, AutoCollect = 1, Boost = 2 };

// What the factory panel offers for the factory's next locked floor.
enum class FactoryPanelState {
    None,      // every floor is open
    Unlock,    // pay and open (no build time, or the build has finished)
    Permit,    // pay to start the build timer
    Building,  // the timer runs: only the skips are offered
};

class PlayerControls {
public:
    // Each returns "" when the control was there and pressed (a tip may have been shown), or
    // why nothing happened.
    std::string Unlock(int factoryID);
    std::string Skip(int factoryID, bool byAd);
    std::string Upgrade(int floorID);
    std::string Tap(int floorID);
    std::string Collect();
    std::string Page(bool right);
    std::string EnterWorld();
    std::string Hire();
    std::string LevelCeo(int index);
    std::string Claim(int slot);
    std::string Shop(int itemID);
    // `windowOpening` runs between asking for the window and pressing its advertisement
    // button (the driver lets the window's opening play there).
    std::string Spin(const std::function<void()>& windowOpening = {});
    std::string Reward(FlyRewardType type, const std::function<void()>& windowOpening = {});
    // Cheats of the QA build: the wallet grows without counting as earned.
    void GiveGold(double amount);
    void GiveDiamond(double amount);

    // ---- what the screen shows
    static FactoryPanelState PanelState(const FactoryInfo& factory, FloorInfo** lockFloor);
    // The main window's shop, spin, collect and mission buttons: something earns.
    static bool HasIncome();
    bool PortalButtonShown() const;
    // All factories of the current world are finished (the new-world window's enter button).
    static bool WorldComplete();
    // Why no flying reward of `type` is sent now (empty when the main window would send one).
    static std::string NoFlyReward(FlyRewardType type);

    // The scene shows the portal of the next world instead of the factory.
    bool inPortal = false;

private:
    std::string NotOnScreen(int factoryID) const;
    // The open floor's panel on screen, or why there is none (`floor` is set only when open).
    std::string OpenFloorOnScreen(int floorID, FloorInfo*& floor) const;
};

}  // namespace app
