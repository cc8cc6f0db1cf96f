#pragma once
// CurrencyMgr: the player's wallet. Cash (`Gold`) is earned by floors and buys floor unlocks
// and upgrades; diamonds buy CEOs and skip build timers. Every change is rounded to a whole
// number, saved at once and announced (GoldChange / DiamondChange).
//
// Nothing here refuses for lack of money: callers test the price first and show their tip.
// Only AddCoin reports to the Earn and Spend missions.

#include "game/framework/Singleton.h"
#include "game/model/CurrencyType.h"

class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    // Reads both balances from the store ("Gold", "Diamond"; text that does not parse is 0).
    // Posts nothing and does not round.
    void Init();
    void Clear() {}

    double Gold() const { return gold; }
    // Rounds `value` half to even, saves "Gold" and posts GoldChange (value - old, new).
    void SetGold(double value);
    double Diamond() const { return diamond; }
    // Rounds `value` half to even, saves "Diamond" and posts DiamondChange.
    void SetDiamond(double value);

    // Signed cash change; reports Earn (value > 0) or Spend (|value|, value < 0) to missions.
    void AddCoin(double value);
    // Signed diamond change; reports nothing to missions.
    void AddDiamond(double value);

    // ---- data
    double gold = 0.0;     // cash balance
    double diamond = 0.0;  // diamond balance
};
