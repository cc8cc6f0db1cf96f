/*
 * Turns pointer events into click callbacks and visual feedback. The handlers and setters record
 * state such as pressed_ and hovered_, then call Refresh, which derives the tint or scale from all
 * of it at once. Update calls Refresh again only when an epoch counter shows that something above
 * the button may have changed. OnDisable undoes the feedback, so a button switched off in
 * mid-press does not stay shrunk or tinted.
 */
#include "engine/gui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayoutEpoch.h"
#include "engine/core/Log.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/PointerEventData.h"

namespace engine {
namespace {

Color Scaled(Color c, float multiplier) {
    return {c.r * multiplier, c.g * multiplier, c.b * multiplier, c.a * multiplier};
}

}  // namespace

void Button::Awake() {
    if (!targetGraphicPath_.empty()) {
        Transform* found = transform().Find(targetGraphicPath_);
        Graphic* graphic = found ? found->gameObject().GetComponent<Graphic>() : nullptr;
        if (!graphic) {
            Log::Error("Button on \"" + gameObject().name() + "\": no graphic at \"" +
                       targetGraphicPath_ + "\"");
        }
        // A failed lookup stores null here, so the fallback below still picks the graphic on the
        // button's own object.
        SetTargetGraphic(graphic);
    }
    if (!targetGraphic_) {
        SetTargetGraphic(GetComponent<Graphic>());
    }
    Refresh();
}

void Button::Update() {
    // Interactability can change from above (a fade group) without telling the button: look
    // again when a group or the tree around the button may have changed.
    if (refreshedLayout_ != LayoutEpoch::Current() ||
        refreshedGroups_ != CanvasGroup::InteractableEpoch()) {
        Refresh();
    }
}

void Button::OnDisable() {
    Invalidate();  // what changes while it is off is seen in its first frame back
    pressed_ = false;
    hovered_ = false;
    RestoreScale();
    // Refresh does not run while the button is off, so the tint is cleared here by hand; white
    // leaves the graphic's own colour unchanged.
    if (Graphic* g = targetGraphic(); g && transition_ == Transition::ColorTint) {
        g->SetTint(Color::white());
    }
}

void Button::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) {
        // Without this, a button enabled again under a held pointer would show as pressed.
        pressed_ = false;
    }
    Refresh();
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::Resolve(gameObject()).interactable;
}

void Button::SetTransition(Transition value) {
    // The old transition's effect is undone before the new one is stored, because Refresh touches
    // only what the current transition drives.
    if (transition_ == Transition::ColorTint && value != Transition::ColorTint) {
        if (Graphic* g = targetGraphic()) {
            g->SetTint(Color::white());
        }
    }
    if (value != Transition::Scale) {
        RestoreScale();
    }
    transition_ = value;
    Refresh();
}

Graphic* Button::targetGraphic() const {
    // The raw pointer is handed out only while the reference still holds; SetTargetGraphic must
    // keep the two in step.
    return targetGraphicRef_ ? targetGraphic_ : nullptr;
}

void Button::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    targetGraphicRef_ = graphic;
    Invalidate();  // the new graphic takes the tint in the next frame, as before
}

void Button::SetColors(const ColorBlock& value) {
    colors_ = value;
    Refresh();
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick_.Invoke();
    }
}

void Button::OnPointerDown(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) {
        return;
    }
    pressed_ = true;
    Refresh();
}

// Interactability is not checked here, unlike on press: a button disabled while held must still
// forget the press.
void Button::OnPointerUp(PointerEventData& data) {
    if (data.button != 0) {
        return;
    }
    pressed_ = false;
    Refresh();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0) {
        return;
    }
    Press();
}

void Button::OnPointerEnter(PointerEventData&) {
    // Hover is tracked even while the button is not interactable, so the right colour shows as
    // soon as it becomes so.
    hovered_ = true;
    Refresh();
}

void Button::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    Refresh();
}

void Button::RestoreScale() {
    // scaled_ means restScale_ holds a scale still to be put back; without the check, a button
    // never pressed would be reset to the default scale of one.
    if (scaled_) {
        transform().SetLocalScale(restScale_);
        scaled_ = false;
    }
}

void Button::Refresh() {
    // Recording both epochs on each refresh, whoever asked for it, spares Update a second one for
    // the same change.
    refreshedLayout_ = LayoutEpoch::Current();
    refreshedGroups_ = CanvasGroup::InteractableEpoch();
    const bool interactable = IsInteractable();
    // Feedback shows only while the pointer is still over the pressed button.
    const bool showPressed = interactable && pressed_ && hovered_;
    if (transition_ == Transition::ColorTint) {
        if (Graphic* g = targetGraphic()) {
            Color c = colors_.normalColor;
            if (!interactable) {
                c = colors_.disabledColor;
            } else if (showPressed) {
                c = colors_.pressedColor;
            } else if (hovered_) {
                c = colors_.highlightedColor;
            }
            g->SetTint(Scaled(c, colors_.colorMultiplier));
        }
    } else if (transition_ == Transition::Scale) {
        // The scale is captured once per press. Without the scaled_ check, a second refresh would
        // take 0.9 as the rest scale and shrink the button to 0.81.
        if (showPressed && !scaled_) {
            restScale_ = transform().localScale();
            transform().SetLocalScale(restScale_ * pressedScale_);
            scaled_ = true;
        } else if (!showPressed) {
            RestoreScale();
        }
    }
}

}  // namespace engine
