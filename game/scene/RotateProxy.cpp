/*
 * Scales the turn by frame time, so the rate holds at any frame rate.
 */
#include "game/scene/RotateProxy.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

void RotateProxy::Update() {
    transform().Rotate(speed * world().time().deltaTime());
}
