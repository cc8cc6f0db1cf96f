#pragma once
// BalanceBot: the simulated player of the balance simulator. Once a second it collects the
// factory on screen, claims finished missions, spends diamonds on CEOs (a hire when one is
// left, else the level-up with the most production value per diamond) and buys the cash step
// with the best payback among the factory panels' unlocks and permits and the floor upgrades
// of every factory it can page to (paging there to press it); it waits for that step rather
// than buying a worse one. It enters the next world as soon as the portal allows. The
// greedy-ads player also takes every rewarded offer: the flying reward each minute, a spin
// each minute and the advertisement skip of every build timer. Each advertisement is the test
// network's: it covers the game until watched to its end, and the simulator counts that time
// as play (the bot does nothing meanwhile). The greedy-boosts player also keeps running every
// boost of the shop that costs no diamonds (the free card and the cards that ask only for cash
// in hand), buying the next item when its timer has less than a minute left.
//
// It presses the game's own controls (app::PlayerControls), so every check of the game holds.

#include <cstdint>

#include "app/PlayerControls.h"

class FloorInfo;

namespace balance {

enum class Policy { Greedy, GreedyAds, GreedyBoosts };

class BalanceBot {
public:
    explicit BalanceBot(Policy policy) : policy_(policy) {}

    // One second of play decisions; `seconds` is the play time so far.
    void Step(double seconds);

    // Some cash step (unlock, permit, upgrade on screen) is affordable right now.
    bool CanAffordAStep() const;
    // Cash per second a floor would make at level `lv` (no taps, no boosts).
    static double FloorIncome(const FloorInfo& floor, int lv);

    // Something was affordable in the last Step, after collecting and before buying.
    bool couldAfford = false;

    // ---- counters for the report
    std::int64_t purchases = 0;
    std::int64_t ceoSteps = 0;
    std::int64_t missionsClaimed = 0;
    std::int64_t adsWatched = 0;

private:
    bool BuyCashStep();
    bool SpendDiamonds();
    void TakeRewardedOffers(double seconds);
    void KeepFreeBoostsRunning();
    void Navigate();
    // Pages to the factory; false when the way is closed.
    bool GoTo(int factoryID);
    // Calls visit(FactoryInfo&) for every factory the player can page to.
    template <class Visit>
    void ForEachReachable(Visit visit) const;

    Policy policy_;
    app::PlayerControls controls_;
    double nextOfferAt_ = 60.0;  // play seconds of the next flying reward and spin
};

}  // namespace balance
