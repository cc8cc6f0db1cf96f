/*
 * Assembles a fixed scene of primitives, a label, one light and one camera, and returns pointers
 * and sample points into it. BuildShowcaseScene creates every object between BeginConstruction and
 * EndConstruction, mostly through the Shape helper, and gives two of them small components that
 * animate them on Update. The shadow sample is worked out last, from the light's direction.
 * Independently of the scene, one builder function for the UI part sits in a single slot that
 * SetShowcaseUi writes and ShowcaseUi reads; building the scene does not call it.
 */
#include "engine/platform/Showcase.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/math/Mathf.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/TextMesh.h"

namespace engine {
namespace {

// A function-local static is constructed on first use, so a builder can be installed even while
// other files' statics are still being initialised.
ShowcaseUiBuilder& UiSlot() {
    static ShowcaseUiBuilder builder;
    return builder;
}

// Position and scale are local, so they count from the parent when one is given. The returned
// object already has its filter and renderer, which callers rely on.
GameObject& Shape(World& world, const char* name, PrimitiveType type, Vector3 position,
                  Vector3 scale, Color color, Transform* parent = nullptr) {
    GameObject& o = world.CreateGameObject(name, parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshFilter>().SetPrimitive(type);
    o.AddComponent<MeshRenderer>().SetColor(color);
    return o;
}

// Fades its renderer's alpha up and down (the see-through object).
class Fader : public Component {
protected:
    void Update() override {
        if (auto* r = GetComponent<MeshRenderer>()) {
            // Alpha swings between 0.10 and 0.60, so the object never vanishes or turns solid. One
            // cycle takes pi seconds, about 3.14, and follows world time rather than a frame
            // count.
            float t = static_cast<float>(world().time().time());
            r->SetAlpha(0.35f + 0.25f * std::sin(t * 2.0f));
        }
    }
};

// Turns slowly about the vertical axis.
class Spinner : public Component {
protected:
    // Scaling by the frame's delta time keeps the turn at 40 per second at any frame rate.
    void Update() override { transform().Rotate({0, 40.0f * world().time().deltaTime(), 0}); }
};

}  // namespace

ShowcaseScene BuildShowcaseScene(World& world, int crowd) {
    ShowcaseScene scene;
    world.BeginConstruction();

    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0, 9, -13});
    cameraObject.transform().LookAt({0, 1.2f, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(50);
    camera.SetIsMain(true);
    camera.SetSkyColors({0.38f, 0.62f, 0.92f, 1}, {0.85f, 0.93f, 1.0f, 1});
    scene.camera = &camera;

    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({55, 70, 0});
    Light& light = sun.AddComponent<Light>();
    light.SetShadowStrength(0.7f);

    Shape(world, "Ground", PrimitiveType::Plane, {0, 0, 0}, {3, 1, 3}, {0.62f, 0.78f, 0.55f, 1});

    GameObject& hero =
        Shape(world, "Hero", PrimitiveType::Box, {0, 1, 0}, {2, 2, 2}, {0.9f, 0.2f, 0.15f, 1});
    scene.hero = &hero;
    // A factory: rounded floors stacked, a chimney, a water tank.
    for (int floor = 0; floor < 4; ++floor) {
        GameObject& f = world.CreateGameObject("Floor " + std::to_string(floor));
        // Centres step by 0.95 while the height scale is 0.9, which leaves a thin seam between
        // floors: they sit at 0.45, 1.40, 2.35 and 3.30.
        f.transform().SetPosition({-4.5f, 0.45f + floor * 0.95f, 2.0f});
        f.transform().SetLocalScale({2.6f, 0.9f, 2.2f});
        f.AddComponent<MeshFilter>().SetRoundedBox(0.12f);
        f.AddComponent<MeshRenderer>().SetColor(floor % 2 ? Color{0.95f, 0.78f, 0.3f, 1}
                                                          : Color{0.98f, 0.9f, 0.55f, 1});
    }
    Shape(world, "Chimney", PrimitiveType::Cylinder, {-3.6f, 4.6f, 2.6f}, {0.5f, 0.8f, 0.5f},
          {0.55f, 0.55f, 0.6f, 1});
    Shape(world, "Tank", PrimitiveType::Sphere, {4.2f, 1.2f, 1.5f}, {2.2f, 2.2f, 2.2f},
          {0.3f, 0.6f, 0.95f, 1});
    Shape(world, "Roof", PrimitiveType::Cone, {4.2f, 2.1f, 1.5f}, {1.6f, 1.0f, 1.6f},
          {0.85f, 0.35f, 0.3f, 1});
    GameObject& worker = Shape(world, "Worker", PrimitiveType::Capsule, {2.2f, 1.0f, -2.5f},
                               {0.6f, 0.5f, 0.6f}, {0.95f, 0.85f, 0.75f, 1});
    worker.AddComponent<Spinner>();
    GameObject& unlit = Shape(world, "Lamp", PrimitiveType::Sphere, {-2.2f, 0.5f, -3.0f},
                              {0.6f, 0.6f, 0.6f}, {1.0f, 0.95f, 0.5f, 1});
    // The lookup needs no null check because Shape has just added the renderer.
    unlit.GetComponent<MeshRenderer>()->SetLit(false);
    unlit.GetComponent<MeshRenderer>()->SetCastShadows(false);

    // The starting alpha of 0.5 lasts only until the first Update of Fader overwrites it.
    GameObject& fading = Shape(world, "Fading", PrimitiveType::Box, {-2.4f, 0.75f, -0.6f},
                               {1.5f, 1.5f, 1.5f}, {0.3f, 0.9f, 0.5f, 0.5f});
    fading.AddComponent<Fader>();
    scene.fading = &fading;

    // Crates in rows behind everything: many objects, few meshes.
    static constexpr PrimitiveType kKinds[3] = {PrimitiveType::Box, PrimitiveType::Sphere,
                                                PrimitiveType::Cylinder};
    for (int i = 0; i < crowd; ++i) {
        // Twenty to a row, centred on x = 0 from -9.5 to 9.5. Object 45 gets row 2 and column 5,
        // so it stands at x = -4.5, z = 8.
        int row = i / 20;
        int col = i % 20;
        // Multiplying by the index and taking a small remainder scatters the colours without a
        // random source, so each run looks the same. For i = 1 the remainders 4, 3 and 3 give
        // 0.65, 0.6 and 0.725.
        Color c{0.45f + 0.5f * ((i * 37) % 11) / 10.0f, 0.4f + 0.4f * ((i * 17) % 7) / 6.0f,
                0.35f + 0.5f * ((i * 23) % 5) / 4.0f, 1};
        Shape(world, "Crate", kKinds[i % 3], {-9.5f + col * 1.0f, 0.3f, 6.0f + row * 1.0f},
              {0.6f, i % 3 == 2 ? 0.3f : 0.6f, 0.6f}, c);
    }

    GameObject& label = world.CreateGameObject("Label");
    scene.labelPoint = {0, 3.2f, 0};
    label.transform().SetPosition(scene.labelPoint);
    TextMesh& text = label.AddComponent<TextMesh>();
    text.SetText("Harborworks");
    text.SetFontSize(9);
    text.SetColor({1, 1, 1, 1});
    text.SetOutline(0.5f, {0.1f, 0.15f, 0.3f, 1});
    text.SetBillboard(true);

    world.EndConstruction();

    // Probes on the ground: the hero's shadow falls away from the light.
    Vector3 away = light.direction();
    // Flattening and renormalising leaves the heading in which shadows fall. A distance of 1.6
    // clears the hero's footprint, whose corners lie about 1.41 from the centre. A light pointing
    // straight down would leave no heading to normalise.
    away.y = 0;
    away = away.normalized();
    scene.shadowGroundPoint = Vector3{0, 0, 0} + away * 1.6f;
    // Picked by hand rather than derived, so check it again after moving the sun, the hero or
    // anything near it.
    scene.litGroundPoint = Vector3{-0.8f, 0, -2.8f};
    return scene;
}

void SetShowcaseUi(ShowcaseUiBuilder builder) {
    UiSlot() = std::move(builder);
}

// Refers to the slot itself, so a later SetShowcaseUi changes what the caller sees. It may be
// empty; test it before calling.
const ShowcaseUiBuilder& ShowcaseUi() {
    return UiSlot();
}

}  // namespace engine
