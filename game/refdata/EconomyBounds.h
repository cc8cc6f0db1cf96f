#pragma once
// EconomyBounds: the largest amounts the economy can reach with the loaded tables, following
// the floor, factory, CEO, boost, offline, shop, spin and mission formulas at their extremes:
// every floor at level 25, every CEO at level 5, twelve taps, the advertisement speed boost
// and every boost kind running at once. Used by the data check and the balance tools.

#include <string>

class EconomyBounds {
public:
    // Highest floor level and CEO level the game allows.
    static constexpr int kMaxFloorLv = 25;
    static constexpr int kMaxCEOLv = 5;

    // ---- CEO bonuses summed over the roster at level 5, largest and smallest (per type)
    float maxProfits = 0.0f;      // largest Profits sum
    float maxAwayTime = 0.0f;     // largest AwayTime sum, minutes
    float maxAwayProfit = 0.0f;   // largest AwayProfit sum
    float minPriceFactor = 1.0f;  // smallest 1 + UpgradePrice1 / UpgradePrice2 sum
    float maxPriceFactor = 1.0f;  // largest 1 + UpgradePrice1 / UpgradePrice2 sum
    float minTimeFactor = 1.0f;   // smallest 1 + FactorTime / FloorTime sum
    float maxTimeFactor = 1.0f;   // largest 1 + FactorTime / FloorTime sum

    // ---- amounts (cash unless stated) and the floor they occur on
    double maxGain = 0.0;  // cash per product
    int maxGainFloor = 0;
    double maxUpgradeCost = 0.0;
    int maxUpgradeCostFloor = 0;
    double maxUnlockCost = 0.0;
    int maxUnlockCostFloor = 0;
    double maxFloorIncome = 0.0;  // cash per second of one floor
    int maxFloorIncomeFloor = 0;
    double maxTotalIncome = 0.0;     // cash per second of every floor together
    double maxOfflineSeconds = 0.0;  // the offline cap with the largest AwayTime
    double boostMultipleSum = 0.0;   // every boost kind running at once
    double maxOfflineReward = 0.0;   // paid into the factories on return, every boost running
    double maxOfflineOffer = 0.0;    // the offline window's diamond offer (3 x)
    double maxTimeWarp = 0.0;        // the largest shop time warp
    double maxSpinCash = 0.0;        // the largest cash segment of the spin wheel
    double maxMissionTarget = 0.0;   // the largest random Earn / Spend target
    double maxSkipDiamonds = 0.0;    // diamonds to skip the longest build

    // Computes the bounds from the loaded registries.
    static EconomyBounds Compute();
};
