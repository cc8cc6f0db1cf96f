#pragma once
// IAlphaTarget: something with an opacity from 0 (invisible) to 1 (opaque) — a UI fade group,
// an image. UI components implement it so that animators can key their alpha and fades can
// find them without this layer knowing the UI toolkit:
//
//   class CanvasGroup : public Component, public IAlphaTarget { ... };
//
// Tweens::Fade also works on any type with alpha()/SetAlpha(float) or color()/SetColor(Color).

namespace engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
