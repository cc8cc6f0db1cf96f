/*
 * Presses the controls that stand in the factory scene by sending pointer input, and answers with
 * an empty string or the reason nothing happened. A press checks that the factory or floor is on
 * screen, waits for windows to settle, drags the camera until the point lies in the usable part of
 * the screen and asks what is on top there; only then does it tap. Waiting, dragging and tapping
 * run frames of the session, so a call moves game time on. Page and EnterWorld press window
 * buttons through WindowControls instead.
 */
#include "app/SceneControls.h"

#include "app/ControlPaths.h"

#include <array>
#include <cmath>

#include "app/HeadlessSession.h"
#include "app/WindowControls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gui/Button.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UILayoutPass.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefFloor.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/scene/RayButtonProxy.h"
#include "game/ui/WindowMgr.h"

namespace app {
namespace {

std::string Name(int id) {
    return std::to_string(id);
}

bool Shown(const engine::Transform* node) {
    return node != nullptr && node->gameObject().activeInHierarchy();
}

// The covering object's name, with the window it belongs to ("Win_ShopWindow/Mask").
std::string Owner(const engine::GameObject& hit) {
    std::string owner = hit.name();
    // The search starts at the parent and stops at the nearest Win_ ancestor, whose prefix is cut:
    // Mask under Win_ShopWindow gives ShopWindow/Mask. With no such ancestor the bare name is
    // returned.
    for (engine::Transform* t = hit.transform().parent(); t != nullptr; t = t->parent()) {
        const std::string& name = t->gameObject().name();
        if (name.rfind("Win_", 0) == 0) {
            return name.substr(4) + "/" + owner;
        }
    }
    return owner;
}

}  // namespace

SceneControls::SceneControls(HeadlessSession& session, WindowControls& windows)
    : session_(session), windows_(windows) {}

// Only the current factory can be pressed, and its view must be active. The view may be set even
// when a reason is returned, so use it only after an empty result.
std::string SceneControls::FactoryOnScreen(int factoryID, FactoryView*& view) const {
    if (FactoryCtrl::inPortal) {
        return "the portal is on screen, not a factory";
    }
    const int cur = FactoryMgr::Instance().CurFactoryID();
    if (factoryID != cur) {
        return "factory " + Name(factoryID) + " is not on screen (factory " + Name(cur) + " is)";
    }
    view = FactoryCtrl::HasInstance() ? FactoryCtrl::Instance().CurrentView() : nullptr;
    if (view == nullptr || !view->gameObject().activeInHierarchy()) {
        return "factory " + Name(factoryID) + " has no scene on screen";
    }
    return {};
}

// Goes from the floor's table row to its factory and then to that factory's view, so a floor of
// another factory is refused with the factory's reason.
std::string SceneControls::FloorOnScreen(int floorID, FloorView*& view) const {
    const RefFloor* row = RefFloor::cacheMap.Find(floorID);
    if (row == nullptr) {
        return "no floor " + Name(floorID);
    }
    FactoryView* factory = nullptr;
    if (std::string why = FactoryOnScreen(row->Factory, factory); !why.empty()) {
        return why;
    }
    view = factory->GetFloorView(floorID, nullptr, true);
    if (view == nullptr || !view->gameObject().activeInHierarchy()) {
        return "floor " + Name(floorID) + " is not open";
    }
    return {};
}

// Projects the point and tells whether it can be tapped there. With an active camera, the screen
// position is filled in even when the answer is false, because BringIntoView needs it to know how
// far to drag. On a screen 960 pixels high the allowed band is 172.8 to 768; a z of zero or less
// means the point is not in front of the camera.
bool SceneControls::ScreenOf(engine::Vector3 world, engine::Vector2& where) {
    engine::Camera* camera = CameraCtrl::HasInstance() ? CameraCtrl::Instance().m_camera : nullptr;
    if (camera == nullptr || !camera->isActiveAndEnabled()) {
        return false;
    }
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    where = {s.x, s.y};
    engine::World& w = session_.world();
    const float width = static_cast<float>(w.screen().width());
    const float height = static_cast<float>(w.screen().height());
    // Keep clear of the wallet bar and the main window's bottom row.
    return s.z > 0.0f && s.x >= 0.0f && s.x <= width && s.y >= 0.18f * height &&
           s.y <= 0.80f * height;
}

void SceneControls::Settle() {
    // A player waits for windows to finish sliding, and for a message tip to go, before tapping.
    for (int frame = 0; frame < 120 && WindowMgr::Instance().AnyAnimating(); ++frame) {
        session_.RunFrames(1);
    }
}

// Allows the tip up to 180 frames to close by itself, then lets Settle wait for what still moves.
void SceneControls::WaitOutTip() {
    for (int frame = 0; frame < 180 && WindowMgr::Instance().IsOpen("MsgTipWindow"); ++frame) {
        session_.RunFrames(1);
    }
    Settle();
}

// Press and release are both queued before the one frame, with no move between them, so the pair
// is a tap and not a drag.
void SceneControls::TapAt(engine::Vector2 screen) {
    engine::Input& input = session_.world().input();
    input.PushPointerDown(screen);
    input.PushPointerUp(screen);
    session_.RunFrames(1);
}

// Waits until the camera is within 0.02 of its target, at most 120 frames. The travel is measured
// on local x, the same axis BringIntoView compares.
void SceneControls::WaitGlide() {
    CameraCtrl& camera = CameraCtrl::Instance();
    for (int frame = 0; frame < 120; ++frame) {
        const float gap = std::abs(camera.transform().localPosition().x - camera.targetPos.x);
        if (gap < 0.02f) {
            return;
        }
        session_.RunFrames(1);
    }
}

// Drags the scene vertically, positive toward larger y. The moves are spread over frames so the
// pointer is seen to travel, and the call returns once the camera has glided to its target or the
// wait runs out.
void SceneControls::Drag(float pixels) {
    engine::World& world = session_.world();
    const float width = static_cast<float>(world.screen().width());
    const float height = static_cast<float>(world.screen().height());
    const engine::EventSystem* events = engine::EventSystem::current();
    // A drag starts where no interface lies, or the interface would take it.
    const std::array<engine::Vector2, 6> starts{{{0.5f * width, 0.5f * height},
                                                 {0.15f * width, 0.5f * height},
                                                 {0.85f * width, 0.4f * height},
                                                 {0.5f * width, 0.3f * height},
                                                 {0.2f * width, 0.7f * height},
                                                 {0.8f * width, 0.65f * height}}};
    // If the interface covers all six points, the centre is used anyway.
    engine::Vector2 from = starts[0];
    for (const engine::Vector2& p : starts) {
        if (events == nullptr || events->Raycast(p).gameObject == nullptr) {
            from = p;
            break;
        }
    }
    const engine::Vector2 to{from.x, from.y + pixels};
    engine::Input& input = world.input();
    input.PushPointerDown(from);
    session_.RunFrames(1);
    input.PushPointerMove({from.x, from.y + pixels * 0.5f});
    session_.RunFrames(1);
    input.PushPointerMove(to);
    session_.RunFrames(1);
    input.PushPointerUp(to);
    session_.RunFrames(1);
    WaitGlide();
}

// Tries up to six drags, since one is limited to 0.9 of the screen height. With a height of 960, a
// point at y 1200 is 720 above the middle and asks for a drag of -720; one at y 2000 is 1520
// above, is cut to -864 and leaves the rest to the next try.
bool SceneControls::BringIntoView(const engine::Transform& node, engine::Vector3 world,
                                  engine::Vector2& where) {
    const float height = static_cast<float>(session_.world().screen().height());
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (ScreenOf(world, where)) {
            return true;
        }
        // Dragging down by the point's height above the middle lifts the camera toward it.
        const float off = where.y - 0.5f * height;
        // Refused although within a pixel of the middle means height is not the problem: the point
        // is off to the side or behind the camera, which no vertical drag cures.
        if (!std::isfinite(off) || std::abs(off) < 1.0f) {
            return false;
        }
        const float before = CameraCtrl::Instance().targetPos.x;
        Drag(-std::clamp(off, -0.9f * height, 0.9f * height));
        if (std::abs(CameraCtrl::Instance().targetPos.x - before) < 0.01f) {
            return ScreenOf(node.position(), where);  // the camera is at the end of its range
        }
    }
    return ScreenOf(world, where);
}

