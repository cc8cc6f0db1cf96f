#pragma once
// FloorInfo: one production floor of a factory: its level (0 = locked, 1..25), its build
// timer, the time one product takes, the cash one product earns, its products in flight and
// its twelve tap slots. The factory ticks it once per frame; a finished product pays into the
// factory's uncollected coin, never into the wallet.
//
// Prices and gains grow tenfold per floor: floors are numbered consecutively, ten per factory,
// and a floor's place in its factory is FloorID mod 10 (0 meaning 10).

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/CacheLineAllocator.h"
#include "game/model/ProduceAcc.h"
#include "game/model/ProductInfo.h"

class FactoryInfo;
class RefFloor;

// Aligned to a cache line: the fields the tick reads every frame share the object's first one.
class alignas(64) FloorInfo {
public:
    // Reads the level and the build timer start from the store, then RefreshData() and the
    // twelve tap slots.
    FloorInfo(FactoryInfo& factory, const RefFloor& ref);
    FloorInfo(const FloorInfo&) = delete;
    FloorInfo& operator=(const FloorInfo&) = delete;

    // ---- saved state
    int Lv() const { return m_Lv; }
    // Stores and saves "{factory}_Floor_{floor}".
    void SetLv(int lv);
    std::int64_t StartUnlockTime() const { return m_StartUnlockTime; }
    // Stores and saves "{factory}_Floor_{floor}_StartUnlockTime" (Unix seconds; 0 = no timer).
    void SetStartUnlockTime(std::int64_t time);

    // ---- derived values
    // Recomputes speed (and productTime), gain, unlockTime and curStepLv.
    void RefreshData();
    // The level's speed (baseSpeed without a speed row); sets productTime for open floors.
    float GetSpeed();
    // Cash per product: 10^(FloorID-1) * (7 Lv + 3) * (1 + Profits) * baseDataMul; 0 locked.
    double GetGain() const;
    // Build time in minutes after the CEO bonuses.
    float GetUnlockTime() const;
    // Cash per second: gain / productTime * taps, tripled while the speed boost runs. Bought
    // boosts are not in it: play multiplies each payment, offline time each slice of a boost.
    double GetSecondIncome() const;
    // The floor's place in its factory, 1 .. 10.
    int GetPlace() const;

    // ---- prices (callers test Can... first; nothing here refuses)
    double GetUnlockCost() const;
    double GetUpgradeCost() const;
    bool CanUnlock() const;
    bool CanUpgrade() const;
    // The top level (a saved level above it reads as it).
    static constexpr int maxLv = 25;
    bool IsMax() const { return m_Lv > 24; }
    // Pays (unless free) and raises the level, or starts the build timer of a timed floor.
    void Upgrade(bool isFree, bool skipTime);

    // ---- build timer
    float GetUnlockTimeProgress() const;
    // Diamonds: 5 per whole remaining minute, plus 5.
    double GetSkipCost() const;
    bool CanSkipUnlockTime() const;
    // Ends a running build timer (paid in diamonds unless after an advertisement).
    void SkipUnlockTime(bool isAD);

    // ---- per frame
    // `speedMul` is 3 while the speed boost runs, else 1; `deltaTime` the frame's seconds.
    void m_Update(float speedMul, float deltaTime);
    // m_Update of a floor whose factory is not on screen, where nothing is posted: the
    // factory's loop runs it inline. `tripStep` is deltaTime * speedMul * 2, what every trip
    // moves this frame.
    void UpdateOffScreen(float speedMul, float deltaTime, float tripStep);
    // Products per floor the list holds room for from the start (three fly at level 25); the
    // factory manager reserves them once every floor is built, so that the blocks of all
    // floors lie one after another in the order the tick walks them.
    static constexpr std::size_t productReserve = 8;

    // ---- product cycle and taps
    void Produce();
    ProductInfo& GetProduct();
    // One finished product: gain times the running boosts' total into the factory's coin.
    void AddCoin();
    // One tap of the speed-up button; a thirteenth tap at once is ignored.
    void Acc();
    void AccStepChange(int add);

    // ---- data
    // First the fields the tick reads every frame, in the object's first cache line (the late
    // game walks some 300 floors a frame): the level and the build timer's start, the product
    // timer, the taps' factor and count, the products in flight, the factory.
private:
    int m_Lv = 0;
    std::int64_t m_StartUnlockTime = 0;

public:
    float curTime = 0.0f;      // open: seconds toward the next product; locked: since check
    float productTime = 0.0f;  // seconds per product at speed 1 (distance / speed)
    float accSpeed = 1.0f;     // tap speed factor
    int accStep = 0;           // taps active now
    // Side by side in one block from a cache line's start, reused, never shrinks; a trip
    // started while the floor's products move may grow it, so the tick indexes it rather
    // than holding references.
    std::vector<ProductInfo, CacheLineAllocator<ProductInfo>> productList;
    FactoryInfo* factoryInfo = nullptr;
    // The rest.
    const RefFloor* refFloor = nullptr;
    float refreshTime = 1.0f;         // seconds between the locked floor's timer checks
    float unlockTime = 0.0f;          // build minutes after CEO bonuses
    float speed = 0.0f;               // the level's production speed
    float baseSpeed = 0.55f;          // speed without a speed row
    double gain = 0.0;                // cash per finished product
    float productMoveTime = 3.0f;     // trip length in product-time units (1.5 s at speed 1)
    float distance = 1.0f;            // becomes 2 (times baseDataMul) at construction
    float baseDataMul = 2.0f;         // balancing factor of distance and gain
    float accMaxSpeed = 1.0f;         // extra speed of all twelve taps together
    int curStepLv = 0;                // the level's step, 0 .. 5
    std::vector<ProduceAcc> accList;  // exactly twelve slots

private:
    // Parts of m_Update: a locked floor's build timer, the trips of the factory on screen
    // (posting), the running taps.
    void UpdateBuildTimer(float deltaTime);
    void MoveProductsOnScreen(float speedMul, float deltaTime);
    void UpdateTaps(float deltaTime);

    std::string lvKey_;
    std::string startUnlockTimeKey_;
};

// Inline: the late game runs this for some 300 floors a frame. The same float operations in
// the same order as ProductInfo::m_Update, without its messages.
inline void FloorInfo::UpdateOffScreen(float speedMul, float deltaTime, float tripStep) {
    if (m_Lv <= 0) {
        if (m_StartUnlockTime > 0) {
            UpdateBuildTimer(deltaTime);
        }
        return;
    }
    curTime += deltaTime * accSpeed * speedMul;
    if (curTime >= productTime) {
        curTime = 0.0f;  // at most one product per frame; the excess is dropped
        Produce();
    }
    // Arrivals pay after the walk: off screen a payment only adds to the factory's coin, and
    // the floor's payments are the same gain, so the coin sees the same sums in the same order.
    int arrivals = 0;
    for (ProductInfo& product : productList) {
        if (!product.inUse) {
            continue;  // a slot at rest
        }
        product.curTime += tripStep;
        if (product.curTime >= product.productMoveTime) {
            product.curTime = 0.0f;
            product.inUse = false;
            ++arrivals;
        }
    }
    for (; arrivals > 0; --arrivals) {
        AddCoin();
    }
    if (accStep > 0) {  // accStep counts the running taps: none, and all twelve rest
        UpdateTaps(deltaTime);
    }
}
