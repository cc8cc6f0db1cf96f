#pragma once
// SpinInfo: one segment of the spin wheel (RefSpin row) and its prize.

class RefSpin;

class SpinInfo {
public:
    explicit SpinInfo(const RefSpin& ref) : refSpin(&ref) {}

    // Coin: Value seconds of total income; Diamond: Value diamonds; Item: 1 (paid as nothing).
    double GetRewardValue() const;
    // Pays the prize: diamonds through AddDiamond, cash through AddCoin, an item not at all.
    void GetReward();

    // ---- data
    const RefSpin* refSpin = nullptr;
};
