// Adapt on a template's UI element: which rule each screen falls under, and the scale and
// offset it leaves on the element once it is built.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "engine/gui/GuiComponents.h"
#include "engine/gui/RectTransform.h"
#include "game/ui/Adapt.h"

namespace {

using engine::Vector3;

// Parses a full-screen root with one panel at (10, 200) that carries Adapt. The component registry
// is shared by the whole process, so registration sits in a static initialiser that runs once,
// however often this is called.
std::shared_ptr<const engine::Template> AdaptedElement() {
    static const bool registered = [] {
        auto& registry = engine::ComponentRegistry::Instance();
        // RectMask2D stands for the whole GUI set: if it is known, another test has registered the
        // set already.
        if (registry.Find("RectMask2D") == nullptr) {
            engine::RegisterGuiComponents(registry);
        }
        // Has to happen before Parse, since the template names Adapt as a component type.
        if (registry.Find("Adapt") == nullptr) {
            Adapt::Register(registry);
        }
        return true;
    }();
    (void)registered;
    return engine::Template::Parse(R"({
      "name": "Win_Adapted",
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "children": [{"name": "Panel",
                    "rect": {"anchoredPosition": [10, 200], "sizeDelta": [400, 300]},
                    "components": [{"type": "Adapt", "ipadScale": 0.6, "iphoneXScale": 0.9,
                                    "iphoneXOffsetPos": [0, -40, 0],
                                    "ipadOffsetPos": [5, 30, 0]}]}]})",
                                   "ui/Win_Adapted.json", engine::ComponentRegistry::Instance());
}

// The aspect is width divided by height. Up to and including 0.5 is Tall, above 0.7 is Tablet, and
// the range between, with 0.7 itself, is Normal. A 701x1000 screen gives 0.701 and is therefore
// already a Tablet.
TEST(AdaptTest, EachScreenGetsTheScaleAndOffsetOfItsAspect) {
    struct Case {
        int width, height;
        Adapt::Aspect aspect;
        float scale;
        // The authored position plus the offset of the aspect: Tall gives 200 - 40 = 160 in y,
        // Tablet gives 10 + 5 = 15 and 200 + 30 = 230, and Normal adds nothing.
        Vector3 position;
    };
    const auto element = AdaptedElement();
    ASSERT_NE(element, nullptr);
    for (const Case& c : {
             Case{1080, 1920, Adapt::Aspect::Normal, 1.0f, {10, 200, 0}},  // 0.5625
             Case{1125, 2436, Adapt::Aspect::Tall, 0.9f, {10, 160, 0}},    // 0.46
             Case{1536, 2048, Adapt::Aspect::Tablet, 0.6f, {15, 230, 0}},  // 0.75
             Case{500, 1000, Adapt::Aspect::Tall, 0.9f, {10, 160, 0}},     // exactly 0.5
             Case{700, 1000, Adapt::Aspect::Normal, 1.0f, {10, 200, 0}},   // exactly 0.7
             Case{701, 1000, Adapt::Aspect::Tablet, 0.6f, {15, 230, 0}},
             Case{1920, 1080, Adapt::Aspect::Tablet, 0.6f, {15, 230, 0}},  // a desktop window
         }) {
        EXPECT_EQ(Adapt::AspectOf(c.width, c.height), c.aspect) << c.width << "x" << c.height;
        engine::World world;
        world.MakeCurrent();
        // The size is set before Instantiate because Adapt applies its rule while the element is
        // built; no frame is run afterwards. A new world per case keeps the screens apart.
        world.screen().SetSize(c.width, c.height);
        engine::GameObject* root = world.Instantiate(*element);
        ASSERT_NE(root, nullptr);
        engine::Transform* panel = root->transform().Find("Panel");
        ASSERT_NE(panel, nullptr);
        const Adapt* adapt = panel->gameObject().GetComponent<Adapt>();
        ASSERT_NE(adapt, nullptr);
        EXPECT_EQ(adapt->rt, panel) << "the element's rectangle";
        EXPECT_EQ(panel->localScale(), Vector3(c.scale, c.scale, c.scale))
            << c.width << "x" << c.height;
        const Vector3 at = panel->localPosition();
        EXPECT_NEAR(at.x, c.position.x, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(at.y, c.position.y, 1e-4f) << c.width << "x" << c.height;
    }
    // With a height of zero there is no ratio to compute, so the expected answer is the aspect
    // that changes nothing.
    EXPECT_EQ(Adapt::AspectOf(100, 0), Adapt::Aspect::Normal) << "no screen: as authored";
}

}  // namespace
