/*
 * Works from the loaded tables to a set of upper limits in three stages. CEO skills are first
 * summed into bonuses and factors; one pass over the floors then applies these to find the peak
 * amounts and the total income; the offline, shop, spin and mission limits are last, as they
 * multiply that total. The tables must be loaded beforehand: without floors every income-based
 * amount stays 0. Powers of ten make the amounts grow quickly with the floor number, hence
 * doubles.
 */
#include "game/refdata/EconomyBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSpin.h"

namespace {

// The model's constants these formulas use.
constexpr double kBaseDataMul = 2.0;    // balancing factor of gain and distance
constexpr double kDistance = 2.0;       // product time = distance / speed
constexpr float kBaseSpeed = 0.55f;     // speed of a level without a speed row
constexpr double kMaxAccSpeed = 2.0;    // twelve taps double the speed
constexpr double kSpeedBoostMul = 3.0;  // the advertisement speed boost
constexpr double kMaxOffTime = 300.0;   // seconds paid offline without CEOs
constexpr double kOfflineRewardMul = 0.1;
constexpr double kOfflineOfferMul = 3.0;             // the diamond option of the offline window
constexpr double kMaxMissionIncomeSeconds = 3000.0;  // (4 + 1) x 10 x 60

struct BonusRange {
    float low = 0.0f;
    float high = 0.0f;
};

// Adds up one skill type over all CEOs, with gains and losses kept apart so that they can't cancel
// out: bonuses of 0.5 and -0.25 give low -0.25 and high 0.5, not 0.25. Low is therefore at most 0
// and high at least 0.
BonusRange SkillRange(CEOSkillType type) {
    BonusRange range;
    for (const auto& [key, ceo] : RefCEO::cacheMap) {
        for (int skillKey : ceo->SkillKeys()) {
            // A CEO may name a skill key that has no row; it adds nothing to the range.
            const RefCEOSkill* skill = RefCEOSkill::cacheMap.Find(skillKey);
            if (skill == nullptr || skill->CEOSkillType != type) {
                continue;
            }
            // The bonus grows linearly with the level, so an Add of 0.1 counts as 0.5 at level 5.
            const float add = skill->Add * static_cast<float>(EconomyBounds::kMaxCEOLv);
            (add < 0.0f ? range.low : range.high) += add;
        }
    }
    return range;
}

float Speed(int lv) {
    const RefProduceSpeed* row = RefProduceSpeed::cacheMap.Find(lv);
    return row == nullptr ? kBaseSpeed : row->Speed;
}

}  // namespace

