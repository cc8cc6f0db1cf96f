/*
 * Plays the game greedily, one round per Step: collect coins, claim missions, take the extras of
 * the chosen policy, spend diamonds on CEOs, move on from a finished world, then buy with cash.
 * Choices are made by reading the model, but every action goes through controls_, whose calls
 * return an empty string on success and a reason otherwise. Paging changes the current factory, so
 * actions on a given factory are preceded by GoTo. The counters grow only when an action
 * succeeded.
 */
#include "tools/balance/BalanceBot.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/framework/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/MissionMgr.h"
#include "game/model/ShopItemInfo.h"
#include "game/model/ShopMgr.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefWorld.h"

namespace balance {
namespace {

using app::FactoryPanelState;
using app::PlayerControls;

// Infinite, so a step that brings nothing can't pass the strict comparison with the best score so
// far.
constexpr double kNever = std::numeric_limits<double>::infinity();

// What one more level of a CEO is worth to an online player, per skill: profit and build
// time count fully, price cuts half (they only shorten waits), offline skills not at all.
float SkillValue(const RefCEOSkill& skill) {
    switch (skill.CEOSkillType) {
        case CEOSkillType::Profits:
            return skill.Add;
        case CEOSkillType::FloorTime:
        case CEOSkillType::FactorTime:
            // Negated because these skills help by lowering a time: an Add of -0.1 is worth +0.1.
            return -skill.Add;
        case CEOSkillType::UpgradePrice1:
        case CEOSkillType::UpgradePrice2:
            return -0.5f * skill.Add;
        default:
            return 0.0f;
    }
}

// A cash step the bot considers, with its price and what it brings.
struct CashStep {
    enum class Kind { None, Panel, Upgrade } kind = Kind::None;
    FloorInfo* floor = nullptr;
    double cost = 0.0;      // cash paid now
    double score = kNever;  // seconds until it has paid for itself, counted from now
};

}  // namespace

// Cash per second of a floor at a given level: the gain of one run over the time the distance
// takes. Before profit and baseDataMul, FloorID 3 at level 2 gains 100 * 17 = 1700 a run. A level
// without a speed row uses the floor's baseSpeed.
double BalanceBot::FloorIncome(const FloorInfo& floor, int lv) {
    if (lv <= 0) {
        return 0.0;
    }
    const RefProduceSpeed* row = RefProduceSpeed::cacheMap.Find(lv);
    const double speed = row != nullptr ? row->Speed : floor.baseSpeed;
    const double profit = 1.0 + CEOMgr::Instance().GetTypeAddition(CEOSkillType::Profits);
    const double gain =
        std::pow(10.0, floor.refFloor->FloorID - 1) * (7 * lv + 3) * profit * floor.baseDataMul;
    return gain / (floor.distance / speed);
}

template <class Visit>
void BalanceBot::ForEachReachable(Visit visit) const {
    // Every factory of the world up to the first locked one: paging reaches them all.
    const RefWorld* world = FactoryMgr::refWorld;
    if (world == nullptr || controls_.inPortal) {
        return;
    }
    for (int id = world->StartFactory; id <= world->EndFactory; ++id) {
        FactoryInfo* factory = FactoryMgr::Instance().GetInfo(id);
        if (factory == nullptr) {
            return;
        }
        // The visit comes before the lock check, so the first locked factory is included and its
        // unlock can be weighed as a step.
        visit(*factory);
        if (!factory->IsUnlock()) {
            return;
        }
    }
}

// Looks at the same steps as BuyCashStep, unlocks and upgrades from levels 1 to 24, but asks only
// whether one is affordable, not whether it is the best. Step stores the answer after collecting
// and before spending.
bool BalanceBot::CanAffordAStep() const {
    bool affordable = false;
    ForEachReachable([&](FactoryInfo& factory) {
        FloorInfo* lock = nullptr;
        const FactoryPanelState state = PlayerControls::PanelState(factory, &lock);
        if ((state == FactoryPanelState::Unlock || state == FactoryPanelState::Permit) &&
            lock->CanUnlock()) {
            affordable = true;
        }
        for (const auto& [id, floor] : factory.floorDic) {
            if (floor->Lv() > 0 && floor->Lv() <= 24 && floor->CanUpgrade()) {
                affordable = true;
            }
        }
    });
    return affordable;
}

// Pages one factory at a time towards the target and stops at the first refusal, which can leave
// the bot part of the way there. The guard bounds the loop if paging reports success without
// arriving.
bool BalanceBot::GoTo(int factoryID) {
    for (int guard = 0; guard < 64; ++guard) {
        const int cur = FactoryMgr::Instance().CurFactoryID();
        if (cur == factoryID) {
            return true;
        }
        if (!controls_.Page(factoryID > cur).empty()) {
            return false;
        }
    }
    return false;
}

void BalanceBot::Step(double seconds) {
    // Collects every factory it can page to that has coin, ending on the one it started on.
    const int home = FactoryMgr::Instance().CurFactoryID();
    // Ids are gathered first and visited afterwards, so no paging happens during the walk. Home is
    // left out because it is collected last.
    std::vector<int> withCoin;
    ForEachReachable([&](FactoryInfo& factory) {
        if (factory.Coin() > 0.0 && factory.factoryID != home) {
            withCoin.push_back(factory.factoryID);
        }
    });
    for (const int id : withCoin) {
        if (GoTo(id)) {
            controls_.Collect();
        }
    }
    GoTo(home);
    controls_.Collect();
    couldAfford = CanAffordAStep();
    for (const auto& mission : MissionMgr::Instance().curMissionList) {
        if (mission->CanComplete() && controls_.Claim(mission->MissionIndex).empty()) {
            ++missionsClaimed;
        }
    }
    if (policy_ == Policy::GreedyAds) {
        TakeRewardedOffers(seconds);
    }
    if (policy_ == Policy::GreedyBoosts) {
        KeepFreeBoostsRunning();
    }
    while (SpendDiamonds()) {
        ++ceoSteps;
    }
    // Comes before the purchases, so that after a change of world they are chosen among the new
    // world's factories.
    Navigate();
    // A few steps per second at most, as a fast thumb would.
    for (int i = 0; i < 8 && BuyCashStep(); ++i) {
        ++purchases;
    }
}

void BalanceBot::KeepFreeBoostsRunning() {
    if (!PlayerControls::HasIncome()) {
        return;  // the shop button shows once something earns
    }
    const std::int64_t now = TimeMgr::GetTimeStamp(true);
    for (ShopItemInfo* item : ShopMgr::Instance().GetTypeList(ItemType::Boost)) {
        const RefShop& row = *item->refShop;
        if (row.UnLockType == UnLockType::Diamond || !item->CanUnLock()) {
            continue;
        }
        const BoostInfo* boost = BoostMgr::Instance().GetInfo(row.Value);
        const BoostTimer* timer =
            boost != nullptr ? BoostMgr::Instance().GetTimer(boost->refBoost->BoostType) : nullptr;
        // Tops up a boost when less than 60 is left on its timer: 59 takes it again, 60 waits for
        // a later Step.
        if (timer != nullptr && timer->TotalTime() - now < 60) {
            controls_.Shop(row.ItemId);
        }
    }
}

void BalanceBot::Navigate() {
    const RefWorld* world = FactoryMgr::refWorld;
    if (world == nullptr || !PlayerControls::WorldComplete()) {
        return;
    }
    // Outside the portal the bot must first reach the world's last factory; if paging fails, the
    // next Step tries again.
    if (controls_.inPortal || GoTo(world->EndFactory)) {
        controls_.EnterWorld();
    }
}

bool BalanceBot::BuyCashStep() {
    const double cash = CurrencyMgr::Instance().Gold();
    // The tiny floor avoids a division by zero; without income, a step that can't be paid yet
    // scores enormously high and loses to an affordable one.
    const double income = std::max(FactoryMgr::Instance().secondIncome, 1e-9);
    auto score = [&](double cost, double gainPerSecond, double delaySeconds) {
        if (!(gainPerSecond > 0.0)) {
            return kNever;
        }
        // Seconds waiting for the cash, plus the delay, plus the time to earn the cost back. With
        // 100 cash and 10 per second, a cost of 300 that gains 5 per second scores 20 + 0 + 60 =
        // 80.
        return std::max(0.0, cost - cash) / income + delaySeconds + cost / gainPerSecond;
    };
    CashStep best;
    ForEachReachable([&](FactoryInfo& factory) {
        FloorInfo* lock = nullptr;
        const FactoryPanelState state = PlayerControls::PanelState(factory, &lock);
        if (state == FactoryPanelState::Unlock || state == FactoryPanelState::Permit) {
            const double price = lock->GetUnlockCost();
            double total = price;
            double delay = 0.0;
            if (state == FactoryPanelState::Permit) {
                // The permit starts the timer; floors but a factory's first pay once more.
                delay = lock->unlockTime * 60.0;
                // The second payment counts in the score only. For a price of 500 on a later floor
                // the total is 1000, while best.cost stays at the 500 due now.
                total = lock->GetPlace() == 1 ? price : 2.0 * price;
            }
            const double s = score(total, FloorIncome(*lock, 1), delay);
            if (s < best.score) {
                best = {CashStep::Kind::Panel, lock, price, s};
            }
        }
        for (const auto& [id, floor] : factory.floorDic) {
            const int lv = floor->Lv();
            if (lv <= 0 || lv > 24) {
                continue;
            }
            const double cost = floor->GetUpgradeCost();
            // An upgrade is judged by the income it adds, not by the floor's whole income at the
            // new level.
            const double s =
                score(cost, FloorIncome(*floor, lv + 1) - FloorIncome(*floor, lv), 0.0);
            if (s < best.score) {
                best = {CashStep::Kind::Upgrade, floor.get(), cost, s};
            }
        }
    });
    // A worse but affordable step isn't bought instead. With 100 cash and 10 per second, a cost of
    // 300 gaining 30 scores 30 and beats a cost of 50 gaining 1, which scores 50, so the bot
    // saves.
    if (best.kind == CashStep::Kind::None || best.cost > cash) {
        return false;  // wait for the best step
    }
    const int factoryID = best.floor->refFloor->Factory;
    if (!GoTo(factoryID)) {
        return false;
    }
    const std::string why = best.kind == CashStep::Kind::Panel
                                ? controls_.Unlock(factoryID)
                                : controls_.Upgrade(best.floor->refFloor->FloorID);
    if (!why.empty()) {
        engine::Log::Warning("balance bot: " + why);
    }
    // False after a refusal ends Step's buying loop, so the same step isn't retried until the next
    // Step.
    return why.empty();
}

bool BalanceBot::SpendDiamonds() {
    CEOMgr& ceos = CEOMgr::Instance();
    if (ceos.HasCEOLock()) {
        // Returns either way, so no CEO is levelled while one is still locked and the diamonds are
        // saved for hiring.
        return ceos.CanHire() && controls_.Hire().empty();
    }
    CEOInfo* best = nullptr;
    double bestValue = 0.0;
    for (const auto& ceo : ceos.infoList) {
        if (ceo->Lv() <= 0 || ceo->IsMax()) {
            continue;
        }
        float value = 0.0f;
        for (const RefCEOSkill* skill : ceo->skillList) {
            value += SkillValue(*skill);
        }
        // Worth per diamond, with the cost held at 1 or more to avoid dividing by zero. A value of
        // 0.25 at a cost of 50 gives 0.005. CEOs worth nothing never beat the starting 0.
        const double perDiamond = value / std::max(1.0, ceo->GetCost());
        if (perDiamond > bestValue) {
            bestValue = perDiamond;
            best = ceo.get();
        }
    }
    return best != nullptr && best->CanUpgrade() && controls_.LevelCeo(best->refCEO->Index).empty();
}

void BalanceBot::TakeRewardedOffers(double seconds) {
    int building = 0;
    ForEachReachable([&](FactoryInfo& factory) {
        if (PlayerControls::PanelState(factory, nullptr) == FactoryPanelState::Building) {
            // If several factories are building, the last one visited is kept.
            building = factory.factoryID;
        }
    });
    if (building != 0 && GoTo(building) && controls_.Skip(building, true).empty()) {
        ++adsWatched;
    }
    if (seconds < nextOfferAt_) {
        return;
    }
    // Set before the offers are tried, so a refused one also waits 60 seconds. The timer skip
    // above isn't held back by this.
    nextOfferAt_ = seconds + 60.0;
    // The flying reward: one of the kinds not running now, drawn as the bubble draws it.
    const FactoryMgr& factories = FactoryMgr::Instance();
    app::FlyRewardType kinds[3];
    int count = 0;
    // Coin is added unconditionally, so the draw below has at least one kind to pick from.
    kinds[count++] = app::FlyRewardType::Coin;
    if (!factories.boostOpen) {
        kinds[count++] = app::FlyRewardType::Boost;
    }
    if (!factories.autoCollect) {
        kinds[count++] = app::FlyRewardType::AutoCollect;
    }
    if (controls_.Reward(kinds[engine::Random::Range(0, count)]).empty()) {
        ++adsWatched;
    }
    if (controls_.Spin().empty()) {
        ++adsWatched;
    }
}

}  // namespace balance
