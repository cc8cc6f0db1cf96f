#pragma once
// BoostInfo: how many items of one boost row (RefBoost) the player holds. Using items adds
// their time to the timer of the row's multiplier kind.

#include <string>
#include <string_view>

class RefBoost;

class BoostInfo {
public:
    static constexpr std::string_view keyPrefix = "BoostBackpack_";

    // Reads the count ("BoostBackpack_" + Index, default 0).
    explicit BoostInfo(const RefBoost& ref);

    int BoostBackpack() const { return m_BoostBackpack; }
    // Stores, saves and posts BoostBackpackChange.
    void SetBoostBackpack(int count);
    // One more item (`showTip` is the caller's business).
    void Add(bool showTip);
    // Spends `count` items into the timer; with fewer held, logs "Not much boost_<Index>".
    void Use(int count);

    // ---- data
    const RefBoost* refBoost = nullptr;
    int index = 0;  // the row's Index

private:
    int m_BoostBackpack = 0;
    std::string key_;
};
