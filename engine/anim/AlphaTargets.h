#pragma once
// AlphaTargets: how an animator's alpha curve finds what to fade on an object. A component
// that implements IAlphaTarget is found by itself; other types are registered once at start-up
// by the layer that owns them (the UI registers its fade group and images):
//
//   AlphaTargets::Register<CanvasGroup>();  // alpha() / SetAlpha(float)
//   AlphaTargets::Register<Image>();        // color() / SetColor(Color): fades color().a
//
// Types registered first are preferred when an object carries several.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Reads and writes the alpha of one component; empty when nothing was found.
struct AlphaAccessor {
    ObjectRef<Object> owner;
    std::function<float()> get;
    std::function<void(float)> set;

    bool valid() const { return set && owner; }
};

class AlphaTargets {
public:
    using Resolver = std::function<bool(GameObject&, AlphaAccessor&)>;

    static void Register(Resolver resolver);
    template <class T>
    requires AlphaAccess<T> || ColorAccess<T>
    static void Register();

    // The alpha of the object: an IAlphaTarget component first, then the registered types.
    static bool Find(GameObject& object, AlphaAccessor& out);

private:
    static std::vector<Resolver>& Resolvers();
};

template <class T>
requires AlphaAccess<T> || ColorAccess<T>
void AlphaTargets::Register() {
    Register([](GameObject& object, AlphaAccessor& out) {
        T* c = object.GetComponent<T>();
        if (!c) {
            return false;
        }
        out.owner = ObjectRef<Object>(c);
        if constexpr (AlphaAccess<T>) {
            out.get = [c] { return static_cast<float>(c->alpha()); };
            out.set = [c](float a) { c->SetAlpha(a); };
        } else {
            out.get = [c] { return static_cast<Color>(c->color()).a; };
            out.set = [c](float a) {
                Color color = c->color();
                color.a = a;
                c->SetColor(color);
            };
        }
        return true;
    });
}

}  // namespace engine
