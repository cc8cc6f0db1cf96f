/*
 * Each frame the first unfinished guide step whose control can be found on screen is picked, and a
 * dimmed frame, ring, hand, banner and skip button are laid out around that control. Update walks
 * the steps from the guide's current one and asks TargetOf for a pixel rectangle; the match goes
 * into target, which Layout then reads. Attach creates the object and Build its parts, once,
 * before any of this can run. Hiding switches off the child parts and not the object itself, so
 * Update keeps looking for the next control. Rectangles are in screen pixels throughout, and Place
 * alone converts their sizes to canvas units.
 */
#include "game/ui/GuideOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/ToolMgr.h"
#include "game/framework/Util.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/CEOPanel.h"
#include "game/ui/MainWindow.h"
#include "game/ui/SceneLinks.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Find looks the overlay up by this name and Attach creates it under the same one; if the two
// differed, each Attach would build another overlay.
constexpr const char* kObjectName = "GuideOverlay";
constexpr float kHolePad = 10.0f;       // pixels of scene left bright around the control
constexpr float kDimAlpha = 0.55f;      // how dark the rest of the screen goes
constexpr float kHandSize = 96.0f;      // pixels
constexpr float kHandGlide = 10.0f;     // 1/s: how fast the hand follows its control
constexpr float kTopBarUnits = 150.0f;  // the wallet bar's depth on the reference canvas

// An active object can still be invisible through a canvas group, so a resolved alpha of 0 counts
// as hidden; any alpha above 0, even mid-fade, counts as showing.
bool Showing(const engine::GameObject& object) {
    return object.activeInHierarchy() && engine::CanvasGroup::Resolve(object).alpha > 0.0f;
}

// The rect of a UI element on screen: overlay canvases are in pixels already, world-space
// canvases (the factory's and floors' panels) are projected through the scene camera.
bool ScreenRect(const engine::Component* control, GuideOverlay::Rect& out) {
    // Null is an ordinary "not offered" answer here, which lets callers pass control members
    // without checking them first.
    if (control == nullptr || !Showing(control->gameObject())) {
        return false;
    }
    const auto* rect = dynamic_cast<const RectTransform*>(&control->transform());
    if (rect == nullptr) {
        return false;
    }
    const engine::Canvas* canvas = engine::Canvas::InParent(control->gameObject());
    const bool world = canvas != nullptr && canvas->renderMode() == engine::RenderMode::WorldSpace;
    // The box starts inside out, so the first corner replaces all four limits and the later
    // corners only widen it.
    float x0 = 1e9f;
    float y0 = 1e9f;
    float x1 = -1e9f;
    float y1 = -1e9f;
    for (const Vector3& corner : rect->GetWorldCorners()) {
        Vector3 screen = corner;
        // One corner that cannot be projected rejects the whole control, because a box from the
        // remaining corners would be in the wrong place.
        if (world && !SceneLinks::WorldToScreen(corner, screen)) {
            return false;
        }
        x0 = std::min(x0, screen.x);
        y0 = std::min(y0, screen.y);
        x1 = std::max(x1, screen.x);
        y1 = std::max(y1, screen.y);
    }
    // The result is written before the size test, so `out` may hold a sliver of a pixel or less
    // when this returns false; use it only after true.
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.w > 1.0f && out.h > 1.0f;
}

// Only the centre has to be on screen, edges excluded. A control cut by the border still
// qualifies, and Layout clips its hole to the screen.
bool OnScreen(const GuideOverlay::Rect& rect) {
    const engine::World& world = engine::World::Current();
    const Vector2 c = rect.Centre();
    const float w = static_cast<float>(const_cast<engine::World&>(world).screen().width());
    const float h = static_cast<float>(const_cast<engine::World&>(world).screen().height());
    return c.x > 0.0f && c.x < w && c.y > 0.0f && c.y < h;
}

// The path grows from the control upwards and stops after the first ancestor whose name starts
// with "Win_", which is included. Without such an ancestor it runs up to the top of the hierarchy.
std::string PathOf(const engine::Component& control) {
    std::string path = control.gameObject().name();
    for (const engine::Transform* t = control.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
        if (t->gameObject().name().rfind("Win_", 0) == 0) {
            break;
        }
    }
    return path;
}

// On failure `rect` may already be overwritten while `what` is untouched, so a caller trying
// several controls must rely on the return value alone.
bool Control(const engine::Component* control, GuideOverlay::Rect& rect, std::string& what) {
    if (!ScreenRect(control, rect) || !OnScreen(rect)) {
        return false;
    }
    what = PathOf(*control);
    return true;
}

