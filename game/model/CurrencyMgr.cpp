#include "game/model/CurrencyMgr.h"

#include <cmath>

#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/refdata/RefEnums.h"

namespace {
// Nearest whole number, an exact half going to the even neighbour (the default rounding mode).
double RoundHalfToEven(double value) {
    return std::nearbyint(value);
}
}  // namespace

void CurrencyMgr::Init() {
    gold = LocalSave::GetDoubleLenient(SaveKeys::GOLD_KEY, 0.0);
    diamond = LocalSave::GetDoubleLenient(SaveKeys::DIAMOND_KEY, 0.0);
}

void CurrencyMgr::SetGold(double value) {
    const double old = gold;
    gold = RoundHalfToEven(value);
    LocalSave::SetDouble(SaveKeys::GOLD_KEY, gold);
    Send::SendMsg(SendType::GoldChange, {value - old, gold});
}

void CurrencyMgr::SetDiamond(double value) {
    diamond = RoundHalfToEven(value);
    LocalSave::SetDouble(SaveKeys::DIAMOND_KEY, diamond);
    Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::AddCoin(double value) {
    SetGold(gold + value);
    if (value > 0.0) {
        Send::SendMsg(SendType::MissionValueAdd, {MissionType::Earn, value, 0});
    } else if (value < 0.0) {
        Send::SendMsg(SendType::MissionValueAdd, {MissionType::Spend, std::fabs(value), 0});
    }
}

void CurrencyMgr::AddDiamond(double value) {
    SetDiamond(diamond + value);
}
