#pragma once
// Camera: a perspective (or orthographic) view of the world's layers. Cameras draw in order
// of depth (lowest first); each clears to a colour, a vertical sky gradient, only depth, or
// nothing, and shows the layers of its culling mask. Screen points are in pixels with the
// origin at the bottom left; their z is the distance in front of the camera in units.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/gfx/ComponentList.h"
#include "engine/gfx/Ray.h"
#include "engine/gfx/Rect.h"

namespace engine {

enum class CameraClear { Sky, SolidColor, Depth, Nothing };

class Camera : public Component, public ComponentList<Camera> {
public:
    // The camera marked main, else the enabled camera with the lowest depth; null when none.
    static Camera* main(const World& world);

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float units);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float units);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    // Half the view's height in units, when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float units) { orthographicSize_ = units > 0 ? units : 0.01f; }

    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    bool isMain() const { return isMain_; }
    void SetIsMain(bool value) { isMain_ = value; }
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    CameraClear clearFlags() const { return clear_; }
    void SetClearFlags(CameraClear clear) { clear_ = clear; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    // The sky gradient (CameraClear::Sky): top of the screen to the bottom.
    Color skyTopColor() const { return skyTop_; }
    Color skyBottomColor() const { return skyBottom_; }
    void SetSkyColors(Color top, Color bottom) {
        skyTop_ = top;
        skyBottom_ = bottom;
    }
    // The share of the screen drawn to, normalised (0, 0, 1, 1 = all of it).
    Rect rect() const { return rect_; }
    void SetRect(Rect normalized) { rect_ = normalized; }

    // ---- Sizes and matrices (from the world's screen size)
    Rect pixelRect() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // ---- Conversions
    // Screen pixels (and z = units in front of the camera) of a world point.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at screen pixels (x, y), z units in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The ray from the camera through screen pixels (x, y).
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const {
        return ScreenPointToRay(Vector2{screen.x, screen.y});
    }

protected:
    void OnEnable() override { Join(); }
    void OnDisable() override { Leave(); }

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    bool isMain_ = false;
    std::uint32_t cullingMask_ = LayerMask::Everything;
    CameraClear clear_ = CameraClear::Sky;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    Color skyTop_{0.42f, 0.66f, 0.92f, 1.0f};
    Color skyBottom_{0.86f, 0.93f, 0.98f, 1.0f};
    Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
