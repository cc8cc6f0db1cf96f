/*
 * Copies a Transform's pose into plain values, so later moves of the Transform don't alter it.
 */
#include "game/framework/PointData.h"

#include "engine/core/Transform.h"

PointData::PointData(const engine::Transform& model, bool local)
    : pos(local ? model.localPosition() : model.position()),
      euler(local ? model.localEulerAngles() : model.eulerAngles()),
      scale(local ? model.localScale() : model.lossyScale()) {}
