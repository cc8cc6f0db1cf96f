/*
 * Works out what a wheel segment is worth and pays it into the wallet. GetReward takes its amount
 * from GetRewardValue at the moment of payment, not from a value worked out earlier.
 */
#include "game/model/SpinInfo.h"

#include "game/model/Amount.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefSpin.h"

double SpinInfo::GetRewardValue() const {
    switch (refSpin->RewardType) {
        case RewardType::Coin:
            // Follows the current income: at 200 a second, a Value of 60 gives 12000.
            return FactoryMgr::Instance().secondIncome * refSpin->Value;
        case RewardType::Item:
            return 1.0;
        case RewardType::Diamond:
            return refSpin->Value;
    }
    return 0.0;
}

void SpinInfo::GetReward() {
    const double value = Amount::Reward(GetRewardValue(), "spin", refSpin->Index, "Value");
    switch (refSpin->RewardType) {
        case RewardType::Diamond:
            CurrencyMgr::Instance().AddDiamond(value);
            break;
        case RewardType::Coin:
            CurrencyMgr::Instance().AddCoin(value);
            break;
        case RewardType::Item:
            break;
    }
}
