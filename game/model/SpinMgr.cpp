#include "game/model/SpinMgr.h"

#include "engine/core/Random.h"
#include "game/refdata/RefSpin.h"

void SpinMgr::Init() {
    infoList.clear();
    totalProbability = 0;
    for (const auto& [index, row] : RefSpin::cacheMap) {
        infoList.push_back(std::make_unique<SpinInfo>(*row));
        totalProbability += row->Probability;
    }
}

int SpinMgr::GetSpinIndex() const {
    if (infoList.empty()) {
        return 0;
    }
    const int draw = engine::Random::Range(1, totalProbability + 1);
    int runningSum = 0;
    for (const auto& info : infoList) {
        runningSum += info->refSpin->Probability;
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
