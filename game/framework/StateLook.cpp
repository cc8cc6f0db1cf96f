/*
 * Turns a price state into a sprite name and puts that sprite on a button's image, leaving the
 * image alone when it already shows it.
 */
#include "game/framework/StateLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "game/framework/Util.h"

namespace StateLook {

std::string_view ButtonSprite(Price state) {
    switch (state) {
        case Price::Affordable:
            return "button_green";
        case Price::Unaffordable:
            return "button_grey";
        case Price::DiamondAffordable:
            return "button_blue";
    }
    // Reached only by a value outside the enumeration, which then shows as not payable.
    return "button_grey";
}

void SetButton(engine::Button* button, Price state) {
    if (button == nullptr) {
        return;
    }
    auto* image = button->gameObject().GetComponent<engine::Image>();
    if (image == nullptr) {
        return;
    }
    const std::string_view sprite = ButtonSprite(state);
    if (const auto& shown = image->sprite(); shown != nullptr) {
        const std::string& name = shown->name();
        // Only the end of the name has to match, so a prefix before "button_grey" is accepted. The
        // size test must come first: on a shorter name the unsigned subtraction would wrap and
        // compare would throw.
        if (name.size() >= sprite.size() &&
            name.compare(name.size() - sprite.size(), sprite.size(), sprite) == 0) {
            return;  // shows it already (the panels refresh every second)
        }
    }
    Util::SetSprite(image, sprite, "UI", false);
}

}  // namespace StateLook