// Taps the middle of the button only if a raycast there lands on it. The description serves just
// to name the control in the answer. An empty result means the tap was sent, not that the game
// acted on it, so a caller that must know compares the state before and after.
std::string SceneControls::PressButton(engine::Transform& node, const std::string& what) {
    if (!Shown(&node)) {
        return "the control " + what + " is hidden";
    }
    auto* button = node.gameObject().GetComponent<engine::Button>();
    if (button == nullptr || !button->IsInteractable()) {
        return "the control " + what + " is disabled";
    }
    Settle();
    // Positions are read after the windows stop and the layout is brought up to date; otherwise
    // the corners could be those of an older layout.
    engine::UILayoutPass::Run(session_.world());
    auto* rect = dynamic_cast<engine::RectTransform*>(&node);
    engine::Vector3 centre = node.position();
    if (rect != nullptr) {
        const auto corners = rect->GetWorldCorners();
        centre = (corners[0] + corners[2]) * 0.5f;
    }
    engine::Vector2 where;
    if (!BringIntoView(node, centre, where)) {
        return "the control " + what + " is not on screen";
    }
    // Bringing the button into view may have run frames, so the layout is renewed before the
    // raycast relies on it.
    engine::UILayoutPass::Run(session_.world());
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) {
        return "no pointer routing in this run";
    }
    // A hit on a child, such as a label, counts as the button. An open message tip goes away by
    // itself, so it is waited out and the test made once more; any other cover is reported.
    engine::RaycastResult hit = events->Raycast(where);
    if ((hit.gameObject == nullptr || !hit.gameObject->transform().IsChildOf(node)) &&
        WindowMgr::Instance().IsOpen("MsgTipWindow")) {
        WaitOutTip();
        hit = events->Raycast(where);
    }
    if (hit.gameObject == nullptr || !hit.gameObject->transform().IsChildOf(node)) {
        return "the control " + what + " is covered" +
               (hit.gameObject ? " by \"" + Owner(*hit.gameObject) + "\"" : std::string());
    }
    TapAt(where);
    return {};
}

