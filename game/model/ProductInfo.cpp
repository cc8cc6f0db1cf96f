#include "game/model/ProductInfo.h"

#include "game/framework/Send.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefFloor.h"

ProductInfo::ProductInfo(FloorInfo& floor, int index_)
    : productMoveTime(floor.productMoveTime), index(index_), floorInfo(&floor) {}

void ProductInfo::Use() {
    inUse = true;
    if (floorInfo->factoryInfo->IsCurFactor() && Send::HasListeners(SendType::ProductProgress)) {
        Send::SendMsg(SendType::ProductProgress, {floorInfo->refFloor->FloorID, index, 0.0f});
    }
}

namespace {
// Out of line: the payload needs a stack frame the rest of a product's step does without.
[[gnu::noinline]] void PostProgress(const ProductInfo& product) {
    const FloorInfo& floor = *product.floorInfo;
    Send::SendMsg(SendType::ProductProgress, {floor.refFloor->FloorID, product.index,
                                              product.curTime / floor.productMoveTime});
}
}  // namespace

void ProductInfo::m_Update(float speedMul, float deltaTime) {
    if (!inUse) {
        return;
    }
    curTime += deltaTime * speedMul * 2.0f;
    if (floorInfo->factoryInfo->IsCurFactor() && Send::HasListeners(SendType::ProductProgress)) {
        PostProgress(*this);  // before the arrival test, so the last value of a trip can pass 1
    }
    if (curTime >= productMoveTime) {
        curTime = 0.0f;
        inUse = false;
        floorInfo->AddCoin();
    }
}
