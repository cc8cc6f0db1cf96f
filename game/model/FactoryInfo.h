#pragma once
// FactoryInfo: one factory: its floors (in table order), the cash they earned and the player
// has not collected yet (`Coin`), and its cached cash per second.

#include <cstdint>
#include <string>

#include "game/model/FloorInfo.h"
#include "game/model/OrderedDic.h"

class RefFloor;

class FactoryInfo {
public:
    // FactoryMgr's current factory, copied here whenever it changes: every product in flight
    // asks IsCurFactor() each frame, and a read of a plain int is all that question needs.
    static inline int curFactoryIDMirror = 1;

    // Reads the uncollected coin ("Factory{id}_Coin"; a damaged text reads 0 with an error).
    explicit FactoryInfo(int factoryId);
    FactoryInfo(const FactoryInfo&) = delete;
    FactoryInfo& operator=(const FactoryInfo&) = delete;

    double Coin() const { return m_Coin; }
    // Stores and saves "Factory{id}_Coin"; posts nothing.
    void SetCoin(double coin);

    // Adds a floor for the row unless its FloorID is here already.
    void InitFloor(const RefFloor& ref);
    FloorInfo* GetFloorInfo(int floorID) const { return floorDic.Find(floorID); }
    void RefreshData();
    void m_Update(float speedMul, float deltaTime);
    // Coin += gain in memory; the current factory posts FactoryCoinChange.
    void AddCoin(double gain);
    // Moves the coin into the wallet (CurrencyMgr::AddCoin), then Coin = 0 (saved).
    void CollectCoin();
    // This factory is the one on screen (only it posts the per-product messages).
    bool IsCurFactor() const { return factoryID == curFactoryIDMirror; }
    // The first floor is open.
    bool IsUnlock() const;
    // isUnlock false: the first locked floor; true: the last open floor before it (or the
    // last floor when all are open). Null when there is none.
    FloorInfo* GetLastFloor(bool isUnlock) const;
    // Every floor is open.
    bool IsFinished() const;
    // secondIncome = the sum over open floors.
    void CheckSecondIncome();
    // Pays `offTime` seconds of offline income into Coin (not into the wallet); returns the
    // cash paid.
    double OffTimeGain(std::int64_t offTime);
    // Speed factor of the collect animation: 1 plus a share for every levelled floor.
    float GetCollectAnimSpeedMul() const;

    // Saves Coin when it changed since it was last saved (the periodic save of play).
    void SaveCoinIfChanged();

    // ---- data
    int factoryID = 0;
    OrderedDic<int, FloorInfo> floorDic;  // by FloorID, in table order
    double secondIncome = 0.0;            // cash per second, as of CheckSecondIncome

private:
    double m_Coin = 0.0;
    double savedCoin_ = 0.0;  // the value the store holds
    std::string coinKey_;
};
