#pragma once
// Light: the scene's directional light (sun), shining along its transform's forward, with the
// ambient light that fills the shade and soft shadows. The first enabled light is used.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/gfx/ComponentList.h"

namespace engine {

class World;

enum class LightShadows { None, Soft };

class Light : public Component, public ComponentList<Light> {
public:
    // The first enabled light of the world, or null.
    static Light* Find(const World& world);

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float value) { intensity_ = value < 0 ? 0 : value; }
    // Light from every side (sky above, ground below, blended by the surface's facing).
    Color ambientSkyColor() const { return ambientSky_; }
    Color ambientGroundColor() const { return ambientGround_; }
    void SetAmbient(Color sky, Color ground) {
        ambientSky_ = sky;
        ambientGround_ = ground;
    }
    LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }
    // How dark shadows are: 0 none, 1 only ambient light remains.
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float value) {
        shadowStrength_ = value < 0 ? 0 : (value > 1 ? 1 : value);
    }
    // Shadows are drawn out to this distance from the camera (units).
    float shadowDistance() const { return shadowDistance_; }
    void SetShadowDistance(float units) { shadowDistance_ = units > 1 ? units : 1; }

    // Direction the light travels (unit).
    Vector3 direction() const;

protected:
    void OnEnable() override { Join(); }
    void OnDisable() override { Leave(); }

private:
    Color color_{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity_ = 0.85f;
    Color ambientSky_{0.5f, 0.55f, 0.65f, 1.0f};
    Color ambientGround_{0.35f, 0.33f, 0.3f, 1.0f};
    LightShadows shadows_ = LightShadows::Soft;
    float shadowStrength_ = 0.6f;
    float shadowDistance_ = 60.0f;
};

}  // namespace engine
