#pragma once
// Canvas: the root of a tree of UI elements, and how that tree reaches the screen.
//
//   ScreenSpaceOverlay  drawn over everything; the root rect is the screen (over the scale
//                       factor) and world coordinates of its elements are screen pixels
//   ScreenSpaceCamera   laid out like an overlay but placed planeDistance in front of a camera
//                       (without a camera it behaves as an overlay)
//   WorldSpace          a rect in the 3-D scene (its own size and scale; templates use 1/65,
//                       i.e. 65 canvas units per scene unit), seen through a camera
//
// Canvases draw and take the pointer in sort order: world-space ones first, then camera-space,
// then overlays, each group by sortingOrder (ties by distance, then by hierarchy order). A
// canvas inside another canvas is part of it unless it overrides the sorting.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayoutEpoch.h"
#include "engine/core/Object.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/gui/UiRole.h"

namespace engine {

class Camera;
class RectTransform;
class World;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    unsigned uiRoles() const override { return kUiCanvas; }
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) {
        if (mode != renderMode_) {
            renderMode_ = mode;
            LayoutEpoch::Touch();
        }
    }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas with its own place in the sort order.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // Scene units from the camera to the plane of a ScreenSpaceCamera canvas.
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    // The camera of a ScreenSpaceCamera or WorldSpace canvas (null = none).
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    // Templates name the camera's object; it is looked up when first needed.
    void SetWorldCameraName(std::string name) { worldCameraName_ = std::move(name); }

    // Screen pixels per canvas unit for screen-space canvases (the CanvasScaler sets it).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float value) { scaleFactor_ = value > 0.0f ? value : 1.0f; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    RectTransform* rectTransform() const;
    // No canvas above this one.
    bool isRootCanvas() const;
    // This canvas when it is drawn as its own layer (root, or overriding the sorting), else the
    // nearest such canvas above it.
    Canvas* sortingCanvas();
    Canvas* rootCanvas();
    // Whether it draws in screen pixels straight through an affine map (overlay, or a camera
    // canvas, which fills the view exactly); world-space canvases go through their camera.
    bool isScreenSpace() const;

    // Brings the driven root rect in step with a screen of the given pixel size (screen-space
    // root canvases: size = screen / scaleFactor, scale = scaleFactor, centred on the screen or
    // on the camera's view plane). The UI systems call this every frame.
    void UpdateRootRect(Vector2 screenSize);
    // For screen-space canvases: root canvas local units -> screen pixels.
    Matrix4x4 RootToScreen(Vector2 screenSize) const;

    // The first Canvas on `object`, and the nearest on it or above it (GetComponent<Canvas> and
    // GetComponentInParent<Canvas> without a dynamic_cast per component).
    static Canvas* On(const GameObject& object);
    static Canvas* InParent(const GameObject& object);
    // Enabled canvases on active objects of `world`, in creation order.
    static void GetActiveCanvases(const World& world, std::vector<Canvas*>& out);
    // The canvases that draw as their own layer, from the bottom-most to the top-most.
    // Both fill `out` in place: a list kept by the caller allocates nothing once grown.
    static void GetSortedLayers(const World& world, std::vector<Canvas*>& out);

    // The layout epoch this root canvas was last laid out at (see LayoutEpoch).
    std::uint64_t layoutEpoch() const { return layoutEpoch_; }
    void SetLayoutEpoch(std::uint64_t epoch) { layoutEpoch_ = epoch; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    Camera* worldCamera_ = nullptr;
    ObjectRef<Object> worldCameraRef_;
    std::string worldCameraName_;
    std::uint64_t layoutEpoch_ = 0;  // 0 = never laid out
};

}  // namespace engine
