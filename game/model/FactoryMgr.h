#pragma once
// FactoryMgr: every factory of every world (built once at start-up, never removed), the world
// and factory the player is looking at, the total cash per second, and the two rewards of
// rewarded advertisements that act on production: auto-collect (10 minutes) and the speed
// boost (x3 for 5 minutes). Its m_Update is the economy's only tick.
//
// Beyond the floors' own saves, the uncollected coin of every factory is written at most once
// every coinSaveInterval seconds of play (with the boost timers' stamps), so a crash loses at
// most that much production; an offline payment is written at once.

#include <array>
#include <cstdint>

#include "game/framework/BoxArray.h"
#include "game/framework/Singleton.h"
#include "game/model/FactoryInfo.h"
#include "game/model/OrderedDic.h"

class RefWorld;

class FactoryMgr : public Singleton<FactoryMgr> {
public:
    // ---- constants shared with the floors
    static constexpr std::array<int, 5> floorStepList{1, 5, 10, 15, 25};
    static constexpr int maxFloorCount = 10;          // floors per factory
    static constexpr int accStepCount = 12;           // tap slots per floor
    static constexpr float maxCollectTime = 600.0f;   // seconds auto-collect lasts
    static constexpr float maxBoostTime = 300.0f;     // seconds the speed boost lasts
    static constexpr float boostMul = 3.0f;           // the speed boost's production factor
    static constexpr float coinSaveInterval = 10.0f;  // seconds of play between coin saves
    // The current world's row; null when the world table has no row for CurWorldID.
    static inline const RefWorld* refWorld = nullptr;

    FactoryMgr();
    ~FactoryMgr() override;

    // ---- start-up
    // Reads the current factory and world, builds every factory (InitDic), subscribes.
    void Init();
    // Builds every factory and floor of the floor table, in table order; then the floors'
    // product blocks, side by side in the order the tick walks them.
    void InitDic();
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }

    // ---- current factory and world
    int CurFactoryID() const { return m_CurFactoryID; }
    // Stores, saves "CurFactoryID" and posts FactoryChange.
    void SetCurFactoryID(int id);
    int CurWorldID() const { return m_CurWorldID; }
    // Stores and saves "CurWorldID".
    void SetCurWorldID(int id);
    FactoryInfo* GetInfo(int factoryID) const { return factoryDic.Find(factoryID); }
    // The neighbour factory to move to (right or left), or 0 for none.
    int GetNextID(int curFactoryID, bool right) const;
    // A current world row exists and a next world follows it in the world table.
    bool HasPortal() const;
    // Enters the next world: its first factory becomes current; posts WorldChange.
    void NextWorld();

    // ---- cash
    // Collects every factory, then posts FactoryCoinChange for the current one.
    void TotalCollect();
    // Recomputes every factory's income and the total.
    void CheckSecondIncome();
    // Writes every factory's coin (on losing focus and on quitting).
    void SaveData();

    // ---- per frame
    // One frame of the economy, with the current World's frame time.
    void m_Update();
    // One frame of `deltaTime` seconds (drivers and tools that tick without a World).
    void m_Update(float deltaTime);

    // 0 .. 5: the level's step over floorStepList, with the step's first and next levels.
    static int GetStepLv(int lv, int& preLv, int& nextLv);

    // ---- bus handlers
    void OfflineTimeGain(const BoxArray& args);
    void CEOUpgrade(const BoxArray& args);
    void OpenAutoCollect(const BoxArray& args);
    void OpenBoost(const BoxArray& args);

    // ---- data
    OrderedDic<int, FactoryInfo> factoryDic;  // by factory number, in table order
    double secondIncome = 0.0;                // all factories' cash per second
    // What the last time away paid into all factories' coin: the offline window shows it.
    double offlineGain = 0.0;
    bool autoCollect = false;
    float collectTime = 0.0f;        // seconds since auto-collect started
    float lastCollectTime = 0.0f;    // collectTime at the last automatic collection
    float offsetCollectTime = 1.0f;  // seconds between automatic collections
    bool boostOpen = false;
    float boostTime = 0.0f;     // seconds since the speed boost started
    float coinSaveTime = 0.0f;  // seconds of play since the last periodic coin save

private:
    // Sets m_CurFactoryID and its mirror in FactoryInfo (no save, no message).
    void StoreCurFactoryID(int id);

    int m_CurFactoryID = 1;
    int m_CurWorldID = 0;
};
