/*
 * Awake sorts the world's screen into one of three aspect classes and Apply sets the element's
 * scale, and for two of them its position, from fields that Register reads out of the template.
 */
#include "game/ui/Adapt.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/gui/RectTransform.h"

Adapt::Aspect Adapt::AspectOf(int width, int height) {
    if (height <= 0) {
        return Aspect::Normal;  // no screen yet: leave the element as authored
    }
    // Converted before dividing, as integer division would turn a portrait screen into 0. A 1080 x
    // 1920 screen gives 0.5625, so Normal.
    const double aspect = static_cast<double>(width) / height;
    if (aspect > 0.7) {
        return Aspect::Tablet;
    }
    return aspect > 0.5 ? Aspect::Normal : Aspect::Tall;
}

void Adapt::Awake() {
    rt = dynamic_cast<engine::RectTransform*>(&transform());
    Apply(world().screen().width(), world().screen().height());
}

// The scale is replaced but the offset is added to the current position, so a second call with a
// tablet or tall size shifts the element again.
void Adapt::Apply(int screenWidth, int screenHeight) {
    engine::Transform& element = transform();
    switch (AspectOf(screenWidth, screenHeight)) {
        case Aspect::Tablet:
            element.SetLocalScale(engine::Vector3(ipadScale, ipadScale, ipadScale));
            element.SetLocalPosition(element.localPosition() + ipadOffsetPos);
            break;
        case Aspect::Normal:
            element.SetLocalScale(engine::Vector3(baseScale, baseScale, baseScale));
            break;
        case Aspect::Tall:
            element.SetLocalScale(engine::Vector3(iphoneXScale, iphoneXScale, iphoneXScale));
            element.SetLocalPosition(element.localPosition() + iphoneXOffsetPos);
            break;
    }
}

void Adapt::Register(engine::ComponentRegistry& registry) {
    registry.Register<Adapt>(
        "Adapt", {"ipadScale", "iphoneXScale", "baseScale", "iphoneXOffsetPos", "ipadOffsetPos"},
        [](Adapt& adapt, const engine::FieldReader& f) {
            // These fallbacks equal the member initialisers in the header; change both together.
            adapt.ipadScale = f.Float("ipadScale", 0.6f);
            adapt.iphoneXScale = f.Float("iphoneXScale", 0.9f);
            adapt.baseScale = f.Float("baseScale", 1.0f);
            adapt.iphoneXOffsetPos = f.Vec3("iphoneXOffsetPos", {});
            adapt.ipadOffsetPos = f.Vec3("ipadOffsetPos", {});
        });
}
