#include "game/model/CurrencyMgr.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/model/Amount.h"
#include "game/refdata/RefEnums.h"

namespace {
// Nearest whole number, an exact half going to the even neighbour (the default rounding mode).
double RoundHalfToEven(double value) {
    return std::nearbyint(value);
}

// Late-game sums (boosts times income times hours away) can leave the double range. A balance
// of infinity would be saved as a text the wallet cannot read back and the player would lose
// everything, so it stops at the largest amount; a NaN change is refused.
double Bounded(double value, double old, const char* what) {
    if (std::isnan(value)) {
        engine::Log::Error(std::string(what) + ": refused a change to NaN, balance kept");
        return old;
    }
    if (std::isinf(value)) {
        engine::Log::Warning(std::string(what) + ": balance reached the largest amount");
        return Amount::Bound(value);
    }
    return value;
}
}  // namespace

void CurrencyMgr::Init() {
    gold = LocalSave::GetDoubleLenient(SaveKeys::GOLD_KEY, 0.0);
    diamond = LocalSave::GetDoubleLenient(SaveKeys::DIAMOND_KEY, 0.0);
}

void CurrencyMgr::SetGold(double value) {
    const double old = gold;
    gold = RoundHalfToEven(Bounded(value, old, "Gold"));
    LocalSave::SetDouble(SaveKeys::GOLD_KEY, gold);
    Send::SendMsg(SendType::GoldChange, {value - old, gold});
}

void CurrencyMgr::SetDiamond(double value) {
    diamond = RoundHalfToEven(Bounded(value, diamond, "Diamond"));
    LocalSave::SetDouble(SaveKeys::DIAMOND_KEY, diamond);
    Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::AddCoin(double value) {
    SetGold(gold + value);
    value = Amount::Bound(value);  // the missions count what the wallet could take
    if (value > 0.0) {
        Send::SendMsg(SendType::MissionValueAdd, {MissionType::Earn, value, 0});
    } else if (value < 0.0) {
        Send::SendMsg(SendType::MissionValueAdd, {MissionType::Spend, std::fabs(value), 0});
    }
}

void CurrencyMgr::AddDiamond(double value) {
    SetDiamond(diamond + value);
}
