#pragma once
// Adapt: rescales and offsets one UI element for the screen's aspect (width / height), once,
// when it is created:
//
//   aspect > 0.7          tablet-like (3:4):    scale ipadScale,    position += ipadOffsetPos
//   0.5 < aspect <= 0.7   phones (9:16):        scale baseScale,    position unchanged
//   aspect <= 0.5         tall phones (9:19.5): scale iphoneXScale, position += iphoneXOffsetPos
//
// Authored on a template node: {"type": "Adapt", "ipadScale": 0.6, "iphoneXScale": 0.9,
// "baseScale": 1, "iphoneXOffsetPos": [0, -40, 0], "ipadOffsetPos": [0, 0, 0]}.
// The shipped layouts hang on anchors and a canvas that follows the screen's height, and hold
// from 9:21 to 3:4 without it (docs/gallery/adapt/ shows what it would do to them).

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

namespace engine {
class ComponentRegistry;
class RectTransform;
}  // namespace engine

class Adapt : public engine::Component {
public:
    enum class Aspect { Tablet, Normal, Tall };
    // Which rule a screen of that size falls under (exactly 0.5 is tall, exactly 0.7 normal).
    static Aspect AspectOf(int width, int height);

    float ipadScale = 0.6f;
    float iphoneXScale = 0.9f;
    float baseScale = 1.0f;
    engine::Vector3 iphoneXOffsetPos;
    engine::Vector3 ipadOffsetPos;
    engine::RectTransform* rt = nullptr;  // the element's rectangle

    // Applies the rule for a screen of that size (Awake uses the world's screen).
    void Apply(int screenWidth, int screenHeight);

    // Makes "Adapt" declarable in templates.
    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
};
