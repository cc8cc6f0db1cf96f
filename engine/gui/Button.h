#pragma once
// Button: a control that runs its onClick listeners when tapped — pressed and released over it
// without the press turning into a drag of something else (a scroll view around it).
//
// Feedback while pressed: a colour tint of the target graphic (its colour stays as set by game
// code; the tint multiplies it) or a scale of the button's transform, restored on release.
// A button that is not interactable, or sits under a CanvasGroup that is not, still catches
// the pointer (nothing below it reacts) but ignores it and shows the disabled tint.

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Vector3.h"
#include "engine/gui/PointerHandlers.h"
#include "engine/gui/UIEvent.h"

namespace engine {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, Scale };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };

    UIEvent& onClick() { return onClick_; }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Own flag and every CanvasGroup above agree.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition value);
    // The graphic tinted by ColorTint (default: the Graphic on the same object).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // Templates name the target graphic by child path ("" = own object); looked up on wake.
    void SetTargetGraphicPath(std::string path) { targetGraphicPath_ = std::move(path); }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& value);
    // Scale factor while pressed with the Scale transition.
    float pressedScale() const { return pressedScale_; }
    void SetPressedScale(float value) { pressedScale_ = value; }

    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    // Runs the click as if tapped (when active and interactable).
    void Press();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    // Forgets what the last refresh saw, so the next frame refreshes.
    void Invalidate() { refreshedLayout_ = 0; }
    void RestoreScale();

    UIEvent onClick_;
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Graphic* targetGraphic_ = nullptr;
    ObjectRef<Object> targetGraphicRef_;
    ColorBlock colors_;
    float pressedScale_ = 0.9f;

    bool pressed_ = false;
    bool hovered_ = false;
    bool scaled_ = false;
    Vector3 restScale_ = Vector3::one();
    std::string targetGraphicPath_;
    // The LayoutEpoch and CanvasGroup::InteractableEpoch of the last refresh: the groups above
    // can change the button's interactability only when one of them moves.
    std::uint64_t refreshedLayout_ = 0;
    std::uint64_t refreshedGroups_ = 0;
};

}  // namespace engine
