/*
 * Scrolls a camera rig along its local x axis over the floors of the current factory, and turns
 * taps into clicks on buttons in the scene. Init frames the child camera between the HUD bars,
 * records the rig's start as the bottom limit and subscribes to the messages. Drags, messages and
 * reveals then mostly change only targetPos, and Update springs the rig towards it each frame. Up
 * is towards smaller x: `highest` is the lower bound of each clamp and defaultPos.x the upper one,
 * so perFloorHeight has to be negative.
 */
#include "game/scene/CameraCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/math/Mathf.h"
#include "engine/gfx/Camera.h"
#include "engine/gui/EventSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/framework/GameServices.h"
#include "game/framework/Send.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/RayButtonProxy.h"

using engine::Vector3;

namespace {

// A critically damped spring toward `target` (the usual game-engine smooth damp), per axis.
float SmoothDampAxis(float current, float target, float& velocity, float smoothTime, float dt) {
    // The minimum keeps the division below finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        // The output has just been set to the target, so the velocity becomes zero and the spring
        // rests there.
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

// Narrower screens get a wider vertical angle. The bounds are exclusive: 750 x 1334 (0.562) gives
// 35 degrees, and exactly 0.5 gives 40.
float CameraCtrl::FieldOfViewFor(float aspect) {
    const double a = aspect;
    if (a > 0.7) {
        return 30.0f;
    }
    if (a > 0.5) {
        return 35.0f;
    }
    return 40.0f;
}

// Finds how far back the camera must stand to show width x height inside the band the HUD leaves
// free. For halfTan 1, aspect 0.5, a 10 x 20 frame and HUD shares of 0.1 each, the width needs 10
// and the height 20 / 1.6 = 12.5, so the distance is 12.5. With `bottom` 4, drop is -0.8 * 12.5 +
// 4 = -6, which raises the camera by 6.
CameraCtrl::Frame CameraCtrl::FrameFor(float aspect, float fieldOfView, float width, float height,
                                       float bottom, float hudBottom, float hudTop, float widest,
                                       float maxDistance) {
    const float halfTan = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float band = 1.0f - hudBottom - hudTop;  // the free share of the screen height
    // Input that leaves no usable view returns a default Frame; FrameCamera moves nothing unless
    // the distance is positive.
    if (halfTan <= 0.0f || aspect <= 0.0f || band <= 0.05f) {
        return {};
    }
    const float byWidth = width / (2.0f * halfTan * aspect);
    float byHeight = height / (2.0f * halfTan * band);
    if (aspect > 1.0f && widest > 0.0f) {
        // On landscape screens, fitting the full height could show far too much at the sides. This
        // caps the visible width at `widest` times the frame's width, at the cost of cropping the
        // height.
        byHeight = std::min(byHeight, widest * width / (2.0f * halfTan * aspect));
    }
    Frame frame;
    frame.distance = std::max(byWidth, byHeight);
    if (maxDistance > 0.0f) {
        // Applied last, so this limit wins even over the distance the width needs; zero or less
        // switches it off.
        frame.distance = std::min(frame.distance, maxDistance);
    }
    // The frame's bottom edge (`bottom` below the rig) on the free band's bottom edge.
    const float bandBottom = -1.0f + 2.0f * hudBottom;  // in the view's -1..1 height
    frame.drop = bandBottom * frame.distance * halfTan + bottom;
    return frame;
}

engine::Vector2 CameraCtrl::HudShares(int width, int height, float bottomUnits, float topUnits) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    // The HUD is laid out for 750 x 1334 and scaled by the tighter side. A 133.4 unit bar takes
    // 0.1 of a 1500 x 2668 screen, but only about 0.083 of a 750 x 1600 one, where the width sets
    // the scale.
    const float scale =
        std::min(static_cast<float>(width) / 750.0f, static_cast<float>(height) / 1334.0f);
    return {bottomUnits * scale / static_cast<float>(height),
            topUnits * scale / static_cast<float>(height)};
}

void CameraCtrl::FrameCamera(int width, int height) {
    // A camera sitting on the rig itself is left alone, because placing it would move the rig,
    // whose position is the scroll origin.
    if (!m_camera || &m_camera->transform() == &transform()) {
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const engine::Vector2 hud = HudShares(width, height, hudBottomUnits, hudTopUnits);
    const Frame frame = FrameFor(aspect, m_camera->fieldOfView(), frameWidth, frameHeight,
                                 frameBottom, hud.x, hud.y, widest, maxDistance);
    if (frame.distance <= 0.0f) {
        return;
    }
    engine::Transform& cam = m_camera->transform();
    // Measured from the rig along the camera's own axes, so its rotation is kept. A negative drop
    // moves it up.
    cam.SetPosition(transform().position() - cam.forward() * frame.distance -
                    cam.up() * frame.drop);
    const Vector3 at = cam.position();
    engine::Log::Info("camera framed " + std::to_string(frame.distance) + " units back, at " +
                      std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                      std::to_string(at.z));
}

void CameraCtrl::Init() {
    isInit = true;
    m_camera = gameObject().GetComponentInChildren<engine::Camera>(true);
    const engine::Screen& screen = world().screen();
    if (m_camera && screen.height() > 0) {
        const float aspect =
            static_cast<float>(screen.width()) / static_cast<float>(screen.height());
        // Must precede FrameCamera, which reads the field of view back from the camera.
        m_camera->SetFieldOfView(FieldOfViewFor(aspect));
        FrameCamera(screen.width(), screen.height());
    }
    // The rig's starting position becomes the bottom scroll limit. GetHighest measures from
    // defaultPos, so it has to run after this.
    defaultPos = transform().localPosition();
    targetPos = defaultPos;
    lastPos = defaultPos;
    GetHighest();
    InitMsg();
}

void CameraCtrl::InitMsg() {
    if (subscriptions_.subscribed()) {
        return;
    }
    subscriptions_.Subscribe(
        this, {{SendType::FactoryChange, &CameraCtrl::FactoryChange},
               {SendType::FloorUnlock, &CameraCtrl::FloorUnlock},
               {SendType::CameraToLastLockFloor, &CameraCtrl::CameraToLastLockFloor}});
}

void CameraCtrl::ClearMsg() {
    subscriptions_.Unsubscribe();
}

void CameraCtrl::OnDestroy() {
    ClearMsg();
    SceneSingleton<CameraCtrl>::OnDestroy();
}

// Jumps to the bottom instead of gliding; clearing the velocity stops the spring from carrying on
// its old movement. CurFactoryID must already name the new factory, as GetHighest reads it.
void CameraCtrl::FactoryChange(const BoxArray&) {
    lastPos = defaultPos;
    targetPos = defaultPos;
    velocity = Vector3::zero();
    transform().SetLocalPosition(targetPos);
    GetHighest();
}

void CameraCtrl::FloorUnlock(const BoxArray&) {
    GetHighest();
}

void CameraCtrl::CameraToLastLockFloor(const BoxArray&) {
    targetPos.x = highest;
}

// Sets the upper scroll limit one floor above the run of opened floors, so the next locked one can
// be reached. Counting stops at the first floor below level 1: three open floors give c = 4.
// Without factory info the previous limit stays.
void CameraCtrl::GetHighest() {
    FactoryInfo* info = FactoryMgr::Instance().GetInfo(FactoryMgr::Instance().CurFactoryID());
    if (!info) {
        return;
    }
    int c = 1;
    for (const auto& entry : info->floorDic) {
        if (entry.second->Lv() < 1) {
            break;
        }
        ++c;
    }
    highest = defaultPos.x + perFloorHeight * static_cast<float>(c);
}

// localPosition is in the parent's space, so offsets have to pass through the parent before they
// are compared with world points.
Vector3 CameraCtrl::RigWorld(Vector3 local) const {
    const engine::Transform* parent = transform().parent();
    return parent ? parent->TransformPoint(local) : local;
}

// Predicts a point's screen height for a rig position without moving anything. Callers must check
// m_camera first.
float CameraCtrl::ScreenYAt(float x, Vector3 point) const {
    // The camera rides on the rig: moving the rig by d shows the point where point - d is now.
    Vector3 at = transform().localPosition();
    const Vector3 now = RigWorld(at);
    at.x = x;
    return m_camera->WorldToScreenPoint(point - (RigWorld(at) - now)).y;
}

float CameraCtrl::RevealTarget(const std::vector<Vector3>& points) {
    GetHighest();
    // Starts at the current target or two floor heights below the top limit, whichever is higher
    // up.
    float x = std::min(targetPos.x, highest - 2.0f * perFloorHeight);
    const engine::Screen& screen = world().screen();
    if (m_camera && screen.height() > 0 && !points.empty()) {
        const engine::Vector2 hud =
            HudShares(screen.width(), screen.height(), hudBottomUnits, hudTopUnits);
        // The lowest edge of the top HUD bar in pixels, less a margin; points should end up below
        // it.
        const float limit = static_cast<float>(screen.height()) * (1.0f - hud.y) - revealMargin;
        // Perspective makes screen height non-linear in x, so the step is repeated up to four
        // times, each with a fresh slope. With a limit of 1000, top 1200 and topAbove 1150, one
        // unit gains 50 pixels and x falls by 4.
        for (int step = 0; step < 4; ++step) {
            float top = -1e9f;
            float topAbove = -1e9f;  // with the rig one unit further up
            for (const Vector3& p : points) {
                top = std::max(top, ScreenYAt(x, p));
                topAbove = std::max(topAbove, ScreenYAt(x - 1.0f, p));
            }
            const float perUnit = top - topAbove;
            // Stops once the points fit, or when moving up would not lower them, which also avoids
            // dividing by zero.
            if (top <= limit || perUnit <= 0.0f) {
                break;
            }
            x -= (top - limit) / perUnit;
        }
    }
    return engine::Mathf::Clamp(x, highest, defaultPos.x);
}

void CameraCtrl::RevealOpenedFloor(const std::vector<Vector3>& points) {
    // Taking the smaller x means a reveal can scroll up but never back down.
    targetPos.x = std::min(targetPos.x, RevealTarget(points));
}

bool CameraCtrl::CanCtrl() const {
    return GameServices::Get().openWindowCount() < 3;
}

// Tests the target, not the rig's present position, so it can be true while the camera is still
// gliding. With perFloorHeight -3 and highest -12, targets of -6 and less qualify.
bool CameraCtrl::ClosestLast() const {
    return highest - targetPos.x >= 2.0f * perFloorHeight;
}

RayButtonProxy* CameraCtrl::GetRayButton() const {
    return GetRayButtonAt(world().input().mousePosition());
}

RayButtonProxy* CameraCtrl::GetRayButtonAt(engine::Vector2 p) const {
    if (!m_camera) {
        return nullptr;
    }
    // Two depths under the same pixel give the ray its direction. It reaches 50 units and tests
    // only the "Ray" layer, so other colliders cannot block a button.
    const Vector3 pNear = m_camera->ScreenToWorldPoint({p.x, p.y, 0.0f});
    const Vector3 pFar = m_camera->ScreenToWorldPoint({p.x, p.y, 10.0f});
    engine::RaycastHit hit;
    const std::uint32_t mask = 1u << engine::LayerMask::NameToLayer("Ray");
    if (!engine::Physics::Raycast(pNear, pFar - pNear, 50.0f, mask, &hit) || !hit.collider) {
        return nullptr;
    }
    return hit.collider->gameObject().GetComponent<RayButtonProxy>();
}

void CameraCtrl::ShowCamera(bool show) {
    if (m_camera) {
        m_camera->SetEnabled(show);
    }
}

void CameraCtrl::Update() {
    // With three or more windows open, the glide stops along with the input.
    if (!isInit || !CanCtrl()) {
        return;
    }
    const engine::Input& input = world().input();
    const engine::EventSystem* events = engine::EventSystem::current();
    const float screenHeight = static_cast<float>(std::max(1, world().screen().height()));
    if (input.GetMouseButtonDown(0)) {
        // A press that starts on the interface (a window, a panel button) belongs to it.
        pressed_ = !(events && events->IsPointerOverUI());
        dragged_ = false;
        firstInputPos = input.mousePosition();
        // Anchors the drag to the target, so a press during a glide does not pull the target back
        // to where the rig happens to be.
        lastPos = targetPos;
        clickRayBtn = pressed_ ? GetRayButton() : nullptr;
    }
    if (pressed_ && input.GetMouseButton(0)) {
        inputPos = input.mousePosition();
        const engine::Vector2 moved = inputPos - firstInputPos;
        if (std::abs(moved.x) > dragThreshold || std::abs(moved.y) > dragThreshold) {
            // Stays set until the next press, so returning to the starting point does not turn a
            // drag back into a tap.
            dragged_ = true;
        }
        // A drag over the full screen height is worth 15 units: 200 pixels upwards on a 1000 pixel
        // screen adds 3 to x, which lowers the rig.
        targetPos.x =
            engine::Mathf::Clamp(lastPos.x + (inputPos.y - firstInputPos.y) / screenHeight * 15.0f,
                                 highest, defaultPos.x);
    }
    if (pressed_ && input.GetMouseButtonUp(0)) {
        pressed_ = false;
        // A tap (no drag) released on the button it began on presses it.
        if (!dragged_ && clickRayBtn && GetRayButton() == clickRayBtn) {
            RayButtonProxy* button = clickRayBtn;
            // Cleared before OnClick, so whatever the click sets off finds no button pending.
            clickRayBtn = nullptr;
            button->OnClick();
        }
        clickRayBtn = nullptr;
    }
    const float dt = world().time().deltaTime();
    Vector3 pos = transform().localPosition();
    pos.x = SmoothDampAxis(pos.x, targetPos.x, velocity.x, smoothTime, dt);
    pos.y = SmoothDampAxis(pos.y, targetPos.y, velocity.y, smoothTime, dt);
    pos.z = SmoothDampAxis(pos.z, targetPos.z, velocity.z, smoothTime, dt);
    transform().SetLocalPosition(pos);
}