EconomyBounds EconomyBounds::Compute() {
    EconomyBounds b;
    const BonusRange profits = SkillRange(CEOSkillType::Profits);
    const BonusRange price1 = SkillRange(CEOSkillType::UpgradePrice1);
    const BonusRange price2 = SkillRange(CEOSkillType::UpgradePrice2);
    const BonusRange factorTime = SkillRange(CEOSkillType::FactorTime);
    const BonusRange floorTime = SkillRange(CEOSkillType::FloorTime);
    b.maxProfits = profits.high;
    b.maxAwayTime = SkillRange(CEOSkillType::AwayTime).high;
    b.maxAwayProfit = SkillRange(CEOSkillType::AwayProfit).high;
    // The two price types are treated as alternatives: the more extreme one sets the factor and
    // they are not added together. The time factors below follow the same rule.
    b.minPriceFactor = 1.0f + std::min(price1.low, price2.low);
    b.maxPriceFactor = 1.0f + std::max(price1.high, price2.high);
    b.minTimeFactor = 1.0f + std::min(factorTime.low, floorTime.low);
    b.maxTimeFactor = 1.0f + std::max(factorTime.high, floorTime.high);

    const double profitFactor = 1.0f + profits.high;  // formed in single precision
    for (const auto& [key, floor] : RefFloor::cacheMap) {
        const int id = floor->FloorID;
        // Floor 1 has scale 1, floor 3 has scale 100.
        const double scale = std::pow(10.0, id - 1.0);
        // Gain and income: the level that earns most per second.
        double income = 0.0;
        // Gain rises with the level, but speed comes from a table that need not rise, so income is
        // tested at every level instead of only the last.
        for (int lv = 1; lv <= kMaxFloorLv; ++lv) {
            const double gain = scale * (7.0 * lv + 3.0) * profitFactor * kBaseDataMul;
            const double productTime = kDistance / Speed(lv);
            // Floor 1 at level 1 with no profit bonus and the base speed: gain is 1 x 10 x 2 = 20,
            // product time 2 / 0.55 = 3.64 s, so 5.5 per second, and 33 after the taps (x 2) and
            // the speed boost (x 3).
            income = std::max(income, kSpeedBoostMul * (gain / productTime * kMaxAccSpeed));
            // The strict comparison keeps the floor met first when two are equal.
            if (gain > b.maxGain) {
                b.maxGain = gain;
                b.maxGainFloor = id;
            }
        }
        if (income > b.maxFloorIncome) {
            b.maxFloorIncome = income;
            b.maxFloorIncomeFloor = id;
        }
        // Each floor adds its own best level, which may differ from floor to floor.
        b.maxTotalIncome += income;
        // The last paid upgrade is from level 24 to 25.
        const double upgrade = std::pow(10.0, id) * 4.0 * floor->GrindRate * (kMaxFloorLv - 1) *
                               static_cast<double>(b.maxPriceFactor);
        // Floor 2 with GrindRate 1 and a price factor of 1 gives 100 x 4 x 1 x 24 = 9600.
        if (upgrade > b.maxUpgradeCost) {
            b.maxUpgradeCost = upgrade;
            b.maxUpgradeCostFloor = id;
        }
        // The price depends on the floor below, so a floor without one has no unlock cost. The
        // limit test keeps id - 1 from overflowing.
        if (const RefFloor* prev =
                id > std::numeric_limits<int>::min() ? RefFloor::cacheMap.Find(id - 1) : nullptr) {
            // Floor 2 above a floor with GrindRate 1 costs 2 x 1000 x 2 = 4000.
            const double unlock = 2.0 * std::pow(10.0, id + 1.0) * (prev->GrindRate + 1.0);
            if (unlock > b.maxUnlockCost) {
                b.maxUnlockCost = unlock;
                b.maxUnlockCostFloor = id;
            }
        }
        const double buildMinutes = floor->UnlockTime * b.maxTimeFactor;
        // Five diamonds for each whole minute plus five more: 12.5 minutes cost 12 x 5 + 5 = 65.
        b.maxSkipDiamonds = std::max(b.maxSkipDiamonds, std::trunc(buildMinutes) * 5.0 + 5.0);
    }

    // Every boost kind at once: the first row of each kind counts, 1 for a kind without rows.
    for (const auto& entry : EnumTraits<BoostType>::entries) {
        double multiple = 1.0;
        for (const auto& [key, boost] : RefBoost::cacheMap) {
            if (boost->BoostType == entry.value) {
                multiple = boost->Multiple;
                // Stops at the first match, so the result depends on the registry's iteration
                // order.
                break;
            }
        }
        // Multiples of different kinds are added, not multiplied: 2 and 3 count as 5.
        b.boostMultipleSum += multiple;
    }
    // AwayTime is in minutes and the base in seconds: a bonus of 10 gives 300 + 600 = 900 seconds.
    b.maxOfflineSeconds = std::trunc(static_cast<float>(kMaxOffTime) + b.maxAwayTime * 60.0f);
    const double offlineMul = kOfflineRewardMul * static_cast<double>(1.0f + b.maxAwayProfit);
    // In the order the offline payment multiplies: boosts x income x seconds, then the factor.
    b.maxOfflineReward = b.boostMultipleSum * b.maxTotalIncome * b.maxOfflineSeconds * offlineMul;
    // Neither the boosts nor the AwayProfit bonus enter the offer.
    b.maxOfflineOffer = b.maxTotalIncome * b.maxOfflineSeconds * kOfflineOfferMul;

    double warpSeconds = 0.0;
    for (const auto& [key, item] : RefShop::cacheMap) {
        if (item->ItemType == ItemType::TimeWarp) {
            // Only the longest warp counts, and with no such item the limit stays 0.
            warpSeconds = std::max(warpSeconds, static_cast<double>(item->Value));
        }
    }
    b.maxTimeWarp = b.maxTotalIncome * warpSeconds;
    double spinSeconds = 0.0;
    for (const auto& [key, segment] : RefSpin::cacheMap) {
        if (segment->RewardType == RewardType::Coin) {
            spinSeconds = std::max(spinSeconds, static_cast<double>(segment->Value));
        }
    }
    b.maxSpinCash = b.maxTotalIncome * spinSeconds;
    b.maxMissionTarget = b.maxTotalIncome * kMaxMissionIncomeSeconds;
    return b;
}