// The windows the guidance shows over: the factory screen's own (and the CEO window while it
// points at the hire). Any other window covers the control: the overlay waits.
bool OnlyFactoryScreen(GuideStep step) {
    // A single open window outside the allowed names is enough to say no. CEOWindow passes for the
    // hire step alone, so while it is open the other steps find no target.
    for (const std::string& name : WindowMgr::Instance().openList()) {
        if (name == "MainWindow" || name == "TopDataWindow" || name == "MsgTipWindow") {
            continue;
        }
        if (name == "CEOWindow" && step == GuideStep::HireCeo) {
            continue;
        }
        return false;
    }
    return true;
}

FactoryInfo* CurrentFactory() {
    FactoryMgr& factories = FactoryMgr::Instance();
    return factories.GetInfo(factories.CurFactoryID());
}

// The two buttons are tried in order and the second is looked at only when the first is hidden or
// off screen.
bool UnlockTarget(FactoryView* view, GuideOverlay::Rect& rect, std::string& what) {
    if (view == nullptr || view->factoryUI == nullptr) {
        return false;
    }
    const FactoryUI& ui = *view->factoryUI;
    return Control(ui.btnUnlock, rect, what) || Control(ui.btnBuilding, rect, what);
}

}  // namespace

// The overlay is looked up afresh on each call, so no cached pointer can outlive the world it
// belonged to. Without a current world the answer is null.
GuideOverlay* GuideOverlay::Find() {
    if (!engine::World::HasCurrent()) {
        return nullptr;
    }
    engine::GameObject* found = engine::World::Current().Find(kObjectName);
    return found != nullptr ? found->GetComponent<GuideOverlay>() : nullptr;
}

// Repeated calls return the same overlay. A call made before the UI root has its tips canvas
// creates nothing, and a later one can still succeed.
GuideOverlay* GuideOverlay::Attach() {
    if (GuideOverlay* existing = Find()) {
        return existing;
    }
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (root == nullptr || root->tipCanvas == nullptr) {
        return nullptr;
    }
    engine::GameObject& object = engine::World::Current().CreateGameObject(
        kObjectName, std::make_unique<RectTransform>(), root->tipCanvas);
    auto& rect = static_cast<RectTransform&>(object.transform());
    // Anchors at opposite corners with a zero size delta make the overlay cover its whole parent
    // canvas.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    auto& overlay = object.AddComponent<GuideOverlay>();
    overlay.Build();
    return &overlay;
}

