#pragma once
// CameraCtrl: the factory camera rig. It frames the current factory, lets the player drag
// vertically along the stack of floors (from the ground floor to one floor past the last open
// one), glides to its target with a critically damped step, jumps to the top on request, is
// switched off while the portal is shown, and finds the in-scene ray button under a press
// (layer "Ray"). A press that turns into a drag never fires the button.
//
// Positions are the rig's local position: the scene turns the rig's parent so that its -x axis
// points up the tower, and the rig travels 5.5 units per floor toward smaller x.
//
// Used by the main window:
//   if (CameraCtrl::Instance().ClosestLast()) { ... }   // offer the new-floor tip
// and through the bus: CameraToLastLockFloor glides to the top, FactoryChange snaps home.

#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "game/framework/BoxArray.h"
#include "game/framework/MsgSubscriptions.h"
#include "game/framework/SceneSingleton.h"

namespace engine {
class Camera;
}
class RayButtonProxy;

class CameraCtrl : public SceneSingleton<CameraCtrl> {
public:
    // Field of view from the aspect ratio, the resting position, the scroll range, the bus.
    void Init();
    void InitMsg();
    void ClearMsg();
    void FactoryChange(const BoxArray& _objs);
    void FloorUnlock(const BoxArray& _objs);
    void CameraToLastLockFloor(const BoxArray& _objs);
    // The top of the scroll range: one floor past the last open floor of the current factory.
    void GetHighest();
    // Input and movement run only while fewer than three windows are open.
    bool CanCtrl() const;
    // The target is within two floors of the top of the range.
    bool ClosestLast() const;
    // The ray button under the pointer, or null.
    RayButtonProxy* GetRayButton() const;
    // The ray button under a screen point (pixels, origin bottom left), or null.
    RayButtonProxy* GetRayButtonAt(engine::Vector2 screen) const;
    // A floor opened during play: the camera glides up (never down) at least to where the
    // new-floor tip is no longer offered (two floors below the top of the range) and, when the
    // next lock panel (`points`, its corners in the world) would still reach under the top
    // bar, until it lies below it, within the range.
    void RevealOpenedFloor(const std::vector<engine::Vector3>& points);
    // The target x RevealOpenedFloor glides to.
    float RevealTarget(const std::vector<engine::Vector3>& points);
    // Switches the camera on or off (the portal shows its own).
    void ShowCamera(bool show);
    // The field of view for an aspect ratio width / height: 30, 35 or 40 degrees.
    static float FieldOfViewFor(float aspect);
    // Where the camera stands to frame a frameWidth x frameHeight area around the rig (the
    // ship at its bottom edge, the lower floors above) in the screen's free band, the part
    // between the interface's top bar and its bottom buttons. `hudBottom` and `hudTop` are the
    // bars' shares of the screen height. The width decides on tall phones (more floors show
    // above), the height on wider screens; on screens wider than tall the view is at most
    // `widest` frame widths across, so the factory fills the window instead of standing small
    // in the middle of the harbour (the top of the frame is then left out, the ship kept).
    struct Frame {
        float distance = 0.0f;  // behind the rig, along the camera's view
        float drop = 0.0f;      // below the rig, along the camera's up, so the bottom sits low
    };
    // The camera never stands farther than `maxDistance` behind the rig, so the storeys stay
    // within the ray buttons' 50-unit reach; a tablet then shows a little less above.
    // `bottom`: how far below the rig the frame's bottom edge lies.
    static Frame FrameFor(float aspect, float fieldOfView, float width, float height, float bottom,
                          float hudBottom, float hudTop, float widest, float maxDistance);
    // The interface bars' shares of a screen's height: `bottomUnits` and `topUnits` are their
    // heights on the 750 x 1334 reference canvas, scaled to the screen as the HUD's canvas
    // scaler does (Expand: the smaller of the two ratios).
    static engine::Vector2 HudShares(int width, int height, float bottomUnits, float topUnits);

    // ---- Data
    engine::Camera* m_camera = nullptr;
    engine::Vector2 firstInputPos;
    engine::Vector2 inputPos;
    engine::Vector3 defaultPos;  // resting place (ground floor); also the largest x
    engine::Vector3 lastPos;     // target when the current press started
    engine::Vector3 targetPos;   // where the rig glides to
    float perFloorHeight = -5.5f;
    float highest = 0.0f;  // the smallest x allowed
    engine::Vector3 velocity;
    float smoothTime = 0.2f;
    bool isInit = false;
    RayButtonProxy* clickRayBtn = nullptr;
    // Pointer travel (pixels) beyond which a press is a drag and fires no ray button.
    float dragThreshold = 12.0f;
    float frameWidth = 13.5f;   // units across the tower, chute included
    float frameHeight = 24.0f;  // units from the ship to the second floor
    float frameBottom = 12.0f;  // the frame's bottom edge (the ship's hull) below the rig
    float maxDistance = 44.0f;  // the camera's farthest stand behind the rig
    // The HUD's top bar and bottom buttons, in units of its 750 x 1334 reference canvas.
    float hudTopUnits = 130.0f;
    float hudBottomUnits = 190.0f;
    float widest = 2.0f;        // on wide screens, frame widths shown across at most
    float revealMargin = 8.0f;  // pixels kept between a revealed panel and the top bar

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void FrameCamera(int width, int height);
    // The rig's world position for a local one.
    engine::Vector3 RigWorld(engine::Vector3 local) const;
    // The screen y of a world point with the rig at local x `x`.
    float ScreenYAt(float x, engine::Vector3 point) const;
    bool dragged_ = false;
    bool pressed_ = false;
    MsgSubscriptions subscriptions_;  // the bus listeners of InitMsg
};
