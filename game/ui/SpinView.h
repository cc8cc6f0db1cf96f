#pragma once
// SpinView: one segment of the prize wheel: a layer of the wheel turned to its place, with
// the prize's icon and amount near the rim.

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SpinInfo;

class SpinView {
public:
    explicit SpinView(engine::GameObject& segment);

    // Shows the prize of `_info` with the segment turned `_angle` degrees about the wheel's z.
    void SetData(SpinInfo* _info, float _angle);
    // Hides the segment (a wheel with more segments than prizes).
    void Clear();

    engine::GameObject* go = nullptr;
    engine::Image* imgIcon = nullptr;  // "Image"
    engine::Text* txtCount = nullptr;  // "Text"
    SpinInfo* spinInfo = nullptr;
    float angle = 0.0f;
};
