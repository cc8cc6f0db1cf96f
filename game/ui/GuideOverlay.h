#pragma once
// GuideOverlay: what a new player sees of the first-time guidance (GuideMgr): the screen
// dimmed except the control of the current step, a glowing ring around that control, a
// pointing hand that glides to it and taps, one short line in a banner under the top bar, and
// a "Skip" button beside it.
//
// It only shows the way: the dim, the ring, the hand and the banner catch no taps, so every
// control of the game stays usable, the pointed one and any other the player chooses instead.
// Only "Skip" is a button. The step ends when the model sees the player do it.
//
// The overlay hides while its control is not on screen (a window over the factory, a slide,
// the control scrolled away or not offered yet: the upgrade waits until it can be paid) and
// comes back when it is. It lives on its own object ("GuideOverlay") on the UI root's tips
// canvas, built in code; MainWindow attaches it once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "game/model/GuideMgr.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class GuideOverlay : public engine::Component {
public:
    // Creates the overlay on the tips canvas unless it exists; nothing without a UI root.
    static GuideOverlay* Attach();
    static GuideOverlay* Find();

    // A rectangle on screen in pixels, origin bottom left.
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float w = 0.0f;
        float h = 0.0f;
        engine::Vector2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    };

    // Where a step's control is on screen; false when it is not offered now. `what` names
    // the control ("Win_MainWindow/Root/BG/BtnCollect", "floor 1 storey", ...), `line` is the
    // text shown with it.
    static bool TargetOf(GuideStep step, Rect& rect, std::string& what, std::string& line);

    // ---- state, as the dump reads it: the step shown (the first not done whose control is
    // offered; the current step while nothing shows)
    GuideStep step = GuideStep::Done;
    std::string text;
    bool shown = false;
    Rect target;
    std::string targetName;
    engine::Vector2 handAt;  // the fingertip, pixels

    // ---- parts
    engine::RectTransform* dims[4] = {};  // below, above, left, right of the hole
    engine::RectTransform* ring = nullptr;
    engine::RectTransform* hand = nullptr;
    engine::RectTransform* banner = nullptr;
    engine::Text* txtLine = nullptr;
    engine::Button* btnSkip = nullptr;  // "btnSkip"

    void OnSkipClick();

protected:
    void Update() override;

private:
    void Build();
    void Show(bool value);
    void Place(engine::RectTransform* part, float x, float y, float w, float h);
    void Layout(float seconds);

    bool built_ = false;
    bool handPlaced_ = false;
    float clock_ = 0.0f;
};
