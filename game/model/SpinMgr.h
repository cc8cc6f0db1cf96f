#pragma once
// SpinMgr: the spin wheel's segments (in table order) and the weighted draw among them. It is
// a scene component, found or created on first access.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/framework/SceneSingleton.h"
#include "game/model/SpinInfo.h"

class SpinMgr : public SceneSingleton<SpinMgr> {
public:
    // One SpinInfo per RefSpin row, and the sum of their weights.
    void Init();
    // The key of the drawn segment: a whole number 1 .. totalProbability is drawn and the first
    // segment whose running weight reaches it wins (the last one if none does; 0 without any).
    // A negative weight counts as 0.
    int GetSpinIndex() const;
    SpinInfo* GetSpinInfo(int index) const;

    // ---- data
    std::vector<std::unique_ptr<SpinInfo>> infoList;
    std::int64_t totalProbability = 0;  // 64 bits: weights up to the int maximum add up
};
