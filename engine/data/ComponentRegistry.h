#pragma once
// ComponentRegistry: how templates turn "type" names into components.
//
// Every engine and game layer registers its component types at start-up, each with the list
// of fields a template may set and a function that reads them:
//
//   registry.Register<Image>("Image", {"sprite", "color", "fillAmount"},
//       [](Image& image, const FieldReader& f) { image.SetFillAmount(f.Float("fillAmount", 1)); });
//
// Transform kinds work the same way: a node's "transform" block makes an engine Transform, and
// other layers add kinds (the UI's "rect" makes a RectTransform).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/FieldReader.h"

namespace engine {

class ComponentRegistry {
public:
    using Create = std::function<Component&(GameObject&, const FieldReader&)>;
    struct ComponentType {
        std::string name;
        std::vector<std::string> fields;
        Create create;
    };

    using CreateTransform = std::function<std::unique_ptr<Transform>()>;
    using ReadTransform = std::function<void(Transform&, const FieldReader&)>;
    struct TransformKind {
        std::string key;
        std::vector<std::string> fields;
        CreateTransform create;
        ReadTransform read;
    };

    // The process-wide registry (it knows the "transform" kind from the start).
    static ComponentRegistry& Instance();
    ComponentRegistry();

    template <class T>
    void Register(std::string type, std::vector<std::string> fields,
                  std::function<void(T&, const FieldReader&)> read = {}) {
        RegisterRaw(
            std::move(type), std::move(fields),
            [read = std::move(read)](GameObject& object, const FieldReader& f) -> Component& {
                T& component = object.AddComponent<T>();
                if (read) {
                    read(component, f);
                }
                return component;
            });
    }
    void RegisterRaw(std::string type, std::vector<std::string> fields, Create create);
    void RegisterTransformKind(std::string key, std::vector<std::string> fields,
                               CreateTransform create, ReadTransform read);

    const ComponentType* Find(std::string_view type) const;
    const TransformKind* FindTransformKind(std::string_view key) const;
    const std::map<std::string, TransformKind, std::less<>>& transformKinds() const {
        return transformKinds_;
    }

private:
    std::map<std::string, ComponentType, std::less<>> types_;
    std::map<std::string, TransformKind, std::less<>> transformKinds_;
};

}  // namespace engine