// `line` is filled even when the answer is false, and the Upgrade case may replace it, so rect,
// what and line belong together only after true. The model is only read here.
bool GuideOverlay::TargetOf(GuideStep step, Rect& rect, std::string& what, std::string& line) {
    line = std::string(GuideMgr::Line(step));
    if (step == GuideStep::Done || !OnlyFactoryScreen(step) || SceneLinks::InPortal()) {
        return false;
    }
    MainWindow* main = MainWindow::Instance();
    FactoryView* view = SceneLinks::CurrentFactoryView();
    FactoryInfo* factory = CurrentFactory();
    if (main == nullptr || !main->hasOpen || factory == nullptr) {
        return false;
    }
    switch (step) {
        case GuideStep::OpenFloor:
            // The opening step belongs to factory 1; standing in another factory gives no target.
            return factory->factoryID == 1 && UnlockTarget(view, rect, what);
        case GuideStep::Collect:
            // A fraction of a coin does not count: at 0.9 the button is not pointed at, at 1.0 it
            // is.
            return factory->Coin() >= 1.0 && Control(main->btnCollect, rect, what);
        case GuideStep::Upgrade: {
            // Shown once an upgrade can be paid; when the ship holds the rest of the price, the
            // collect button first; otherwise the panel says how long to wait.
            if (view == nullptr) {
                return false;
            }
            // A negative value means that no price has been seen yet, which the test after the
            // loop uses to tell "no floor qualifies" from a real price.
            double cheapest = -1.0;
            for (const auto& [id, floorView] : view->floorViews) {
                const FloorInfo* floor = floorView != nullptr ? floorView->floorInfo : nullptr;
                // Only floors at levels 1 to 24 take part; the others are neither pointed at nor
                // counted in the cheapest price.
                if (floor == nullptr || floor->Lv() <= 0 || floor->Lv() > 24) {
                    continue;
                }
                // The first payable floor in the container's order wins, not the cheapest. A
                // payable floor whose button is off screen falls through and still has its price
                // counted.
                if (floor->CanUpgrade() && floorView->floorUI != nullptr &&
                    Control(floorView->floorUI->btnUpgrade, rect, what)) {
                    return true;
                }
                const double cost = floor->GetUpgradeCost();
                cheapest = cheapest < 0.0 ? cost : std::min(cheapest, cost);
            }
            // With 40 in the wallet, 70 on the ship and a cheapest upgrade of 100, the sum of 110
            // is enough, so the collect button becomes the target. With 50 on the ship the sum is
            // 90 and the step waits.
            if (cheapest >= 0.0 && factory->Coin() >= 1.0 &&
                CurrencyMgr::Instance().Gold() + factory->Coin() >= cheapest &&
                Control(main->btnCollect, rect, what)) {
                line = "Collect your cash to pay the upgrade";
                return true;
            }
            return false;
        }
        case GuideStep::Tap:
            if (view == nullptr) {
                return false;
            }
            for (const auto& [id, floorView] : view->floorViews) {
                if (floorView == nullptr || floorView->floorInfo == nullptr ||
                    floorView->floorInfo->Lv() <= 0 ||
                    !floorView->gameObject().activeInHierarchy()) {
                    continue;
                }
                // The worker's corner of the storey: the floor's panel stands on the other side.
                const Vector3 spot = floorView->transform().TransformPoint({0.5f, 1.2f, -3.0f});
                Vector3 screen;
                if (!SceneLinks::WorldToScreen(spot, screen)) {
                    continue;
                }
                // A storey has no UI control to measure, so a 140 by 120 pixel box is centred on
                // the projected point: a spot at (500, 400) gives x 430 to 570 and y 340 to 460.
                rect = {screen.x - 70.0f, screen.y - 60.0f, 140.0f, 120.0f};
                if (!OnScreen(rect)) {
                    continue;
                }
                what = "floor " + std::to_string(id) + " storey";
                return true;
            }
            return false;
        case GuideStep::HireCeo: {
            // Once the CEO window is open only its own hire button counts; there is no falling
            // back to the main window's CEO button.
            if (BaseWindow* ceo = WindowMgr::Instance().FindLoaded("CEOWindow");
                ceo != nullptr && ceo->hasOpen) {
                engine::Transform* hire = ceo->transform().Find("Root/BG/hire/btnHire");
                return hire != nullptr &&
                       Control(hire->gameObject().GetComponent<engine::Button>(), rect, what);
            }
            return main->ceoPanel != nullptr && Control(main->ceoPanel->btnCEO, rect, what);
        }
        case GuideStep::SecondFactory: {
            // Shown once the second factory's first floor can be paid (or its permit is
            // paid): the arrow to it from the first factory, then its unlock.
            const FactoryInfo* second = FactoryMgr::Instance().GetInfo(2);
            const FloorInfo* floor = second != nullptr ? second->GetFloorInfo(11) : nullptr;
            // The step is offered only while the floor is still locked. A started unlock keeps it
            // offered even if CanUnlock no longer holds.
            if (floor == nullptr || floor->Lv() > 0 ||
                !(floor->CanUnlock() || floor->StartUnlockTime() > 0)) {
                return false;
            }
            if (factory->factoryID == 1) {
                return Control(main->btnNext, rect, what);
            }
            // From any factory other than 1 or 2 nothing is pointed at.
            return factory->factoryID == 2 && UnlockTarget(view, rect, what);
        }
        case GuideStep::Done:
            break;
    }
    return false;
}

// ---- building