std::string SceneControls::Unlock(int factoryID) {
    FactoryView* view = nullptr;
    if (std::string why = FactoryOnScreen(factoryID, view); !why.empty()) {
        return why;
    }
    FactoryUI* panel = view->factoryUI;
    if (panel == nullptr) {
        return "factory " + Name(factoryID) + " has no panel";
    }
    // Refreshed first, so that the locked floor and the buttons shown are those of this moment.
    panel->RefreshUI();
    if (panel->lockFloor == nullptr) {
        return "every floor of factory " + Name(factoryID) + " is open";
    }
    const std::string floor =
        Name(panel->lockFloor->refFloor ? panel->lockFloor->refFloor->FloorID : 0);
    if (panel->btnUnlock != nullptr && Shown(&panel->btnUnlock->transform())) {
        return PressButton(panel->btnUnlock->transform(),
                           "\"Lock/btnUpgrade\" of factory " + Name(factoryID));
    }
    if (panel->btnBuilding != nullptr && Shown(&panel->btnBuilding->transform())) {
        return PressButton(panel->btnBuilding->transform(),
                           "\"TimeLock/BuildingPermit/btnUpgrade\" of factory " + Name(factoryID));
    }
    return "floor " + floor + " is being built: the panel offers only its skips";
}

std::string SceneControls::Skip(int factoryID, bool byAd) {
    FactoryView* view = nullptr;
    if (std::string why = FactoryOnScreen(factoryID, view); !why.empty()) {
        return why;
    }
    FactoryUI* panel = view->factoryUI;
    if (panel != nullptr) {
        panel->RefreshUI();
    }
    // A hidden skip button is taken to mean that no timer runs; a missing panel gives the same
    // answer.
    engine::Button* button = panel == nullptr ? nullptr : (byAd ? panel->btnAD : panel->btnSkip);
    if (button == nullptr || !Shown(&button->transform())) {
        return "no build timer runs in factory " + Name(factoryID);
    }
    return PressButton(button->transform(), std::string(byAd ? "\"btnSkip\"" : "\"btnDiamond\"") +
                                                " of factory " + Name(factoryID));
}

