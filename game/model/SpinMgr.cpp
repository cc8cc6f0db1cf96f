/*
 * Loads the wheel's segments and draws one by weight; Init() has to run first, since the draw
 * relies on its total.
 */
#include "game/model/SpinMgr.h"

#include "game/model/WeightedDraw.h"
#include "game/refdata/RefSpin.h"

void SpinMgr::Init() {
    infoList.clear();
    totalProbability = 0;
    for (const auto& [index, row] : RefSpin::cacheMap) {
        infoList.push_back(std::make_unique<SpinInfo>(*row));
        // The same Weight() as in the draw, so the total matches the running sum.
        totalProbability += weighted::Weight(row->Probability);
    }
}

int SpinMgr::GetSpinIndex() const {
    if (infoList.empty()) {
        return 0;
    }
    const std::int64_t draw = weighted::Draw(totalProbability);
    std::int64_t runningSum = 0;
    for (const auto& info : infoList) {
        runningSum += weighted::Weight(info->refSpin->Probability);
        // Weights 10, 30 and 60 with a draw of 35: the sum goes 10, then 40, and the second
        // segment wins. A weight of 0 never raises the sum, so it cannot win here.
        if (runningSum >= draw) {
            return info->refSpin->Index;
        }
    }
    return infoList.back()->refSpin->Index;
}

SpinInfo* SpinMgr::GetSpinInfo(int index) const {
    for (const auto& info : infoList) {
        if (info->refSpin->Index == index) {
            return info.get();
        }
    }
    return nullptr;
}