void GuideOverlay::Build() {
    // A second run would add a duplicate set of parts under the same object.
    if (built_) {
        return;
    }
    built_ = true;
    engine::World& world = this->world();
    // Both anchors sit at the parent's middle, so a part's size delta is its plain size, which
    // Place depends on. The text parts override this to stretch with their parent.
    auto part = [&](const char* name, engine::Transform* parent) -> RectTransform& {
        engine::GameObject& object =
            world.CreateGameObject(name, std::make_unique<RectTransform>(), parent);
        auto& rect = static_cast<RectTransform&>(object.transform());
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        return rect;
    };
    auto image = [&](RectTransform& rect, const char* sprite, engine::Color color, bool sliced,
                     bool raycast) -> engine::Image& {
        auto& img = rect.gameObject().AddComponent<engine::Image>();
        Util::SetSprite(&img, sprite, "UI", false);
        img.SetColor(color);
        img.SetRaycastTarget(raycast);
        if (sliced) {
            img.SetType(engine::Image::Type::Sliced);
        }
        return img;
    };
    // Four strips leave a real gap instead of a hole cut in one image. Layout addresses them by
    // index, so the order below, above, left, right must hold.
    for (int i = 0; i < 4; ++i) {
        dims[i] = &part("Dim", &transform());
        image(*dims[i], "white", {0.0f, 0.0f, 0.0f, kDimAlpha}, true, false);
    }
    ring = &part("Ring", &transform());
    image(*ring, "ring", ToolMgr::HexToColor("#FFD233"), false, false);
    hand = &part("Hand", &transform());
    image(*hand, "hand", engine::Color::white(), false, false).SetPreserveAspect(true);
    banner = &part("Banner", &transform());
    image(*banner, "panel", engine::Color::white(), true, false);
    RectTransform& line = part("Text", banner);
    line.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // On stretched anchors a negative size delta shrinks the text area: 24 units narrower and 8
    // lower than the banner.
    line.SetSizeDelta({-24.0f, -8.0f});
    txtLine = &line.gameObject().AddComponent<engine::Text>();
    txtLine->SetFontSize(26);
    txtLine->SetAlignment(engine::TextAnchor::MiddleCenter);
    txtLine->SetColor(ToolMgr::HexToColor("#3A3452"));
    txtLine->SetRaycastTarget(false);
    RectTransform& skip = part("btnSkip", &transform());
    // This is the one image created with its raycast target on, since the button needs taps to
    // land on it.
    image(skip, "button_grey", engine::Color::white(), true, true);
    btnSkip = &skip.gameObject().AddComponent<engine::Button>();
    btnSkip->onClick().AddListener({this, &GuideOverlay::OnSkipClick});
    RectTransform& skipText = part("Text", &skip);
    skipText.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    skipText.SetSizeDelta({0.0f, 0.0f});
    auto& label = skipText.gameObject().AddComponent<engine::Text>();
    label.SetText("Skip");
    label.SetFontSize(24);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetColor(ToolMgr::HexToColor("#3A3452"));
    label.SetRaycastTarget(false);
    // The parts start hidden and `shown` agrees with them, so the first Update that finds a
    // control turns them on.
    Show(false);
}

// Direct children are switched one by one and the ones already in the wanted state are skipped.
// Deactivating the overlay's own object instead would also stop the Update that has to bring it
// back.
void GuideOverlay::Show(bool value) {
    shown = value;
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().GetChild(i)->gameObject();
        if (child.activeSelf() != value) {
            child.SetActive(value);
        }
    }
}

void GuideOverlay::OnSkipClick() {
    SoundMgr::Instance().PlaySound("click");
    GuideMgr::Instance().Skip();
    // Hiding here takes effect at once, without waiting for the next Update to notice the skipped
    // guide.
    Show(false);
}

// Takes a pixel rectangle by its bottom left corner. The position is set to its centre, which
// assumes a pivot in the middle, and the size is divided by the canvas scale: 200 pixels at scale
// 2 become 100 units. Negative sizes become 0, and the scale's floor of 0.01 prevents a division
// by zero.
void GuideOverlay::Place(RectTransform* part, float x, float y, float w, float h) {
    if (part == nullptr) {
        return;
    }
    const float scale = std::max(0.01f, transform().lossyScale().x);
    part->SetPosition({x + w * 0.5f, y + h * 0.5f, 0.0f});
    part->SetSizeDelta({std::max(0.0f, w) / scale, std::max(0.0f, h) / scale});
}

// ---- per frame

void GuideOverlay::Update() {
    // Unscaled time keeps the hand and ring moving when game time is slowed or stopped.
    const float dt = world().time().unscaledDeltaTime();
    clock_ += dt;
    // The first step not done whose control is offered now: a step that must wait (an
    // upgrade not yet affordable) lets the next one show meanwhile.
    GuideMgr& guide = GuideMgr::Instance();
    step = guide.CurrentStep();
    Rect rect;
    std::string what;
    std::string line;
    bool found = false;
    // The search starts at the guide's current step and never goes back. When no candidate
    // matches, `step` keeps the current one, as it is reassigned only on a match.
    for (int i = static_cast<int>(step); i < GuideMgr::kStepCount && step != GuideStep::Done; ++i) {
        const auto candidate = static_cast<GuideStep>(i);
        if (!guide.StepDone(candidate) && TargetOf(candidate, rect, what, line)) {
            step = candidate;
            found = true;
            break;
        }
    }
    if (!found) {
        if (shown) {
            Show(false);
        }
        targetName.clear();
        // Forgetting the hand's place makes it appear directly at the next control instead of
        // gliding across from where it was last seen.
        handPlaced_ = false;
        return;
    }
    target = rect;
    targetName = what;
    if (!shown) {
        Show(true);
    }
    text = line;
    if (txtLine != nullptr) {
        // This runs every frame, so the label is touched only when the wording differs.
        if (txtLine->text() != line) {
            txtLine->SetText(line);
        }
    }
    Layout(dt);
}

