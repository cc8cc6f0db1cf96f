#include "game/model/ProductInfo.h"

#include "game/framework/Send.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefFloor.h"

ProductInfo::ProductInfo(FloorInfo& floor, int index_)
    : floorInfo(&floor), index(index_), productMoveTime(floor.productMoveTime) {}

void ProductInfo::Use() {
    inUse = true;
    if (floorInfo->factoryInfo->IsCurFactor() && Send::HasListeners(SendType::ProductProgress)) {
        Send::SendMsg(SendType::ProductProgress, {floorInfo->refFloor->FloorID, index, 0.0f});
    }
}

void ProductInfo::m_Update(float speedMul, float deltaTime) {
    if (!inUse) {
        return;
    }
    curTime += deltaTime * speedMul * 2.0f;
    if (floorInfo->factoryInfo->IsCurFactor() && Send::HasListeners(SendType::ProductProgress)) {
        // Posted before the arrival test, so the last value of a trip can pass 1.
        Send::SendMsg(SendType::ProductProgress,
                      {floorInfo->refFloor->FloorID, index, curTime / floorInfo->productMoveTime});
    }
    if (curTime >= productMoveTime) {
        curTime = 0.0f;
        inUse = false;
        floorInfo->AddCoin();
    }
}
