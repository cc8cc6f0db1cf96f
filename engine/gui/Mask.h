#pragma once
// Mask: clips the children of its element to the element's rect (screen-aligned bounds).
// The element's own graphic is drawn unless showMaskGraphic is off; it still takes the pointer
// either way, and children outside the rect neither draw nor take the pointer.

#include "engine/core/Component.h"
#include "engine/gui/UiRole.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }
    unsigned uiRoles() const override { return kUiMask; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