void GuideOverlay::Layout(float seconds) {
    const float w = static_cast<float>(world().screen().width());
    const float h = static_cast<float>(world().screen().height());
    const float scale = std::max(0.01f, transform().lossyScale().x);
    // The padded hole is clipped to the screen: a control starting at x = 4 would open at -6 and
    // is held at 0.
    const float x0 = std::max(0.0f, target.x - kHolePad);
    const float y0 = std::max(0.0f, target.y - kHolePad);
    const float x1 = std::min(w, target.x + target.w + kHolePad);
    const float y1 = std::min(h, target.y + target.h + kHolePad);
    // The strips meet without overlapping, as two translucent layers would look darker. On a 1000
    // by 600 screen with a hole from (400, 200) to (600, 300), the lower strip is 200 high, the
    // upper 300, and each side strip is 400 wide and 100 high.
    Place(dims[0], 0.0f, 0.0f, w, y0);        // below
    Place(dims[1], 0.0f, y1, w, h - y1);      // above
    Place(dims[2], 0.0f, y0, x0, y1 - y0);    // left
    Place(dims[3], x1, y0, w - x1, y1 - y0);  // right

    // The ring breathes around the hole.
    const float breathe = 1.0f + 0.06f * std::sin(clock_ * 5.0f);
    // The factor swings between 0.94 and 1.06, so a hole 200 wide gets a ring 235 to 265 wide.
    // Placing it by the hole's centre keeps it from drifting as it grows.
    const float rw = (x1 - x0) * 1.25f * breathe;
    const float rh = (y1 - y0) * 1.35f * breathe;
    Place(ring, (x0 + x1 - rw) * 0.5f, (y0 + y1 - rh) * 0.5f, rw, rh);

    // The hand points up at the control from below, or down from above near the bottom edge,
    // glides there from where it was and taps (a small bob).
    const Vector2 c = target.Centre();
    // In the lowest 22% of the screen, below y = 220 on one 1000 high, there is little room for a
    // hand under the control, so it comes from above.
    const bool fromAbove = c.y < h * 0.22f;
    const float bob = 12.0f * std::fabs(std::sin(clock_ * 3.2f));
    // The fingertip rests 35% into the hole from the hand's side and backs off by 0 to 12 pixels.
    // For a hole from y 200 to 300 that is 235 down to 223 from below, or 265 up to 277 from
    // above.
    const Vector2 tip{c.x, fromAbove ? y1 - (y1 - y0) * 0.35f + bob : y0 + (y1 - y0) * 0.35f - bob};
    if (!handPlaced_) {
        handAt = tip;
        handPlaced_ = true;
    } else {
        // The exponential makes the glide independent of frame rate: at 60 frames a second each
        // frame closes about 15% of the gap, and two such frames move the hand as far as one of
        // double length.
        const float k = 1.0f - std::exp(-kHandGlide * seconds);
        handAt = {handAt.x + (tip.x - handAt.x) * k, handAt.y + (tip.y - handAt.y) * k};
    }
    if (hand != nullptr) {
        // The sprite's fingertip is near its top, a little left of the middle.
        const float tipX = kHandSize * 0.1f;
        if (fromAbove) {
            Place(hand, handAt.x - kHandSize * 0.5f + tipX, handAt.y, kHandSize, kHandSize);
            hand->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
        } else {
            // The box hangs below the tip with its top edge at handAt.y, shifted 9.6 pixels right
            // so that the fingertip, left of the sprite's middle, lands on the point.
            Place(hand, handAt.x - kHandSize * 0.5f + tipX, handAt.y - kHandSize, kHandSize,
                  kHandSize);
            // The same part serves both poses, so the upright angle must be set again after a
            // turned one.
            hand->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        }
    }

    // The line in a banner under the wallet bar, "Skip" below it on the right.
    const float top = h - kTopBarUnits * scale;
    // The narrower limit wins: on a screen 1000 wide at scale 2 the banner takes 620 pixels, not
    // 940.
    const float bw = std::min(w * 0.62f, 470.0f * scale);
    const float bh = 74.0f * scale;
    Place(banner, (w - bw) * 0.5f, top - bh - 6.0f * scale, bw, bh);
    const float sw = 110.0f * scale;
    const float sh = 52.0f * scale;
    // Its right edge lines up with the banner's, and it starts 8 units under the banner's lower
    // edge (14 less the banner's own 6).
    Place(&static_cast<RectTransform&>(btnSkip->transform()), (w + bw) * 0.5f - sw,
          top - bh - sh - 14.0f * scale, sw, sh);
}
