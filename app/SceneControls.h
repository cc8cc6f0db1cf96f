#pragma once
// SceneControls: the driver's hands on the 3-D factory scene. The factory panel's unlock,
// permit and skip buttons and a floor panel's upgrade button are world-space UI; a floor's
// speed-up control is the storey itself (a ray button on the layer "Ray"). Each is found in
// the factory on screen, checked (visible, enabled, on screen, not covered) and pressed the
// way a finger does: a pointer press and release at its screen position, through the
// engine's input. A control above or below the screen is first brought into view by dragging
// the camera, as a player would. Paging and the portal go through the main window's arrows
// and portal button. Otherwise nothing is pressed and the call says why ("(no effect)").

#include <string>
#include <string_view>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {
class Transform;
}
class FactoryView;
class FloorView;

namespace app {

class HeadlessSession;
class WindowControls;

class SceneControls {
public:
    SceneControls(HeadlessSession& session, WindowControls& windows);

    std::string Unlock(int factoryID);
    std::string Skip(int factoryID, bool byAd);
    std::string Upgrade(int floorID);
    std::string Tap(int floorID);
    std::string Page(bool right);
    std::string EnterWorld();

private:
    // The view of `factoryID` when it is the factory on screen, else why not.
    std::string FactoryOnScreen(int factoryID, FactoryView*& view) const;
    std::string FloorOnScreen(int floorID, FloorView*& view) const;
    // Presses a world-space button of the scene.
    std::string PressButton(engine::Transform& node, const std::string& what);
    // The screen point of a world point, dragging the camera first when it lies off screen.
    bool BringIntoView(const engine::Transform& node, engine::Vector3 world,
                       engine::Vector2& where);
    bool ScreenOf(engine::Vector3 world, engine::Vector2& where);
    void Drag(float pixels);
    void TapAt(engine::Vector2 screen);
    void WaitGlide();
    void Settle();
    void WaitOutTip();

    HeadlessSession& session_;
    WindowControls& windows_;
};

}  // namespace app
