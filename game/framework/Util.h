#pragma once
// Util: the small helpers windows and views use for their named children, texts and sprites.
//
//   auto* gold = Util::GetChildControl<engine::Text>(gameObject(), "Top/Gold/Num");
//   Util::SetText(gold, "{0}", AcNumMgr::ACNum(cash));

#include <initializer_list>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/framework/FormatArg.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Util {
public:
    // The T on the descendant at the slash-separated `target` path, or null (no message).
    template <class T>
    static T* GetChildControl(const engine::GameObject& object, std::string_view target) {
        engine::Transform* child = object.transform().Find(target);
        return child ? child->gameObject().GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetChildControl(const engine::Component* component, std::string_view target) {
        return component ? GetChildControl<T>(component->gameObject(), target) : nullptr;
    }

    // The object's T, added first when it has none.
    template <class T>
    static T& AddMissingComponent(engine::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) {
            return *existing;
        }
        return object.AddComponent<T>();
    }
    // The same on a component's object; null for an absent component.
    template <class T>
    static T* AddMissingComponent(engine::Component* component) {
        return component ? &AddMissingComponent<T>(component->gameObject()) : nullptr;
    }

    // Sets the text to the composite format applied to the arguments ("{0} / {1}").
    static void SetText(engine::Text* text, std::string_view format,
                        std::initializer_list<FormatArg> args = {});
    // Like ToolMgr::SetSprite, logging "Sprite is null " + atlas + "/" + name when missing.
    static void SetSprite(engine::Image* image, std::string_view spriteName,
                          std::string_view atlasName, bool setNative);
};
