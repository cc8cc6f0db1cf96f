#pragma once
// RectMask2D: clips the children of its element to the element's rect, without needing a
// graphic of its own (scroll views use it on their viewport).

#include "engine/core/Component.h"
#include "engine/gui/UiRole.h"

namespace engine {

class RectMask2D : public Component {
public:
    unsigned uiRoles() const override { return kUiRectMask2D; }
};

}  // namespace engine