std::string SceneControls::Upgrade(int floorID) {
    FloorView* view = nullptr;
    if (std::string why = FloorOnScreen(floorID, view); !why.empty()) {
        return why;
    }
    FloorInfo* floor = view->floorInfo;
    if (floor->Lv() > 24) {
        return "floor " + Name(floorID) + " is at the top level";
    }
    if (view->floorUI == nullptr || view->floorUI->btnUpgrade == nullptr) {
        return "floor " + Name(floorID) + " has no panel";
    }
    // PressButton cannot tell whether the purchase went through, so the level is compared across
    // the tap.
    const int before = floor->Lv();
    if (std::string why = PressButton(view->floorUI->btnUpgrade->transform(),
                                      "\"LevelUp/btnUpgrade\" of floor " + Name(floorID));
        !why.empty()) {
        return why;
    }
    if (floor->Lv() == before) {
        return "floor " + Name(floorID) + ": the upgrade is not affordable (no tip)";
    }
    return {};
}

// The speed-up zone is pressed through the scene and not as a Button, so this makes its own
// checks: no interface above the point, the zone's own proxy as the answer of the camera's ray
// lookup, and a camera that accepts taps.
std::string SceneControls::Tap(int floorID) {
    FloorView* view = nullptr;
    if (std::string why = FloorOnScreen(floorID, view); !why.empty()) {
        return why;
    }
    engine::Transform* zone = view->transform().Find("TapZone");
    if (zone == nullptr) {
        return "floor " + Name(floorID) + " has no speed-up control";
    }
    // The worker's corner of the storey: the floor's panel stands on the other side.
    const engine::Vector3 spot = view->transform().TransformPoint({0.5f, 1.2f, -3.0f});
    Settle();
    engine::Vector2 where;
    if (!BringIntoView(*zone, spot, where)) {
        return "floor " + Name(floorID) + " is not on screen";
    }
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events != nullptr) {
        if (const engine::RaycastResult hit = events->Raycast(where); hit.gameObject != nullptr) {
            return "floor " + Name(floorID) + " is covered by \"" + Owner(*hit.gameObject) + "\"";
        }
    }
    if (CameraCtrl::Instance().GetRayButtonAt(where) !=
        zone->gameObject().GetComponent<RayButtonProxy>()) {
        return "floor " + Name(floorID) + " is covered by another part of the scene";
    }
    if (!CameraCtrl::Instance().CanCtrl()) {
        std::string open;
        for (const std::string& name : WindowMgr::Instance().openList()) {
            open += (open.empty() ? "" : ", ") + name;
        }
        return "floor " + Name(floorID) + ": the scene takes no taps while " + open + " are open";
    }
    // A tap that takes effect changes this step, so an unchanged value after it is reported as no
    // free slot.
    const int before = view->floorInfo->accStep;
    TapAt(where);
    if (view->floorInfo->accStep == before) {
        return "floor " + Name(floorID) + ": every speed-up slot is running";
    }
    return {};
}

std::string SceneControls::Page(bool right) {
    // Null when no factory scene exists; the press is still made and the wait for the slide is
    // skipped.
    FactoryCtrl* ctrl = FactoryCtrl::HasInstance() ? &FactoryCtrl::Instance() : nullptr;
    if (std::string why = windows_.Press(control::kNext.window,
                                         right ? control::kNext.path : control::kPrev.path);
        !why.empty()) {
        return why;
    }
    // The player waits for the 0.25 s slide before the next tap.
    for (int frame = 0; ctrl != nullptr && ctrl->inChange && frame < 120; ++frame) {
        session_.RunFrames(1);
    }
    return {};
}

// With the portal already showing, the first press is left out. If that press is refused, its
// reason is returned and the enter button is not tried.
std::string SceneControls::EnterWorld() {
    if (!FactoryCtrl::inPortal) {
        if (std::string why = windows_.Press(control::kPortal.window, control::kPortal.path);
            !why.empty()) {
            return why;
        }
    }
    return windows_.Press(control::kEnterWorld.window, control::kEnterWorld.path);
}

}  // namespace app
