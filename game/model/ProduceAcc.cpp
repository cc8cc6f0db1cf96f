#include "game/model/ProduceAcc.h"

#include "game/model/FloorInfo.h"

void ProduceAcc::Use() {
    inUse = true;
    curTime = 0.0f;
}

void ProduceAcc::m_Update(float deltaTime) {
    if (!inUse) {
        return;
    }
    curTime += deltaTime;
    if (curTime >= maxTime) {
        inUse = false;
        curTime = 0.0f;
        floorInfo->AccStepChange(-1);
    }
}
