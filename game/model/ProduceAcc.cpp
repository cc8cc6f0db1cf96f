/*
 * Starts and ends a timed tap; only End() touches the floor, taking back one speed step that Use()
 * does not add.
 */
#include "game/model/ProduceAcc.h"

#include "game/model/FloorInfo.h"

void ProduceAcc::Use() {
    inUse = true;
    curTime = 0.0f;
}

void ProduceAcc::End() {
    inUse = false;
    curTime = 0.0f;
    floorInfo->AccStepChange(-1);
}
